/*
 * Parses an instance in two stages: header lines up to the edge section, then as many vertex pairs
 * as the header announced. The header is read line by line through a `LineCursor`, while edges are
 * scanned straight from the `TextReader`, so line ends between their numbers count as mere white
 * space. Each fault is thrown as a `Rejection`.
 */
#include "checker/InstanceReader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checker/Rejection.h"
#include "checker/Scanning.h"

namespace checker {
namespace {

// The format takes the rest of a longer header line for a line of its own.
constexpr std::size_t MAX_HEADER_LINE_LENGTH = 1023;

struct Header {
  std::optional<int> numberOfVertices, numberOfEdges;
  bool mentionsWeights = false;
};

/// Takes the colon after a keyword, and the white space around it.
void takeColon(LineCursor& line) {
  skipWhiteSpace(line);
  if (!line.take(":")) throw Rejection("a colon is expected after the keyword");
  skipWhiteSpace(line);
}

int takeCount(LineCursor& line) {
  takeColon(line);
  const int count = takeInteger(line, "a count");
  if (count < 0) throw Rejection("a count is negative");
  return count;
}

// Lines with other keywords are ignored, as is any text after a count. If a keyword is repeated,
// the later line wins.
void readHeaderLine(LineCursor line, Header& header) {
  if (line.take("NNODES")) {
    header.numberOfVertices = takeCount(line);
  } else if (line.take("NEDGES")) {
    header.numberOfEdges = takeCount(line);
  } else if (line.take("WEIGHTS")) {
    takeColon(line);
    if (line.atEnd()) throw Rejection("NO or the name of a weight file is expected");
    header.mentionsWeights = true;
  }
}

void requireKeyword(bool seen, const std::string& keyword) {
  if (!seen) throw Rejection("the keyword " + keyword + " is missing");
}

Header readHeader(TextReader& text) {
  Header header;
  while (true) {
    const std::string_view line = text.takeLine(MAX_HEADER_LINE_LENGTH);
    requireKeyword(!line.empty(), "EDGE_SECTION");
    if (line.starts_with("EDGE_SECTION")) break;
    // Only the part before a null character is parsed. Without one, `find` returns `npos` and the
    // whole line is kept.
    readHeaderLine(LineCursor(line.substr(0, line.find('\0'))), header);
  }
  // The keywords may come in any order, but must precede the edge section. `readInstance`
  // dereferences both counts without a test and relies on these checks.
  requireKeyword(header.numberOfVertices.has_value(), "NNODES");
  requireKeyword(header.numberOfEdges.has_value(), "NEDGES");
  requireKeyword(header.mentionsWeights, "WEIGHTS");
  return header;
}

Edge readEdge(TextReader& text, int numberOfVertices) {
  skipWhiteSpace(text);
  const int first = takeVertex(text, numberOfVertices);
  skipWhiteSpace(text);
  const int second = takeVertex(text, numberOfVertices);
  // `Graph` requires that no edge is a loop, since its clique test detects repeated vertices by
  // their not being their own neighbours.
  if (first == second) throw Rejection("vertex " + std::to_string(first) + " is joined to itself");
  return {first, second};
}

}  // namespace

Graph readInstance(TextReader& text) {
  const Header header = readHeader(text);
  // Nothing is reserved, since the header may announce far more edges than there are.
  std::vector<Edge> edges;
  while (std::ssize(edges) < *header.numberOfEdges) {
    edges.push_back(readEdge(text, *header.numberOfVertices));
  }
  return Graph(*header.numberOfVertices, edges);
}

}  // namespace checker

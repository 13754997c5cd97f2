/*
 * Turns the lines of a log into rows, one per call. `readRow` takes a line, strips or discards a
 * header, passes over what is blank, and has the remaining text parsed from left to right. The row
 * belongs to the caller and is overwritten each time.
 */
#include "checker/LogReader.h"

#include <algorithm>
#include <string_view>

#include "checker/Rejection.h"
#include "checker/Scanning.h"

namespace checker {
namespace {

// Room for millions of terms, yet a file without line ends cannot exhaust the memory.
constexpr std::size_t MAX_LINE_LENGTH = 1 << 26;

constexpr std::string_view HEADER_MARK = "* ";
constexpr std::string_view HEADER_WITHOUT_LINE_END = "* Large Rank Inequality:";

// How nearly every term begins. One comparison then stands for several steps of scanning.
constexpr std::string_view UNIT_TERM_START = "  1 x_";

// "* Large Rank Inequality:  1 x_3 < 1" leaves "  1 x_3 < 1", while other headers leave nothing
// and are passed over like blank lines.
std::string_view withoutHeader(std::string_view line) {
  if (!line.starts_with(HEADER_MARK)) return line;
  if (!line.starts_with(HEADER_WITHOUT_LINE_END)) return {};
  return line.substr(HEADER_WITHOUT_LINE_END.size());
}

/// Takes the terms and the "<" after them.
void takeLeftHandSide(LineCursor& line, int numberOfVertices, std::vector<Term>& terms) {
  terms.clear();
  while (true) {
    Weight coefficient = 1;
    // A failed `take` consumes nothing, so the slower path starts at the same character. It also
    // handles the "<", which may come first: a row may have no terms.
    if (!line.take(UNIT_TERM_START)) {
      skipWhiteSpace(line);
      if (line.take("<")) return;
      coefficient = takeInteger(line, "a coefficient");
      skipWhiteSpace(line);
      if (!line.take("x_")) throw Rejection("\"x_\" is expected after a coefficient");
    }
    Term& term = terms.emplace_back();
    term.coefficient = coefficient;
    term.vertex = takeVertex(line, numberOfVertices);
    if (!isWhiteSpace(line.peek())) throw Rejection("a blank is expected after a term");
  }
}

void parseRow(LineCursor line, int numberOfVertices, Row& row) {
  takeLeftHandSide(line, numberOfVertices, row.terms);
  skipWhiteSpace(line);
  row.rhs = takeInteger(line, "a right-hand side");
  skipWhiteSpace(line);
  if (!line.atEnd()) throw Rejection("text follows the right-hand side");
}

}  // namespace

bool readRow(TextReader& log, int numberOfVertices, Row& row) {
  while (true) {
    const std::string_view line = log.takeLine(MAX_LINE_LENGTH);
    if (line.empty()) return false;
    if (line.size() == MAX_LINE_LENGTH) throw Rejection("the line is too long");

    const std::string_view text = withoutHeader(line);
    // A number cut short could still parse, as 12 cut to 1, so the line end must be there before
    // the row is believed.
    if (!text.empty() && text.back() != '\n') throw Rejection("the last row is cut off");
    // Also true for the empty text that a discarded header leaves.
    if (std::ranges::all_of(text, isWhiteSpace)) continue;
    parseRow(LineCursor(text), numberOfVertices, row);
    return true;
  }
}

}  // namespace checker

/*
 * Parses an instance file, and the weight file it may name, into a graph. A Scanner holds the
 * whole text and one position: the header is taken line by line up to EDGE_SECTION, and the edges
 * are then read as plain numbers from that point. Edges are checked and freed of duplicates before
 * the graph is built, since the graph takes its edge count at construction. Weights follow once
 * the vertices exist. Each input error ends the run through inputError(), so code behind a check
 * can rely on the value.
 */
#include "core/InstanceReader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/FatalError.h"

namespace {

constexpr std::size_t MAX_CHAR_PER_LINE = 1024;  // with the terminating zero
constexpr std::size_t MAX_CHAR_PER_FILE_NAME = 256;

// The solver's infinity.
constexpr double MAX_TOTAL_WEIGHT = 1e30;

// Matched to the character, and tested before the plain "WEIGHTS", which it also starts with.
// "WEIGHTS: NO" would name a weight file NO.
constexpr std::string_view UNWEIGHTED_MARK = "WEIGHTS : NO";

template <class... Pieces>
[[noreturn]] void inputError(const Pieces&... pieces) {
  fatal("StableSetMASTER::readStableSetInputData(): ", pieces...);
}

/// Takes lines, words and numbers off the front of a text.
class Scanner {
 public:
  explicit Scanner(std::string text) : text_(std::move(text)) {}

  /// The rest of an overlong line is taken for the next line.
  std::optional<std::string> line() {
    if (position_ == text_.size()) return std::nullopt;
    // A line of 1500 characters comes back as pieces of 1023 and 477.
    std::string_view piece = std::string_view(text_).substr(position_, MAX_CHAR_PER_LINE - 1);
    if (const auto end = piece.find('\n'); end != piece.npos) piece = piece.substr(0, end + 1);
    position_ += piece.size();
    // The text ends at a zero byte, but the position has already moved past the whole piece.
    return std::string(piece.substr(0, piece.find('\0')));
  }

  /// Takes `keyword`, any white space and a colon.
  bool label(std::string_view keyword) {
    // Skips the keyword by its length without comparing, so the caller must have checked that the
    // text starts with it.
    position_ += keyword.size();
    skipWhile(true);
    // At the end of the text this reads the string's terminating zero, which is no colon.
    if (text_[position_] != ':') return false;
    ++position_;
    return true;
  }

  std::string word() {
    skipWhile(true);
    const std::size_t start = position_;
    skipWhile(false);
    return text_.substr(start, position_ - start);
  }

  /// A number too large for the type comes back as its largest or smallest value.
  std::optional<long long> integer() {
    // strtoll skips leading white space, line ends included, so the two numbers of an edge need
    // not share a line.
    return number([](const char* start, char** end) { return std::strtoll(start, end, 10); });
  }

  std::optional<double> real() {
    return number([](const char* start, char** end) { return std::strtod(start, end); });
  }

 private:
  void skipWhile(bool space) {
    while (position_ < text_.size() &&
           (std::isspace(static_cast<unsigned char>(text_[position_])) != 0) == space) {
      ++position_;
    }
  }

  template <class Parser>
  auto number(Parser parse) -> std::optional<decltype(parse(nullptr, nullptr))> {
    const char* start = text_.c_str() + position_;
    char* end = nullptr;
    const auto value = parse(start, &end);
    // Nothing was converted, and the position stays where it was.
    if (end == start) return std::nullopt;
    position_ += end - start;
    return value;
  }

  std::string text_;
  std::size_t position_ = 0;
};

/// Nothing if the file cannot be opened or read.
std::optional<std::string> load(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"), std::fclose);
  if (!file) return std::nullopt;
  std::string text;
  std::array<char, BUFSIZ> block;
  while (const std::size_t size = std::fread(block.data(), 1, block.size(), file.get())) {
    text.append(block.data(), size);
  }
  // fread returns 0 at the end of the file and on an error alike, and only this tells them apart.
  if (std::ferror(file.get())) return std::nullopt;
  // release() hands the file over, so that its closing can be checked and the pointer does not
  // close it again.
  if (std::fclose(file.release()) != 0) inputError("Error in closing file ", path, ".");
  return text;
}

[[noreturn]] void missingKeyword(const char* keyword, const std::string& path) {
  inputError("Keyword ", keyword, " could not be found in file ", path, ".");
}

int countIn(const std::string& line, const char* keyword, const char* things) {
  Scanner scanner(line);
  const auto count = scanner.label(keyword) ? scanner.integer() : std::nullopt;
  if (!count) inputError("Error when reading numer of ", things, " (", keyword, ") of problem.");
  // A number beyond long long arrives as its largest or smallest value and so fails here too.
  if (*count < 0 || *count > INT_MAX) {
    inputError("The number of ", things, " (", keyword, ") must lie between 0 and ", INT_MAX, ".");
  }
  return static_cast<int>(*count);
}

/// Empty if the line names none.
std::string weightFileNameIn(const std::string& line) {
  // Header reading and weightFileOf() share this function, so both take the same name from a line.
  // A missing colon also gives an empty name.
  if (!line.starts_with("WEIGHTS") || line.starts_with(UNWEIGHTED_MARK)) return "";
  Scanner scanner(line);
  return scanner.label("WEIGHTS") ? scanner.word() : "";
}

struct Header {
  // An optional tells a missing keyword from a count of 0.
  std::optional<int> numberOfNodes, numberOfEdges;
  std::string weightFileName;
  bool unweighted = false;
};

// Lines with other beginnings are ignored, and a repeated count or file name replaces the earlier
// one.
void readHeaderLine(const std::string& line, Header& header) {
  if (line.starts_with("NNODES")) {
    header.numberOfNodes = countIn(line, "NNODES", "nodes");
  } else if (line.starts_with("NEDGES")) {
    header.numberOfEdges = countIn(line, "NEDGES", "edges");
  } else if (line.starts_with(UNWEIGHTED_MARK)) {
    header.unweighted = true;
  } else if (line.starts_with("WEIGHTS")) {
    header.weightFileName = weightFileNameIn(line);
    if (header.weightFileName.empty()) inputError("Error when reading name of weight file.");
    if (header.weightFileName.size() > MAX_CHAR_PER_FILE_NAME) {
      inputError("The name of the weight file is longer than ", MAX_CHAR_PER_FILE_NAME,
                 " characters.");
    }
  }
}

// Leaves the scanner just behind the EDGE_SECTION line, where the edges start. Without that line
// the whole file is consumed, and `line` ends up empty.
Header readHeader(Scanner& file, const std::string& path) {
  Header header;
  std::optional<std::string> line;
  while ((line = file.line()) && !line->starts_with("EDGE_SECTION")) readHeaderLine(*line, header);

  if (!header.numberOfNodes) missingKeyword("NNODES", path);
  if (!header.numberOfEdges) missingKeyword("NEDGES", path);
  if (!header.unweighted && header.weightFileName.empty()) missingKeyword("WEIGHTS", path);
  if (!line) missingKeyword("EDGE_SECTION", path);
  return header;
}

std::vector<std::pair<int, int>> readDistinctEdges(Scanner& file, const Header& header) {
  std::vector<std::pair<int, int>> edges;
  for (long k = 1; k <= *header.numberOfEdges; ++k) {
    const auto first = file.integer(), second = file.integer();
    if (!first || !second) inputError("Error in edge line ", k, " while reading EDGE_SECTION.");
    // `low` and `high` are references into `first` and `second`, which live as long as this pass
    // of the loop.
    const auto [low, high] = std::minmax(*first, *second);
    if (low < 0 || high >= *header.numberOfNodes) {
      inputError("Edge line ", k, " names a vertex outside 0 to ", *header.numberOfNodes - 1, ".");
    }
    if (low == high) inputError("Edge line ", k, " joins vertex ", low, " to itself.");
    // The range check has shown that both numbers fit in an int.
    edges.emplace_back(low, high);
  }
  // Each pair is stored smaller end first, so "3 1" and "1 3" both become (1, 3), meet after
  // sorting and leave one edge. A duplicate would enter the neighbour lists twice.
  std::ranges::sort(edges);
  edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
  return edges;
}

// The j-th number belongs to vertex j of the input, so this has to run before any vertex is
// deleted.
void readWeights(const std::string& weightFileName, Graph& graph) {
  const auto path = inInstanceDirectory(weightFileName);
  if (!path) inputError("Environment variable Tarvik_DIR not found.");
  auto text = load(*path);
  if (!text) inputError("Tarvik file ", *path, " could not be opened.");
  Scanner file(std::move(*text));

  std::optional<std::string> line;
  do {
    line = file.line();
    if (!line) missingKeyword("WEIGHTS_SECTION", *path);
  } while (!line->starts_with("WEIGHTS_SECTION"));

  double magnitude = 0;
  for (int j = 0; j < graph.numberOfNodes(); ++j) {
    const auto weight = file.real();
    if (!weight) inputError("Error in weight line ", j + 1, " while reading WEIGHTS_SECTION.");
    // strtod accepts "inf" and "nan". A NaN has to be caught here, because it would pass the
    // comparison below.
    if (!std::isfinite(*weight)) inputError("Weight line ", j + 1, " holds no finite number.");
    // Adding magnitudes bounds the weight of every subset, not just the total: 6e29 and -5e29 sum
    // to 1e29 but are refused at 1.1e30.
    magnitude += std::abs(*weight);
    if (magnitude >= MAX_TOTAL_WEIGHT) {
      inputError("The magnitudes of the weights add up to ", MAX_TOTAL_WEIGHT, " or more.");
    }
    graph.pushWeight(j, *weight);
  }
}

}  // namespace

// A failed load is only recorded here as an empty `text`. readStableSetInputData() reports it.
InstanceFile::InstanceFile(const std::string& fileName) : path(fileName), text(load(fileName)) {}

std::unique_ptr<Graph> readStableSetInputData(InstanceFile instance, InequalityLog& log) {
  if (!instance.text) inputError("tarvik file ", instance.path, " could not be opened.");
  Scanner file(std::move(*instance.text));
  const Header header = readHeader(file, instance.path);
  const auto edges = readDistinctEdges(file, header);

  // Takes the number of distinct edges, which may be smaller than NEDGES.
  auto graph = std::make_unique<Graph>(*header.numberOfNodes, static_cast<int>(edges.size()),
                                       !header.unweighted, log);
  for (const auto& [first, second] : edges) graph->pushAdjacentNodes(first, second);
  graph->sortAdjacentList();
  if (graph->weighted()) readWeights(header.weightFileName, *graph);
  return graph;
}

std::optional<std::string> weightFileOf(const InstanceFile& instance) {
  // A file that could not be loaded counts as empty and gives no path. Malformed header lines do
  // not end the run here, and the last line that names a file decides.
  Scanner file(instance.text.value_or(""));
  std::optional<std::string> path;
  for (auto line = file.line(); line && !line->starts_with("EDGE_SECTION"); line = file.line()) {
    if (const auto name = weightFileNameIn(*line); !name.empty()) path = inInstanceDirectory(name);
  }
  return path;
}

// Nothing if the variable is not set. With /data as its value, w.txt becomes /data/w.txt.
std::optional<std::string> inInstanceDirectory(const std::string& name) {
  const char* directory = std::getenv("Tarvik_DIR");
  if (!directory) return std::nullopt;
  return directory + ("/" + name);
}

/*
 * Reads the instance into a graph, then proves the log's rows one after another against it. A file
 * or a row that cannot be accepted raises an exception, which gains its path and line number in
 * `readFile` and ends the run in `runCommand`. So the graph is complete before the log is opened,
 * and a count is printed only once the whole log has passed.
 */
#include "checker/Command.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <optional>
#include <ostream>

#include "checker/Graph.h"
#include "checker/InstanceReader.h"
#include "checker/LogReader.h"
#include "checker/Rejection.h"
#include "checker/RowVerifier.h"
#include "checker/TextReader.h"

namespace checker {
namespace {

/// Hands the file to `read`, and puts the place in front of any reason for rejecting it.
template <class Reader>
auto readFile(const std::string& path, Reader read) {
  TextReader text(path);
  // Evaluated only when something is thrown, so it gives the line reached by then. `text` is
  // declared outside the `try` block because the handlers still need it.
  const auto place = [&] { return path + ":" + std::to_string(text.lineNumber()) + ": "; };
  try {
    return read(text);
  } catch (const Rejection& rejection) {
    throw Rejection(place() + rejection.what());
  } catch (const std::bad_alloc&) {
    throw Rejection(place() + "out of memory");
  }
}

std::string describe(const StableSet& violator, Weight rhs) {
  std::string members;
  for (int vertex : violator.vertices) {
    if (!members.empty()) members += ", ";
    members += std::to_string(vertex);
  }
  return "invalid row: the stable set {" + members + "} has the sum " +
         std::to_string(violator.weight) + ", above the right-hand side " + std::to_string(rhs);
}

/// Returns the number of rows.
std::int64_t verifyLog(TextReader& log, const Graph& graph) {
  RowVerifier verifier(graph);
  std::int64_t rows = 0;
  // One `Row` serves the whole loop, so the storage of its terms can be reused. The first violated
  // row ends the loop by throwing.
  for (Row row; readRow(log, graph.size(), row); ++rows) {
    if (const auto violator = verifier.findViolator(row)) {
      throw Rejection(describe(*violator, row.rhs));
    }
  }
  return rows;
}

}  // namespace

int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  if (arguments.size() != 3) {
    err << "usage: Brastow.exe <instance> <log>\n";
    return EXIT_FAILURE;
  }
  try {
    const Graph graph = readFile(arguments[1], readInstance);
    const std::int64_t rows =
        readFile(arguments[2], [&](TextReader& log) { return verifyLog(log, graph); });
    out << "Verified " << rows << (rows == 1 ? " row.\n" : " rows.\n");
    return EXIT_SUCCESS;
  } catch (const std::exception& error) {
    err << error.what() << ".\n";
    return EXIT_FAILURE;
  }
}

}  // namespace checker

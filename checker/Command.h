// The checker as a whole: does every row of a log hold for every stable set of a graph?
//
// It shares no code with the solver, so that one fault cannot hide in both, and it computes in
// integers only.

#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace checker {

/// `arguments` are the program's name, the instance file and the log file.
///
/// Returns 0, with a summary on `out`, if every row has been proved. Otherwise returns 1, with the
/// file, the line and the reason of the first fault on `err`.
int runCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace checker

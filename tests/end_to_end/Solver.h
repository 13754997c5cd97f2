#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/Sandbox.h"

inline const std::vector<std::string> SWITCHES = {
    "PoolSeparation",     "OddCycleSeparation", "CliqueHeuristicsSeparation", "EdgeProjection",
    "ModKCutsSeparation", "LocalCutSeparation", "MaxCliqueSeparation"};

/// Parameter lines that turn the switch `i` on if bit `i` is set, and otherwise off.
inline std::string switchesOn(unsigned bits) {
  std::string lines;
  for (std::size_t i = 0; i < SWITCHES.size(); ++i) {
    lines += SWITCHES[i] + ((bits >> i) & 1 ? " true\n" : " false\n");
  }
  return lines;
}

/// Runs the solver and the checker as processes.
class Solver : public Sandbox {
 protected:
  struct Result {
    int exitCode;
    std::string out, err;

    /// The rest of the line after `label`.
    std::string after(const std::string& label) const {
      const std::size_t start = out.find(label);
      if (start == out.npos) return "";
      return out.substr(start + label.size(), out.find('\n', start) - start - label.size());
    }
  };

  Solver() {
    unsetenv("BRASTOW_PROGRAM");
    std::filesystem::create_symlink(CHECKER_PROGRAM, "Brastow.exe");
  }

  /// `prefix` goes before the program on the shell's command line. The arguments may end with
  /// redirections.
  static Result run(const std::string& arguments, const std::string& prefix = "") {
    const int status =
        std::system((prefix + " '" SOLVER_PROGRAM "' >out 2>err " + arguments).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read("out"), read("err")};
  }

  static Result solve(const TestGraph& graph, const std::string& overrides = "") {
    writeInstance(graph);
    writeParameters("OutputLevel Statistics\n" + overrides);
    return run("instance log small");
  }
};

#pragma once

#include <optional>

/// Limits that the first call in the process fixes from the graph it sees, which is always the
/// main run's. Nested runs go by them too.
struct ProcessConstants {
  struct CliqueHeuristicsLimits {
    int MAX_ITER_SEP;  ///< attempts that are made in any case
    int MAX_STEP;      ///< attempts that are made after the last cut
    int MAX_CUTS;
  };

  /// Edge cliques in one call of `feasible`.
  std::optional<int> MAX_NUM;
  /// New rows that make the later separation stages unnecessary.
  std::optional<int> MIN_NUMBER_OF_CUTS;
  std::optional<CliqueHeuristicsLimits> cliqueHeuristics;
  /// Cliques that edge projection grows in each reduced graph.
  std::optional<int> MAX_ITER_SEP;

  /// No constant, but counted for the whole process: attempts at a large rank inequality.
  int largeCutCnt = 0;
};

inline ProcessConstants processConstants;

/// The constant, which takes `value` if it has none yet.
template <class T>
const T& fixedAtFirstCall(std::optional<T>& constant, const T& value) {
  if (!constant) constant = value;
  return *constant;
}

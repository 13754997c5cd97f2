#pragma once

#include <vector>

#include "core/Bits.h"
#include "core/Graph.h"
#include "core/StableSetMaster.h"
#include "core/StableSetStatistics.h"
#include "framework/Timer.h"

/// Local search on the best stable set of an unweighted graph. It trades one member for two of its
/// neighbours. If one other member is in their way it goes too, which keeps the size and moves the
/// search on.
class ImprovementHeuristic {
 public:
  ImprovementHeuristic(StableSetMaster& master, const Graph& theGraph,
                       StableSetStatistics& theStatistics);

  /// Changes the master's best set in place until the time budget is spent, and puts its size in
  /// `value`. Returns 1 if that beats the primal bound, which is then raised. A set of fewer than 3
  /// vertices is left alone, and `value` too.
  int improve(double& value);

  /// Looks, from random starting points, for a path start - a - b - end with a and b outside the
  /// best set. Puts them in (n11, n12) if n11 is -1. Otherwise they must differ from those two, a
  /// must not be adjacent to n11, and they go to (n21, n22).
  bool calculateDistance(int start, int end, int& n11, int& n12, int& n21, int& n22) const;

  /// Fatal if two of the vertices are adjacent.
  void testStableSet(const std::vector<int>& stableSet) const;

  StableSetMaster& stableSetMaster() const { return master_; }

 private:
  bool hasTimeLeft(CpuBudget& budget) const { return !budget.spent() && master_.hasTimeLeft(); }
  void attempt(CpuBudget& budget);
  void exchange(int vertex, int v11, int v21);

  StableSetMaster& master_;
  const Graph& itsGraph;
  StableSetStatistics& itsStatistics;
  std::vector<int>& bestSet;
};

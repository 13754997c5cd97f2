#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/Graph.h"
#include "core/StableSetMaster.h"
#include "core/StableSetStatistics.h"

struct NodesAndWeights {
  int inode;
  double wweight;

  /// Sorts the highest priority to the front.
  bool operator<(const NodesAndWeights& other) const { return wweight > other.wweight; }
};

/// Randomised rounding: takes the vertices at 1, and then the fractional ones in a random order
/// that favours low priorities, each unless a neighbour was taken before.
class LowerBoundHeuristic {
 public:
  LowerBoundHeuristic(StableSetMaster& master, const Graph& theGraph,
                      StableSetStatistics& theStatistics)
      : master_(master), itsGraph(theGraph), itsStatistics(theStatistics) {}

  /// Rounds several times, more often at the root. A set that reaches the primal bound becomes the
  /// master's best set. Returns 1 if one beat the bound, which is then raised and put in `value`.
  int computeSolution(double& value, std::span<const double> xVal_, int level);

  /// Fatal if two of the vertices are adjacent.
  void testStableSet(const std::vector<int>& stableSet) const;

 private:
  enum class State : std::int8_t { Undecided, Excluded, Chosen };

  void takeIntegralNodes(std::span<const double> xVal_);
  void takeFractionalNodes();
  void choose(int node);
  void storeAsBestSet();

  StableSetMaster& master_;
  const Graph& itsGraph;
  StableSetStatistics& itsStatistics;

  // The round in hand.
  std::vector<State> integerSolution;
  std::vector<NodesAndWeights> fractionalValue;
  double weight = 0;
};

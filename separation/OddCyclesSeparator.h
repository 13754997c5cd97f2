#pragma once

#include <vector>

#include "core/Graph.h"
#include "core/StableSetLPSolution.h"
#include "framework/Separator.h"
#include "separation/ShortestPathCalculator.h"

/// Finds violated odd cycles among the fractional vertices. Each of these gets a twin, and each
/// edge leads to the other side, so a path from a vertex to its twin is an odd closed walk. With
/// the length (1 - x_u - x_v) / 2 for an edge, the walk is violated if it is shorter than 1/2.
///
/// Triangles become no rows: they are kept for the caller, who extends them to maximal cliques.
class OddCyclesSeparator : public ABA_SEPARATOR {
 public:
  /// With `flag` the longer cycles are kept too, and no row is made.
  OddCyclesSeparator(const StableSetLPSolution& solution, const Graph& theGraph, bool flag);

  void separate() override;

  /// The triangles, three elements each.
  int getSizeOfClique() const { return static_cast<int>(clique.size()); }
  int getCliqueElement(int i) const { return clique[i]; }

  /// The kept cycles, each with its vertices in their order.
  int getNumberOfOddCycles() const { return static_cast<int>(cycles.size()); }
  const std::vector<int>& getOddCycle(int i) const { return cycles[i]; }

 private:
  std::vector<int> fractionalSubgraph() const;
  ShortestPathCalculator onDoubleCover(const std::vector<int>& nodes) const;
  bool violated(const std::vector<int>& oddCycle) const;
  bool shortenAlongChord(std::vector<int>& oddCycle) const;
  void output(const std::vector<int>& oddCycle);

  const StableSetLPSolution& lpSolution;
  const Graph& itsGraph;
  double eps;
  bool lifting;
  std::vector<int> clique;
  std::vector<std::vector<int>> cycles;
};

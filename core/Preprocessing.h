#pragma once

#include <vector>

#include "core/Graph.h"
#include "core/StableSetMaster.h"
#include "core/StableSetStatistics.h"

/// Shrinks the graph by putting vertices into the stable set that some optimal set contains, and
/// deleting them with their neighbours. Two rules take turns until neither applies:
///
/// - A vertex whose neighbours form a clique, none of them heavier, can replace any of them.
/// - The vertices at 1 in an optimum of the LP with one row per edge can replace their neighbours
///   (Nemhauser and Trotter).
class Preprocessing {
 public:
  Preprocessing(StableSetMaster& theMaster, Graph& theGraph, StableSetStatistics& theStatistics)
      : itsMaster(theMaster), itsGraph(theGraph), itsStatistics(theStatistics) {}
  virtual ~Preprocessing() = default;

  void preprocessing();

  /// True if it fixed a vertex and the graph still has vertices.
  bool fixVariablesClique();

  /// The optimum of the edge LP. If its duals do not bear out its ones, the result is 1/2
  /// everywhere instead, which makes fixVariablesEdgeLP() fix nothing.
  std::vector<double> solveLP();

  /// True if it fixed a vertex.
  bool fixVariablesEdgeLP(const std::vector<double>& sol);

 private:
  bool isSimplicialAndHeaviest(int node) const;
  std::vector<int> nodesAtOne(const std::vector<double>& sol) const;
  bool outweighNeighbours(const std::vector<int>& fixOne, const ABA_ARRAY<ABA_ROW>& edges,
                          const ABA_LP& lp) const;

  StableSetMaster& itsMaster;
  Graph& itsGraph;
  StableSetStatistics& itsStatistics;
};

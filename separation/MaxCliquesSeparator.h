#pragma once

#include <vector>

#include "core/Clique.h"
#include "core/Graph.h"
#include "core/StableSetLPSolution.h"
#include "framework/Separator.h"

/// Enumerates the maximal cliques of 3 or more vertices into the clique memory, and offers the
/// violated ones. Each call has a time limit and goes on where the last one stopped.
///
/// The walk visits, in lexicographic order, the cliques that no larger vertex extends. One that a
/// smaller vertex extends comes after a clique that contains it, so the memory refuses it.
class MaxCliquesSeparator : public ABA_SEPARATOR {
 public:
  MaxCliquesSeparator(const StableSetLPSolution& solution, const Graph& theGraph, Clique& clique);

  void separate() override;

 private:
  bool getNextClique(std::vector<int>& nodesOfClique);
  bool extendAbove(int lastNode, std::vector<int>& nodesOfClique);
  StableSetMaster& stableSetMaster() const { return lpSolution.stableSetMaster(); }

  const StableSetLPSolution& lpSolution;
  const Graph& itsGraph;
  Clique& maxCliques;
  bits::Set adjacentNodes;
};

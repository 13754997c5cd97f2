#pragma once

#include "core/Graph.h"
#include "core/StableSetLPSolution.h"
#include "framework/Separator.h"

/// Grows maximal cliques at random from random edges, and keeps the violated ones. It makes a fixed
/// number of attempts, and goes on beyond them for as long as they keep succeeding.
class CliqueHeuristicsSeparator : public ABA_SEPARATOR {
 public:
  CliqueHeuristicsSeparator(const StableSetLPSolution& solution, const Graph& theGraph);

  void separate() override;

 private:
  const StableSetLPSolution& lpSolution;
  const Graph& itsGraph;
};

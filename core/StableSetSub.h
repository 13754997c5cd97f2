#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "core/Clique.h"
#include "core/Graph.h"
#include "core/StableSetLPSolution.h"
#include "core/StableSetMaster.h"
#include "core/StableSetStatistics.h"
#include "framework/Sub.h"

class EdgeProjection;
class OddCyclesSeparator;

/// A subproblem of the stable set problem. All that it refers to belongs to the master.
class StableSetSub : public ABA_SUB {
 public:
  /// The root. A graph without vertices has no edge projection.
  StableSetSub(StableSetMaster& master, const Graph& theGraph, Clique& theClique,
               EdgeProjection* anEdgeProjection, StableSetStatistics& aStatistics);

  /// A son.
  StableSetSub(const StableSetSub& father, std::unique_ptr<ABA_BRANCHRULE> branchRule);

  /// Sets the vertex to 1 (true) or to 0 (false) in this subtree.
  void setVertex(int vertex, bool lowerOrUpperBound);

 private:
  StableSetMaster& stableSetMaster() const { return static_cast<StableSetMaster&>(master()); }
  std::ostream& out() const { return master().out(); }

  bool feasible() override;
  NewConstraints cliquesThroughViolatedEdges() const;
  std::vector<int> integralSolution() const;
  void recordIfBetter(std::vector<int> stableSet);
  int improve(double& primalValue) override;
  std::unique_ptr<ABA_SUB> generateSon(std::unique_ptr<ABA_BRANCHRULE> rule) override;

  // In SeparationDriver.cpp. Each stage returns its count of rows.
  struct Stage;
  int separate() override;
  int separateAfterViolatedEdge(const StableSetLPSolution& solution);
  int separateOddCycles(const StableSetLPSolution& solution);
  int increaseToMaximalClique(const OddCyclesSeparator& oddCyclesSep);
  int separateCliques(const StableSetLPSolution& solution);
  int separateByEdgeProjection(int cutsSoFar, int threshold);
  int separatePools(bool withGeneralPool);
  int separateModK(const StableSetLPSolution& solution);
  int separateLocalCut(const StableSetLPSolution& solution);
  int separateStoredCliques();
  int separateExactCliques(const StableSetLPSolution& solution);
  int separateLargeRankInequality();
  int run(const Stage& stage, ABA_SEPARATOR& separator, ABA_NONDUPLPOOL& pool);
  int report(const Stage& stage, int count);
  int addAndCount(NewConstraints& rows, ABA_NONDUPLPOOL& pool);

  // In Branching.cpp
  int generateBranchRules(BranchRules& rules) override;
  void leaveRoot();
  std::vector<int> branchingVertices(const std::vector<int>& freeVariables,
                                     const std::vector<int>& atOne);

  const Graph& itsGraph;
  Clique& maxCliques;
  EdgeProjection* theEdgeProjection;
  StableSetStatistics& theStatistics;
  /// Whether `feasible` has added edge cliques for the LP in hand.
  bool violatedEdge = false;
};

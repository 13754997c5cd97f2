/*
 * Collects figures while the tree is searched and hands them to the report. The master owns one
 * object and the subproblems refer to it, so the counts run over the whole tree. Counters only
 * grow, whereas the setters overwrite: the last call wins.
 */
#pragma once

#include <algorithm>

/// The figures of the final report.
class StableSetStatistics {
 public:
  // The values start at 0, which leaves -1 free to mean that no solution has been reported.
  enum Method { IntegerSolution = 0, Rounding = 1, Improvement = 2, Preprocessed = 3 };

  // A negative count leaves a counter as it is.
  void edgeInequalitiesCut(int count) { add(edgeInequalities, count); }
  void poolSeparationCut(int count) { add(poolSeparationCuts, count); }
  void maxCliquesMemoryCut(int count) { add(maxCliquesMemoryCuts, count); }
  void oddCyclesCut(int count) { add(oddCyclesCuts, count); }
  void liftedOddCyclesCut(int count) { add(liftedOddCyclesCuts, count); }
  void exactCliquesCut(int count) { add(exactCliquesCuts, count); }
  void cliqueHeuristicsCut(int count) { add(cliqueHeuristicsCuts, count); }
  void edgeProjectionCut(int count) { add(edgeProjectionCuts, count); }
  void localCutCut(int count) { add(localCutCuts, count); }
  void modKCut(int count) { add(modKCuts, count); }
  void largeCutCut(int count) { add(largeCuts, count); }

  // Unlike the row counters, this one and the next take no count: one call stands for one
  // solution.
  void roundingHeuristics() { ++roundedSolutions; }
  void improvementHeuristics() { ++improvedSolutions; }
  // Keeps no history, so it should be called only for a solution that replaces the best one, as
  // StableSetSub::recordIfBetter does after its comparison.
  void solutionFound(Method method) { solutionFoundBy = method; }
  void setAlphaRoot(double value) { alphaRoot = value; }
  void setDualBound(double value) { dualBoundOfRoot = value; }

  long getEdgeInequalitiesCut() const { return edgeInequalities; }
  long getPoolSeparationCut() const { return poolSeparationCuts; }
  long getMaxCliquesMemoryCut() const { return maxCliquesMemoryCuts; }
  long getOddCyclesCut() const { return oddCyclesCuts; }
  long getLiftedOddCyclesCut() const { return liftedOddCyclesCuts; }
  long getExactCliquesCut() const { return exactCliquesCuts; }
  long getCliqueHeuristicsCut() const { return cliqueHeuristicsCuts; }
  long getEdgeProjectionCut() const { return edgeProjectionCuts; }
  long getLocalCutCut() const { return localCutCuts; }
  long getModKCut() const { return modKCuts; }
  long getLargeCut() const { return largeCuts; }
  long getRoundedSolutions() const { return roundedSolutions; }
  long getImprovedSolutions() const { return improvedSolutions; }
  double getAlphaRoot() const { return alphaRoot; }
  double getDualBound() const { return dualBoundOfRoot; }

  // Gives "-1" until solutionFound has been called. The texts are literals, so the caller may keep
  // the pointer.
  const char* solutionWasFoundBy() const {
    switch (solutionFoundBy) {
      case IntegerSolution:
        return "integer solution";
      case Rounding:
        return "rounding heuristics";
      case Improvement:
        return "improvement heuristics";
      case Preprocessed:
        return "preprocessing";
      default:
        return "-1";
    }
  }

 private:
  // Clamps at 0 before adding: a counter at 10 stays at 10 for a count of -1 and becomes 13 for 3.
  static void add(long& counter, int count) { counter += std::max(count, 0); }

  long edgeInequalities = 0;
  long poolSeparationCuts = 0;
  long maxCliquesMemoryCuts = 0;
  long oddCyclesCuts = 0;
  long liftedOddCyclesCuts = 0;
  long exactCliquesCuts = 0;
  long cliqueHeuristicsCuts = 0;
  long edgeProjectionCuts = 0;
  long localCutCuts = 0;  // runs of the stage, not rows
  long modKCuts = 0;
  long largeCuts = 0;
  long roundedSolutions = 0;
  long improvedSolutions = 0;
  // An int rather than a Method, since -1 is none of the enumerators.
  int solutionFoundBy = -1;
  // These two are set when the root branches.
  double alphaRoot = -1;
  // Also set during the set-up, to the weight fixed by preprocessing, if no vertices are left to
  // search.
  double dualBoundOfRoot = 0;
};

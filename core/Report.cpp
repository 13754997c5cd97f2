// What the master does after the tree search.

#include <algorithm>

#include "core/StableSetMaster.h"
#include "framework/Format.h"

// No result is reported unless the log is complete.
void StableSetMaster::terminateOptimization() { itsLog->flush(); }

void StableSetMaster::output() {
  stopTimer();
  out() << "\n\nStatistics on preprocessing:\n";
  itsGraph->printStatistic(out());
  reportCuts();
  reportHeuristics();
  reportTree();
  if (m_showBestStableSet) reportBestStableSet();
}

void StableSetMaster::reportCuts() {
  // A stage that is switched off shows "off", so a 0 means that it was on and counted nothing.
  const auto line = [&](const char* label, long count, bool switchedOn = true) {
    out() << label << (switchedOn ? std::to_string(count) : "off") << "\n";
  };
  const StableSetStatistics& counts = theStatistics;

  out() << "\n\nStatistics on generated cuts:\n";
  line("  Number of generated edge inequalities\t\t:  ", counts.getEdgeInequalitiesCut());
  line("  Number of generated odd cycles\t\t:  ", counts.getOddCyclesCut(), m_oddCycleSeparation);
  if (m_oddCycleSeparation) {
    line("    Number of lifted odd circles\t\t:  ", counts.getLiftedOddCyclesCut());
  }
  line("  Number of generated cliques\t\t\t:  ", counts.getCliqueHeuristicsCut(),
       m_CliqueHeuristicsSeparation);
  // Unlike the lines before and after it, this one is left out altogether if its stage is off.
  if (m_maxCliqueSeparation) {
    line("  Number of generated cliques (exact)\t\t:  ", counts.getExactCliquesCut());
  }
  line("  Number of generated rank inequalities\t\t:  ", counts.getEdgeProjectionCut(),
       m_EdgeProjection);
  line("  Number of generated mod-k cuts\t\t:  ", counts.getModKCut(), m_ModKCutsSeparation);
  line("  Number of generated local cuts\t\t:  ", counts.getLocalCutCut(), m_LocalCutSeparation);
  // Cliques found again in memory count here along with the pool rows, as both are reused rather
  // than newly separated.
  line("  Number of cuts from pool separation\t\t:  ",
       counts.getPoolSeparationCut() + counts.getMaxCliquesMemoryCut(), m_PoolSeparation);
  // This counts successful attempts, not rows: separateLargeRankInequality() adds 1 however many
  // rows one attempt gives.
  line("  Number of generated large rank cuts\t\t:  ", counts.getLargeCut());
}

void StableSetMaster::reportHeuristics() {
  out() << "\nStatistics on heuristics:"
        << "\n  Number of solutions found by rounding heuristic\t:  "
        << theStatistics.getRoundedSolutions()
        << "\n  Number of solutions found by the improvment heuristic\t:  "
        << theStatistics.getImprovedSolutions()  //
        << "\n  Solution was found by\t\t\t\t\t:  " << theStatistics.solutionWasFoundBy();
}

void StableSetMaster::reportTree() {
  // The Alpha line counts vertices, whatever they weigh. Preprocessing deletes a fixed vertex from
  // the graph, so the two lists share none and their sizes add up: 3 fixed and 5 found give 8.
  out() << "\n\nStatistics on Branch and Cut tree:"
        << "\n  Number of generated subproblems\t:  " << nSub()  //
        << "\n  Number of solved LPs\t\t\t:  " << nLp()          //
        << "\n  Correct Dual Bound\t:  " << theStatistics.getDualBound()
        << "\n  Alpha\t\t:  " << bestSolution.size() + fixedInStableSet.size()
        << "\n  Alpha in root\t:  " << formatValue(theStatistics.getAlphaRoot())
        << "\n  CPU Time\t:  " << myCPUTimer.seconds() << ":" << myCPUTimer.centiSeconds() % 100
        << "\n"
        << std::endl;
}

void StableSetMaster::reportBestStableSet() {
  // The two lists use different numbers. Preprocessing translated the fixed vertices before it
  // deleted them, so they are input numbers already, while bestSolution goes by the reduced graph
  // and has to be translated here. Translating both would print wrong vertices.
  std::vector<int> inputNumbers = fixedInStableSet;
  for (int node : bestSolution) inputNumbers.push_back(itsGraph->translateNode(node));
  if (inputNumbers.empty()) {
    out() << "No Stable Set found!" << std::endl;
    return;
  }
  // Both parts are in input numbers by now, so one sort merges them.
  std::ranges::sort(inputNumbers);
  out() << "(Maximum) Stable Set:\t";
  for (int number : inputNumbers) out() << number << " ";
  if (fixedInStableSet.empty()) out() << std::endl;
}

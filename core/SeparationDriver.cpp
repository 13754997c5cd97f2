// When each separator runs. The cheap ones always do, edge projection and the pools only while
// there are few new rows, and the costly ones only while there is none.

#include <algorithm>

#include "core/Constraints.h"
#include "core/ProcessConstants.h"
#include "core/StableSetSub.h"
#include "framework/FatalError.h"
#include "separation/CliqueHeuristicsSeparator.h"
#include "separation/EdgeProjection.h"
#include "separation/LocalCutSeparator.h"
#include "separation/MaxCliquesSeparator.h"
#include "separation/OddCyclesSeparator.h"
#include "separation/StableSetModKSeparator.h"

namespace {

constexpr int NODES_PER_WANTED_CUT = 10;
constexpr double MIN_POOL_VIOLATION = 0.001;

constexpr int PROJECTION_PASSES_AT_ROOT = 10;
constexpr int PROJECTION_PASSES_IN_TREE = 5;
constexpr int PROJECTION_CUT_FACTOR_AT_ROOT = 4;

constexpr int LARGE_GRAPH_ABOVE = 100;
constexpr int NODES_PER_LARGE_CUT = 5;

[[noreturn]] void projectionFailed(const char* operation) {
  fatal("\nERROR:\n", operation, " There was a problem with the edge", " projection.\n", "\n",
        "Program aborted.");
}

// The left and right sides are parallel lists, matched by index. A null list of left sides means
// that there are no rows, and the callers then get an empty result.
NewConstraints storedRankRows(const EdgeProjection& projection, const Graph& graph) {
  NewConstraints rows;
  const auto* inequalities = projection.getLHS();
  for (std::size_t i = 0; inequalities && i < inequalities->size(); ++i) {
    rows.push_back(
        std::make_unique<RankConstraint>((*inequalities)[i], projection.getRHS()[i], true, graph));
  }
  return rows;
}

/// Extends a clique to a maximal one, by the largest candidate each time, and sorts it.
void extendByLargestNodes(std::vector<int>& clique, const Graph& graph) {
  // The candidates are the vertices adjacent to the whole clique, which must not be empty. No
  // vertex is its own neighbour, so each intersection drops the one just added and the loop ends.
  // If {2, 5, 7} has the common neighbours 9 and 12, which are not adjacent, 12 joins, 9 drops
  // out, and the result is {2, 5, 7, 12}.
  const bits::Matrix& adjacency = graph.adjacency();
  bits::Set candidates(graph.numberOfNodes());
  int count = candidates.assign(adjacency[clique[0]]);
  for (int member : clique) count = candidates.intersect(adjacency[member]);
  while (count > 0) {
    clique.push_back(candidates.last());
    count = candidates.intersect(adjacency[clique.back()]);
  }
  std::ranges::sort(clique);
}

}  // namespace

/// How a stage shows in the log, on the console and in the statistics. Each may be missing.
struct StableSetSub::Stage {
  std::string_view header;
  std::string_view label;
  // Points to the method that takes the stage's count. With nullptr, report() leaves the
  // statistics alone.
  void (StableSetStatistics::*counter)(int);
};

int StableSetSub::separate() {
  // The threshold comes from the first graph that gets here: 200 vertices give 20, for nested runs
  // on smaller graphs too. Fewer than 10 vertices give 0, and then the gate after the cliques
  // returns every time.
  const int MIN_NUMBER_OF_CUTS = fixedAtFirstCall(processConstants.MIN_NUMBER_OF_CUTS,
                                                  itsGraph.numberOfNodes() / NODES_PER_WANTED_CUT);
  const StableSetLPSolution currentLPSolution(stableSetMaster(), *this, xVal());
  if (violatedEdge) return separateAfterViolatedEdge(currentLPSolution);

  int newCuts = separateOddCycles(currentLPSolution);
  newCuts += separateCliques(currentLPSolution);
  // With a threshold of 20, 12 cycles and 9 cliques end the call here, and the costlier stages are
  // skipped.
  if (newCuts >= MIN_NUMBER_OF_CUTS) return newCuts;
  newCuts += separateByEdgeProjection(newCuts, MIN_NUMBER_OF_CUTS);
  if (newCuts >= MIN_NUMBER_OF_CUTS) return newCuts;

  // The rows of the pools and of the last three stages open and close no gate.
  int otherCuts = separatePools(true);
  // Each of these stages starts only if the ones before it left newCuts at 0, so plain assignment
  // loses nothing. Rows from mod-k hold back the local cuts, and rows from either hold back the
  // three stages below.
  if (newCuts == 0) newCuts = separateModK(currentLPSolution);
  if (newCuts == 0) newCuts = separateLocalCut(currentLPSolution);
  if (newCuts == 0) {
    otherCuts += separateStoredCliques();
    otherCuts += separateExactCliques(currentLPSolution);
    otherCuts += separateLargeRankInequality();
  }
  return newCuts + otherCuts;
}

int StableSetSub::separateAfterViolatedEdge(const StableSetLPSolution& solution) {
  // Cleared at once, so that the next call goes through the usual stages again unless the flag has
  // been set anew.
  violatedEdge = false;
  const int newCuts = separateCliques(solution);
  separatePools(false);
  return newCuts;
}

int StableSetSub::separateOddCycles(const StableSetLPSolution& solution) {
  constexpr Stage CYCLES{"\n* Odd Cycles:\n", "\tOdd cycles:\t\t",
                         &StableSetStatistics::oddCyclesCut};
  constexpr Stage TRIANGLES{"\n* Lifted triangles:\n", "\tLifted odd cycles:\t",
                            &StableSetStatistics::liftedOddCyclesCut};
  if (!stableSetMaster().m_oddCycleSeparation) return 0;
  OddCyclesSeparator oddCyclesSep(solution, itsGraph, false);
  const int cycles = run(CYCLES, oddCyclesSep, stableSetMaster().cycleCutPool());
  // Must follow run(), which makes the separator search. The size counts vertices, three to a
  // triangle, so 6 means two triangles.
  if (oddCyclesSep.getSizeOfClique() == 0) return cycles;

  itsGraph.log().write(TRIANGLES.header);
  return cycles + report(TRIANGLES, increaseToMaximalClique(oddCyclesSep));
}

int StableSetSub::increaseToMaximalClique(const OddCyclesSeparator& oddCyclesSep) {
  NewConstraints rows;
  for (int i = 0; i < oddCyclesSep.getSizeOfClique(); i += 3) {
    std::vector<int> clique = {oddCyclesSep.getCliqueElement(i),
                               oddCyclesSep.getCliqueElement(i + 1),
                               oddCyclesSep.getCliqueElement(i + 2)};
    // Different triangles can grow to the same clique. If 1, 2, 3 and 4 are all adjacent and have
    // no common neighbour, {1, 2, 3} and {1, 2, 4} both become {1, 2, 3, 4}. That is one more
    // reason to count by the growth of the pool and not by the rows made here.
    extendByLargestNodes(clique, itsGraph);
    rows.push_back(std::make_unique<CliqueConstraint>(std::move(clique), itsGraph));
  }
  return addAndCount(rows, stableSetMaster().cliqueCutPool());
}

int StableSetSub::separateCliques(const StableSetLPSolution& solution) {
  constexpr Stage STAGE{"\n* Clique heuristics:\n", "\tCliques:\t\t",
                        &StableSetStatistics::cliqueHeuristicsCut};
  if (!stableSetMaster().m_CliqueHeuristicsSeparation) return 0;
  CliqueHeuristicsSeparator cliqueHeuristicsSep(solution, itsGraph);
  return run(STAGE, cliqueHeuristicsSep, stableSetMaster().cliqueCutPool());
}

int StableSetSub::separateByEdgeProjection(int cutsSoFar, int threshold) {
  constexpr Stage PASS{"\n* Edge projection:\n", "\tEdge projection:\t",
                       &StableSetStatistics::edgeProjectionCut};
  if (!stableSetMaster().m_EdgeProjection) return 0;
  const bool root = level() == 1;
  const int passes = root ? PROJECTION_PASSES_AT_ROOT : PROJECTION_PASSES_IN_TREE;
  // At the root the passes go on beyond the gate in separate(). With a threshold of 20 and 12 cuts
  // so far, they aim at 68 more there, but at 8 more in the tree.
  const int wanted = root ? PROJECTION_CUT_FACTOR_AT_ROOT * threshold : threshold;

  itsGraph.log().write(PASS.header);
  int count = 0;
  for (int cnt = 0; cnt < passes && cutsSoFar + count < wanted; ++cnt) {
    if (theEdgeProjection->separate(xVal()) != 0) projectionFailed("StableSetSub::separate():");
    NewConstraints rows = storedRankRows(*theEdgeProjection, itsGraph);
    count += report(PASS, addAndCount(rows, stableSetMaster().rankCutPool()));
  }
  return count;
}

int StableSetSub::separatePools(bool withGeneralPool) {
  StableSetMaster& owner = stableSetMaster();
  if (!owner.m_PoolSeparation) return 0;
  int count = 0;
  for (const auto* pool : {&owner.cycleCutPool(), &owner.cliqueCutPool(), &owner.rankCutPool()}) {
    // Rows that come from a pool do not make it grow, so the count is what the pool separation
    // returns and not that of addAndCount().
    count += constraintPoolSeparation(*pool, MIN_POOL_VIOLATION);
  }
  if (withGeneralPool)
    count += constraintPoolSeparation(owner.generalCutPool(), MIN_POOL_VIOLATION);
  theStatistics.poolSeparationCut(count);
  return count;
}

int StableSetSub::separateModK(const StableSetLPSolution& solution) {
  // The separator writes a header and a line for each modulus.
  constexpr Stage STAGE{"", "", &StableSetStatistics::modKCut};
  if (!stableSetMaster().m_ModKCutsSeparation) return 0;
  StableSetModKSeparator stableSetModKSeparator(solution, itsGraph);
  return run(STAGE, stableSetModKSeparator, stableSetMaster().generalCutPool());
}

int StableSetSub::separateLocalCut(const StableSetLPSolution& solution) {
  // The statistics count the runs of this stage, not its rows.
  constexpr Stage STAGE{"\n* Local Cut:\n", "\tLocal cut:\t", nullptr};
  if (!stableSetMaster().m_LocalCutSeparation) return 0;
  theStatistics.localCutCut(1);
  LocalCutSeparator localCuts(solution, itsGraph);
  return run(STAGE, localCuts, stableSetMaster().generalCutPool());
}

int StableSetSub::separateStoredCliques() {
  constexpr Stage STAGE{"\n* Cliques from pool:\n", "\tMaximal cliques from memory:\t",
                        &StableSetStatistics::maxCliquesMemoryCut};
  if (!stableSetMaster().m_maxCliqueSeparation) return 0;
  std::vector<std::span<const int>> cliques;
  const int violated =
      maxCliques.checkMaxCliques(cliques, xVal(), stableSetMaster().m_minAbsViolationClique);
  if (violated == 0) return 0;

  itsGraph.log().write(STAGE.header);
  NewConstraints rows;
  for (std::span<const int> clique : cliques) {
    if (!master().hasTimeLeft()) break;
    rows.push_back(
        std::make_unique<CliqueConstraint>(std::vector(clique.begin(), clique.end()), itsGraph));
  }
  const int growth = addAndCount(rows, stableSetMaster().cliqueCutPool());
  // The pool may hold all of these cliques already. Then the growth is 0, and the number of
  // violated ones is reported instead, so 4 old cliques count as 4 and the caller sees that
  // something was found.
  return report(STAGE, growth > 0 ? growth : violated);
}

int StableSetSub::separateExactCliques(const StableSetLPSolution& solution) {
  constexpr Stage STAGE{"\n* Exact max clique:\n", "\tExact cliques:\t",
                        &StableSetStatistics::exactCliquesCut};
  // Once all maximal cliques are known, separateStoredCliques() has already checked them, and
  // another search could find no more.
  if (!stableSetMaster().m_maxCliqueSeparation || maxCliques.allMaximalCliquesFound()) return 0;
  MaxCliquesSeparator maxCliquesSep(solution, itsGraph, maxCliques);
  return run(STAGE, maxCliquesSep, stableSetMaster().cliqueCutPool());
}

int StableSetSub::separateLargeRankInequality() {
  const int n = itsGraph.numberOfNodes();
  const int MAX_NUMER_OF_LARGE_CUTS = n / NODES_PER_LARGE_CUT;
  // A reference, so that the increment below lasts for the whole process, nested runs included.
  // Attempts use up the limit whether they give rows or not: 101 vertices allow 20, and 100 are
  // too few to start.
  int& largeCutCnt = processConstants.largeCutCnt;
  if (n <= LARGE_GRAPH_ABOVE || level() != 1 || largeCutCnt >= MAX_NUMER_OF_LARGE_CUTS) return 0;

  ++largeCutCnt;
  out() << "Compute large inequality." << std::endl;
  if (theEdgeProjection->computeLargeInequality(xVal(), stableSetMaster()) != 0) {
    projectionFailed("StableSetSub::compteLargeInequality():");
  }
  itsGraph.log().write("\n* Large Rank Inequality:");
  NewConstraints rows = storedRankRows(*theEdgeProjection, itsGraph);
  if (rows.empty()) return 0;
  theStatistics.largeCutCut(1);
  return addAndCount(rows, stableSetMaster().rankCutPool());
}

int StableSetSub::run(const Stage& stage, ABA_SEPARATOR& separator, ABA_NONDUPLPOOL& pool) {
  itsGraph.log().write(stage.header);
  // The header is written before the search, so that whatever the separator logs itself comes
  // below it.
  separator.separate();
  return report(stage, addAndCount(separator.cutBuffer(), pool));
}

int StableSetSub::report(const Stage& stage, int count) {
  if (!stage.label.empty()) out() << stage.label << count << std::endl;
  if (stage.counter) (theStatistics.*stage.counter)(count);
  return count;
}

/// Rows count by the pool's growth, so those that it held already do not.
int StableSetSub::addAndCount(NewConstraints& rows, ABA_NONDUPLPOOL& pool) {
  // With 40 rows in the pool, 5 new ones of which 2 are there already raise it to 43 and count as
  // 3. The lower limit of 0 covers a pool that holds fewer rows afterwards.
  const int numPrevious = pool.number();
  addCons(rows, pool);
  return std::max(pool.number() - numPrevious, 0);
}

/*
 * Searches for violated clique inequalities by growing cliques from random edges of the graph.
 * Each attempt draws an edge, lets the grower extend it, weighs the result by the LP values and
 * files it through `cutFound` if it is violated and new.
 */
#include "separation/CliqueHeuristicsSeparator.h"

#include <algorithm>
#include <set>

#include "core/CliqueGrower.h"
#include "core/Constraints.h"
#include "core/ProcessConstants.h"

namespace {

constexpr int MAX_ROWS = 300;
constexpr double MIN_VIOLATION = 0.0001;

// For n = 200 the root gets 300 attempts, a patience of 50 and up to 200 cliques; deeper nodes get
// 66, 7 and 40.
ProcessConstants::CliqueHeuristicsLimits limitsFor(int n, int level) {
  if (level == 1) return {.MAX_ITER_SEP = 3 * n / 2, .MAX_STEP = n / 4, .MAX_CUTS = n};
  return {.MAX_ITER_SEP = n / 3, .MAX_STEP = n / 100 + 5, .MAX_CUTS = n / 5};
}

}  // namespace

CliqueHeuristicsSeparator::CliqueHeuristicsSeparator(const StableSetLPSolution& solution,
                                                     const Graph& theGraph)
    : ABA_SEPARATOR(MAX_ROWS), lpSolution(solution), itsGraph(theGraph) {}

void CliqueHeuristicsSeparator::separate() {
  const int n = itsGraph.numberOfNodes();
  const auto [MAX_ITER_SEP, MAX_STEP, MAX_CUTS] =
      fixedAtFirstCall(processConstants.cliqueHeuristics, limitsFor(n, lpSolution.sub().level()));
  // Without an edge, no pair could ever satisfy the draw below.
  if (itsGraph.numberOfEdges() == 0) return;

  const TimeCheck hasTimeLeft = lpSolution.stableSetMaster().timeCheck();
  // With `&&` the processor would have to guess `u > v`, and be wrong every other time.
  const auto isEdgeLargerFirst = [&](int u, int v) { return (u > v) & itsGraph.adjacent(u, v); };
  CliqueGrower grower(itsGraph.adjacency(), n);
  std::set<std::vector<int>> computedCliques;
  int sinceLastCut = 0;
  for (int cnt = 0;
       std::ssize(computedCliques) < MAX_CUTS && (cnt < MAX_ITER_SEP || sinceLastCut < MAX_STEP);
       ++cnt) {
    const auto seed = randomSequence.pairBelow(n, isEdgeLargerFirst, hasTimeLeft);
    if (!seed) return;
    const auto [a, b] = *seed;
    std::vector<int>& clique = grower.through(a, b);
    ++sinceLastCut;
    if (lpWeight(clique, lpSolution.zVal()) <= 1 + MIN_VIOLATION) continue;
    // Sorted, the same clique grown from another edge compares equal. A repeat skips the reset of
    // `sinceLastCut`, so it cannot prolong the search.
    std::ranges::sort(clique);
    if (!computedCliques.insert(clique).second) continue;
    cutFound(std::make_unique<CliqueConstraint>(clique, itsGraph));
    sinceLastCut = 0;
  }
}

/*
 * Runs random exchanges on the master's best set until the time is up, then reports the size if it
 * beats the primal bound. Each attempt draws a member and asks calculateDistance() for two paths
 * that leave it through non-adjacent neighbours outside the set. exchange() then swaps those two
 * neighbours in. The set is edited in place and has to stay ascending, because the membership
 * tests and insertions use binary search.
 */
#include "core/ImprovementHeuristic.h"

#include <algorithm>

namespace {

constexpr std::size_t MIN_SET_SIZE = 3;
constexpr int NO_NODE = -1;

}  // namespace

ImprovementHeuristic::ImprovementHeuristic(StableSetMaster& master, const Graph& theGraph,
                                           StableSetStatistics& theStatistics)
    : master_(master),
      itsGraph(theGraph),
      itsStatistics(theStatistics),
      bestSet(master.getSolution()) {}

int ImprovementHeuristic::improve(double& value) {
  // With at least 3 members, an attempt has two other members to which its paths can lead.
  if (bestSet.size() < MIN_SET_SIZE) return 0;
  CpuBudget budget(master_.m_timeLimitForImprovementHeuristic);
  while (hasTimeLeft(budget)) attempt(budget);

  value = static_cast<double>(bestSet.size());
  if (!master_.betterPrimal(value)) return 0;
  master_.out() << "\nImprovement of heuristic was successful:\n"
                << "\tNew value:\t" << value << std::endl;
  master_.primalBound(value);
  itsStatistics.solutionFound(StableSetStatistics::Improvement);
  return 1;
}

/// Draws a member, and looks for two paths from it to other members.
void ImprovementHeuristic::attempt(CpuBudget& budget) {
  const int size = static_cast<int>(bestSet.size());
  const int indexOfVertex = master_.getRandomNumber(size);
  const int vertex = bestSet[indexOfVertex];
  const auto avoidingVertex = [&](int position) {
    // Steps over the drawn member and wraps round: with size 5 and indexOfVertex 4, position 4
    // becomes 0.
    return (position % size == indexOfVertex ? position + 1 : position) % size;
  };
  const int index = avoidingVertex(master_.getRandomNumber(size));

  int cnt = 0, v11 = NO_NODE, v12 = NO_NODE, v21 = NO_NODE, v22 = NO_NODE;
  // Goes round the other members, starting behind `index`, and stops on reaching it or on the
  // second path.
  for (int node = avoidingVertex(index + 1); cnt < 2 && node != index && hasTimeLeft(budget);
       node = avoidingVertex(node + 1)) {
    cnt += calculateDistance(vertex, bestSet[node], v11, v12, v21, v22);
  }
  // After one path only v11 and v12 are set, and the best set stays as it is.
  if (cnt == 2) exchange(vertex, v11, v21);
}

/// Does nothing if more than one other member is adjacent to a new vertex.
void ImprovementHeuristic::exchange(int vertex, int v11, int v21) {
  int member = NO_NODE;
  for (int other : bestSet) {
    if (other == vertex) continue;
    if (!itsGraph.adjacent(v11, other) && !itsGraph.adjacent(v21, other)) continue;
    // A second member in the way would make the set smaller, so this returns before anything has
    // changed.
    if (member != NO_NODE) return;
    member = other;
  }
  // One out and two in adds a vertex. Two out and two in keeps the size.
  std::erase_if(bestSet, [&](int node) { return node == vertex || node == member; });
  for (int node : {v11, v21}) bestSet.insert(std::ranges::lower_bound(bestSet, node), node);
  testStableSet(bestSet);
  if (member == NO_NODE) itsStatistics.improvementHeuristics();
}

bool ImprovementHeuristic::calculateDistance(int start, int end, int& n11, int& n12, int& n21,
                                             int& n22) const {
  const auto available = [&](int node) {
    return node != n11 && node != n12 && !std::ranges::binary_search(bestSet, node);
  };
  const std::vector<int>& ofStart = itsGraph.getAdjacentList(start);
  const std::vector<int>& ofEnd = itsGraph.getAdjacentList(end);
  const int startSize = static_cast<int>(ofStart.size()), endSize = static_cast<int>(ofEnd.size());

  const int indexOne = master_.getRandomNumber(startSize);
  for (int i = 0; i < startSize; ++i) {
    const int a = ofStart[(indexOne + i) % startSize];
    const int indexTwo = master_.getRandomNumber(endSize);
    // Tested before ofEnd[indexTwo] is read, which needs a nonempty list. The second path's `a`
    // must not touch n11, as both are to join the set.
    if (endSize == 0 || (n11 != NO_NODE && itsGraph.adjacent(a, n11))) continue;
    const int b = bits::findCommonCyclically(itsGraph.adjacency()[a], itsGraph.adjacency()[end],
                                             ofEnd[indexTwo], available);
    // `b` has passed `available` within the search, while `a` is tested here.
    if (b == bits::NONE || !available(a)) continue;
    if (n11 == NO_NODE) {
      n11 = a;
      n12 = b;
    } else {
      n21 = a;
      n22 = b;
    }
    return true;
  }
  return false;
}

void ImprovementHeuristic::testStableSet(const std::vector<int>& stableSet) const {
  itsGraph.requireStable(stableSet,
                         "ImprovementHeuristic::testStableSet:\t"
                         "The constructed vector is no stable set!\n");
}

#include "separation/OddCyclesSeparator.h"

#include <algorithm>

#include "core/CliqueGrower.h"
#include "core/Constraints.h"

namespace {

constexpr int MAX_ROWS = 300;
constexpr double VIOLATED_BELOW = 0.5;

// Every arc is longer by so many machine epsilons, so that of two equally violated walks the one
// with fewer arcs wins.
constexpr double ARC_SURCHARGE = 100;

/// Reads the path back from the twin of `start`. Where it passes both a node and that node's twin,
/// the part between them is an odd cycle already.
std::vector<int> readCycle(int start, const std::vector<int>& predNode,
                           const std::vector<int>& nodes) {
  const int h = static_cast<int>(nodes.size());
  std::vector<int> oddCycle;
  for (int node = start + h; node != start;) {
    node = predNode[node];
    const int vertex = nodes[node % h];
    const auto firstVisit = std::ranges::find(oddCycle, vertex);
    if (firstVisit != oddCycle.end()) return {firstVisit, oddCycle.end()};
    oddCycle.push_back(vertex);
  }
  return oddCycle;
}

}  // namespace

OddCyclesSeparator::OddCyclesSeparator(const StableSetLPSolution& solution, const Graph& theGraph,
                                       bool flag)
    : ABA_SEPARATOR(MAX_ROWS),
      lpSolution(solution),
      itsGraph(theGraph),
      eps(solution.stableSetMaster().machineEps()),
      lifting(flag) {}

void OddCyclesSeparator::separate() {
  const std::vector<int> nodes = fractionalSubgraph();
  const int h = static_cast<int>(nodes.size());
  ShortestPathCalculator shortestPath = onDoubleCover(nodes);
  std::vector<int> predNode(2 * h);
  bits::Set inOddCycle(itsGraph.numberOfNodes());

  const int start = lpSolution.stableSetMaster().getRandomNumber(h);
  for (int i = 0; i < h && lpSolution.stableSetMaster().hasTimeLeft(); ++i) {
    const int s = (start + i) % h;
    if (inOddCycle.contains(nodes[s])) continue;
    if (shortestPath.calculateShortestPath(s, s + h, predNode) > VIOLATED_BELOW - eps) continue;
    std::vector<int> oddCycle = readCycle(s, predNode, nodes);
    if (!violated(oddCycle)) continue;
    // The last cycle is output even if shortening has cost it its violation.
    while (violated(oddCycle)) {
      if (!shortenAlongChord(oddCycle)) break;
    }
    for (int vertex : oddCycle) inOddCycle.insert(vertex);
    output(oddCycle);
  }
}

/// The fractional vertices that have a fractional neighbour, ascending.
std::vector<int> OddCyclesSeparator::fractionalSubgraph() const {
  const std::span<const double> x = lpSolution.zVal();
  bits::Set fractional(lpSolution.nVarCon());
  for (int v = 0; v < lpSolution.nVarCon(); ++v) {
    if (eps < x[v] && x[v] < 1 - eps) fractional.insert(v);
  }
  std::vector<int> nodes = bits::members(fractional);
  std::erase_if(nodes,
                [&](int v) { return bits::countCommon(itsGraph.adjacency()[v], fractional) == 0; });
  return nodes;
}

/// Node u stands for `nodes[u]`, and its twin is u + h.
ShortestPathCalculator OddCyclesSeparator::onDoubleCover(const std::vector<int>& nodes) const {
  const std::span<const double> x = lpSolution.zVal();
  const int h = static_cast<int>(nodes.size());
  const bits::Set inSubgraph(itsGraph.numberOfNodes(), nodes);
  std::vector<int> index(itsGraph.numberOfNodes());
  for (int u = 0; u < h; ++u) index[nodes[u]] = u;

  std::vector<int> adjazensPointer = {0}, adjazensList;
  std::vector<double> edgeWeight;
  for (int otherSide : {h, 0}) {
    for (int vertex : nodes) {
      bits::forEachCommon(itsGraph.adjacency()[vertex], inSubgraph, [&](int neighbour) {
        adjazensList.push_back(index[neighbour] + otherSide);
        edgeWeight.push_back((1 - x[vertex] - x[neighbour]) / 2 + ARC_SURCHARGE * eps);
      });
      adjazensPointer.push_back(static_cast<int>(adjazensList.size()));
    }
  }
  return {std::move(adjazensPointer), std::move(adjazensList), std::move(edgeWeight),
          VIOLATED_BELOW, eps};
}

bool OddCyclesSeparator::violated(const std::vector<int>& oddCycle) const {
  const double tolerance = lpSolution.stableSetMaster().m_minAbsViolationCycle;
  return lpWeight(oddCycle, lpSolution.zVal()) >= (oddCycle.size() - 1) * 0.5 + tolerance;
}

/// Keeps the odd cycle that the first suitable chord closes. False if there is none.
bool OddCyclesSeparator::shortenAlongChord(std::vector<int>& oddCycle) const {
  const int k = static_cast<int>(oddCycle.size());
  for (int i = 0; i < k; ++i) {
    for (int j = i + 2; j < k; j += 2) {
      if (j - i == k - 1 || !itsGraph.adjacent(oddCycle[i], oddCycle[j])) continue;
      oddCycle = {oddCycle.begin() + i, oddCycle.begin() + j + 1};
      return true;
    }
  }
  return false;
}

void OddCyclesSeparator::output(const std::vector<int>& oddCycle) {
  if (oddCycle.size() == 3) {
    clique.insert(clique.end(), oddCycle.begin(), oddCycle.end());
  } else if (lifting) {
    cycles.push_back(oddCycle);
  } else {
    cutFound(std::make_unique<OddCycleConstraint>(oddCycle, itsGraph));
  }
}

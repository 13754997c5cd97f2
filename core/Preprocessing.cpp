#include "core/Preprocessing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "framework/FatalError.h"
#include "framework/Lp.h"

namespace {

// The share of the fixed weight that rounding errors in the duals may leave unproved. Below 1e13
// that is less than 1, so whole weights lose nothing.
constexpr double MAX_RELATIVE_LOSS = 1e-13;

// A solution of the edge LP that has this value everywhere is feasible and fixes no vertex.
constexpr double UNDECIDED = 0.5;

}  // namespace

void Preprocessing::preprocessing() {
  for (bool changed = true; changed && itsGraph.numberOfNodes() > 0;) {
    changed = fixVariablesClique();
    if (itsGraph.numberOfNodes() > 0) changed |= fixVariablesEdgeLP(solveLP());
  }
  if (itsGraph.numberOfNodes() == 0) itsStatistics.solutionFound(StableSetStatistics::Preprocessed);
  itsMaster.sortFixedNodes();
}

bool Preprocessing::fixVariablesClique() {
  std::vector<int> nodesToCheck(itsGraph.numberOfNodes());
  std::iota(nodesToCheck.begin(), nodesToCheck.end(), 0);
  bool fixed = false;
  while (!nodesToCheck.empty()) {
    const int node = nodesToCheck.back();
    nodesToCheck.pop_back();
    if (!isSimplicialAndHeaviest(node)) continue;

    fixed = true;
    std::erase_if(nodesToCheck, [&](int other) { return itsGraph.adjacent(node, other); });
    std::vector<int> fixNodes = itsGraph.getAdjacentList(node);
    fixNodes.insert(std::ranges::lower_bound(fixNodes, node), node);
    itsMaster.pushFixedNode(itsGraph.translateNode(node));
    itsGraph.deleteNodesFromGraph(fixNodes, nodesToCheck);
  }
  return fixed && itsGraph.numberOfNodes() > 0;
}

bool Preprocessing::isSimplicialAndHeaviest(int node) const {
  // Taking no vertex of the clique at all would be better.
  if (itsGraph.weight(node) < 0) return false;
  const bits::Matrix& adjacency = itsGraph.adjacency();
  return std::ranges::all_of(itsGraph.getAdjacentList(node), [&](int neighbour) {
    return itsGraph.weight(neighbour) <= itsGraph.weight(node) &&
           bits::countCommon(adjacency[node], adjacency[neighbour]) ==
               itsGraph.adjacentListSize(node) - 1;
  });
}

std::vector<double> Preprocessing::solveLP() {
  const int n = itsGraph.numberOfNodes();
  ABA_ARRAY<double> objectiveFunctionCoefficient(n), lowerBound(n), upperBound(n);
  ABA_ARRAY<ABA_ROW> allConstraints;
  for (int i = 0; i < n; ++i) {
    // A negative weight means 0 in every optimum, and a huge one would drown the others.
    objectiveFunctionCoefficient[i] = std::max(itsGraph.weight(i), 0.0);
    upperBound[i] = itsGraph.weight(i) < 0 ? 0 : 1;
    for (int j : itsGraph.getAdjacentList(i)) {
      if (j > i) allConstraints.push_back(ABA_ROW({i, j}, {1, 1}, ABA_CSENSE::Less, 1));
    }
  }

  ABA_CPLEXIF lp;
  lp.initialize(ABA_OPTSENSE::Max, objectiveFunctionCoefficient, lowerBound, upperBound,
                allConstraints);
  if (lp.optimize(ABA_LP::Primal) != ABA_LP::Optimal) {
    fatal("ERROR in Preprocessing::solveLP().\n", "LP could not be dolved to optimality.");
  }
  std::vector<double> sol(n);
  for (int i = 0; i < n; ++i) sol[i] = lp.xVal(i);
  if (!outweighNeighbours(nodesAtOne(sol), allConstraints, lp)) std::ranges::fill(sol, UNDECIDED);
  return sol;
}

/// The dual of an edge is weight that its end at 1 passes to the other end. If no vertex at 1
/// passes on more than it has and every neighbour receives its own weight, then any stable set can
/// trade the neighbours for the vertices at 1 without loss.
bool Preprocessing::outweighNeighbours(const std::vector<int>& fixOne,
                                       const ABA_ARRAY<ABA_ROW>& edges, const ABA_LP& lp) const {
  const int n = itsGraph.numberOfNodes();
  const bits::Set atOne(n, fixOne);
  std::vector<double> passed(n);
  for (int e = 0; e < std::ssize(edges); ++e) {
    const int u = edges[e].support(0), v = edges[e].support(1);
    if (atOne.contains(u) && atOne.contains(v)) return false;
    if (!atOne.contains(u) && !atOne.contains(v)) continue;
    for (int end : {u, v}) passed[end] += std::max(lp.yVal(e), 0.0);
  }
  double loss = 0;
  for (int i = 0; i < n; ++i) {
    if (atOne.contains(i)) {
      loss += std::max(passed[i] - itsGraph.weight(i), 0.0);
    } else if (bits::countCommon(itsGraph.adjacency()[i], atOne) > 0) {
      loss += std::max(itsGraph.weight(i) - passed[i], 0.0);
    }
  }
  return loss <= MAX_RELATIVE_LOSS * itsGraph.weightOf(fixOne);
}

bool Preprocessing::fixVariablesEdgeLP(const std::vector<double>& sol) {
  const std::vector<int> fixOne = nodesAtOne(sol);
  if (fixOne.empty()) return false;

  bits::Set fixed(itsGraph.numberOfNodes(), fixOne);
  for (int node : fixOne) {
    itsMaster.pushFixedNode(itsGraph.translateNode(node));
    for (int neighbour : itsGraph.getAdjacentList(node)) fixed.insert(neighbour);
  }
  const std::vector<int> fixNodes = bits::members(fixed);
  itsGraph.deleteNodesFromGraph(fixNodes);
  itsGraph.fixVariablesFirstLP(static_cast<int>(fixNodes.size()));
  return true;
}

std::vector<int> Preprocessing::nodesAtOne(const std::vector<double>& sol) const {
  const double eps = itsMaster.machineEps();
  std::vector<int> nodes;
  for (int i = 0; i < std::ssize(sol); ++i) {
    if (1 - eps < sol[i] && sol[i] < 1 + eps) nodes.push_back(i);
  }
  return nodes;
}

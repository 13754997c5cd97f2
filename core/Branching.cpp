// Cover branching. A cover of free vertices by rows bounds what a stable set can take from them. As
// long as that bound cannot beat the best known set, a better set must hold an uncovered vertex,
// and there is one son for each of those being the first that it holds.

#include <algorithm>
#include <iostream>

#include "core/Cover.h"
#include "core/StableSetBranchRule.h"
#include "core/StableSetSub.h"
#include "framework/FatalError.h"

namespace {

constexpr int TAIL_OFF_LPS_IN_TREE = 2;
constexpr double TAIL_OFF_PERCENT_IN_TREE = 0.01;

/// The son that takes `vertices[p]` and none of the vertices before it.
std::unique_ptr<ABA_BRANCHRULE> ruleFor(const std::vector<int>& vertices, int p,
                                        const Graph& graph) {
  std::vector<int> L(vertices.begin(), vertices.begin() + p);
  const bits::Set listed(graph.numberOfNodes(), L);
  for (int neighbour : graph.getAdjacentList(vertices[p])) {
    if (!listed.contains(neighbour)) L.push_back(neighbour);
  }
  return std::make_unique<StableSetBranchRule>(vertices[p], std::move(L));
}

}  // namespace

int StableSetSub::generateBranchRules(BranchRules& rules) {
  if (level() == 1) leaveRoot();

  std::vector<int> freeVariables, atOne;
  for (int i = 0; i < itsGraph.numberOfNodes(); ++i) {
    if (fsVarStat(i).free()) freeVariables.push_back(i);
    if (fsVarStat(i).atUpperBound()) atOne.push_back(i);
  }
  // No son stands for these vertices alone. Rounding has nearly always seen to them, but not if the
  // LP solution led it to a neighbour of one, or to a negative weight.
  recordIfBetter(atOne);
  if (freeVariables.empty()) {
    std::cout << "No free variables" << std::endl;
    return 1;
  }

  const std::vector<int> vertices = branchingVertices(freeVariables, atOne);
  out() << "Number of sub problems:\t" << vertices.size() << std::endl;
  for (int p = static_cast<int>(vertices.size()) - 1; p >= 0 && master().hasTimeLeft(); --p) {
    rules.push_back(ruleFor(vertices, p, itsGraph));
  }
  return 0;
}

void StableSetSub::leaveRoot() {
  theStatistics.setDualBound(lp().value());
  theStatistics.setAlphaRoot(master().primalBound());
  master().tailOffNLp(TAIL_OFF_LPS_IN_TREE);
  master().tailOffPercent(TAIL_OFF_PERCENT_IN_TREE);
}

std::vector<int> StableSetSub::branchingVertices(const std::vector<int>& freeVariables,
                                                 const std::vector<int>& atOne) {
  StableSetMaster& owner = stableSetMaster();
  Cover cover(itsGraph, freeVariables, owner.cliqueCutPool(), owner.rankCutPool());
  const double capacity = owner.lowerBound() - itsGraph.weightOf(atOne);
  if (itsGraph.weighted()) return cover.leftOverByWeight(std::max(capacity, 0.0));

  if (capacity < 0) {
    std::cout << "Branching was wrong!" << std::endl;
    fatal();
  }
  return cover.leftOverByCount(static_cast<int>(capacity));
}

void StableSetSub::setVertex(int vertex, bool lowerOrUpperBound) {
  const ABA_FSVARSTAT status =
      lowerOrUpperBound ? ABA_FSVARSTAT::SetToUpperBound : ABA_FSVARSTAT::SetToLowerBound;
  if (set(vertex, status) == 1) {
    fatal("StableSetSub::setVertex(..): ", "Setting of variable ", vertex, " to value ",
          lowerOrUpperBound, " failed.");
  }
}

int StableSetBranchRule::extract(ABA_SUB& sub) {
  auto& son = static_cast<StableSetSub&>(sub);
  son.setVertex(setToOne, true);
  for (int vertex : setToZero) {
    if (son.variable(vertex).fsVarStat().set()) return 1;
    son.setVertex(vertex, false);
  }
  return 0;
}

/*
 * Decides whether an LP solution is a stable set and keeps the best one found. The check in
 * feasible turns violated edges into clique rows, and only a point without such edges is tested
 * for integrality and recorded. Separately, improve looks for better sets with heuristics. Graph,
 * clique store and statistics are references that sons take over from their father, so the whole
 * tree shares them.
 */
#include "core/StableSetSub.h"

#include <algorithm>
#include <cmath>

#include "core/CliqueGrower.h"
#include "core/Constraints.h"
#include "core/ImprovementHeuristic.h"
#include "core/LowerBoundHeuristic.h"
#include "core/ProcessConstants.h"
#include "framework/FatalError.h"
#include "framework/Format.h"

namespace {

// An edge is violated by more than this.
constexpr double EPS = 1e-6;

}  // namespace

StableSetSub::StableSetSub(StableSetMaster& master, const Graph& theGraph, Clique& theClique,
                           EdgeProjection* anEdgeProjection, StableSetStatistics& aStatistics)
    : ABA_SUB(master),
      itsGraph(theGraph),
      maxCliques(theClique),
      theEdgeProjection(anEdgeProjection),
      theStatistics(aStatistics) {}

// The violated-edge flag is not inherited: each son starts with false.
StableSetSub::StableSetSub(const StableSetSub& father, std::unique_ptr<ABA_BRANCHRULE> branchRule)
    : ABA_SUB(father.master(), father, std::move(branchRule)),
      itsGraph(father.itsGraph),
      maxCliques(father.maxCliques),
      theEdgeProjection(father.theEdgeProjection),
      theStatistics(father.theStatistics) {}

std::unique_ptr<ABA_SUB> StableSetSub::generateSon(std::unique_ptr<ABA_BRANCHRULE> rule) {
  return std::make_unique<StableSetSub>(*this, std::move(rule));
}

/// Most edges are no rows of the LP. This check is what makes the formulation complete.
bool StableSetSub::feasible() {
  itsGraph.log().write("\n* Edge inequalities:\n");
  NewConstraints cliques = cliquesThroughViolatedEdges();
  // Depends on the cliques found, not on the number that addAndCount returns, and is renewed at
  // every call.
  violatedEdge = !cliques.empty();
  if (violatedEdge) {
    const int num = addAndCount(cliques, stableSetMaster().cliqueCutPool());
    out() << "\tEdge inequalities:\t" << num << std::endl;
    theStatistics.edgeInequalitiesCut(num);
    return false;
  }
  out() << "\tAll edge inequalities are valid" << std::endl;

  // The order matters: integralSolution treats a fractional value as a fatal error, so it may run
  // only after this test.
  if (!integerFeasible()) return false;
  recordIfBetter(integralSolution());
  return true;
}

/// A random maximal clique for each violated edge and each of its ends, up to a limit.
NewConstraints StableSetSub::cliquesThroughViolatedEdges() const {
  const int n = itsGraph.numberOfNodes();
  const int MAX_NUM = fixedAtFirstCall(processConstants.MAX_NUM, n / 2);
  const std::span<const double> x = xVal();
  std::vector<int> positive;
  for (int i = 0; i < n; ++i) {
    if (x[i] > 0) positive.push_back(i);
  }

  CliqueGrower grower(itsGraph.adjacency(), n);
  NewConstraints cliques;
  for (int i : positive) {
    // With values of at most 1, an edge at i can exceed 1 + EPS only if x[i] is above EPS, so
    // smaller ones need no scan.
    if (x[i] <= EPS) continue;
    // Both lists ascend and hold the other end of every violated edge, so the shorter one will do.
    const std::vector<int>& neighbours = itsGraph.getAdjacentList(i);
    const std::vector<int>& ends = neighbours.size() < positive.size() ? neighbours : positive;
    for (auto u = ends.rbegin(); u != ends.rend(); ++u) {
      // Values 0.6 and 0.5 add up to 1.1 and violate an edge, 0.5 and 0.5 do not. The adjacency
      // test is needed because the list of positive vertices also holds some that are not joined
      // to i.
      if (x[i] + x[*u] <= 1 + EPS || !itsGraph.adjacent(i, *u)) continue;
      std::vector<int>& clique = grower.through(i, *u);
      std::ranges::sort(clique);
      cliques.push_back(std::make_unique<CliqueConstraint>(clique, itsGraph));
      if (std::ssize(cliques) == MAX_NUM) return cliques;
    }
  }
  return cliques;
}

// Rounds the LP values to a vertex list that ascends, as the master's best solution must. With a
// tolerance of 1e-7, 0.99999995 counts as 1 and 0.00000005 as 0, while 0.5 is fatal. Anything from
// there up to below 2 also counts as 1, but 2 itself is fatal.
std::vector<int> StableSetSub::integralSolution() const {
  const double eps = master().machineEps();
  std::vector<int> stableSet;
  for (int j = 0; j < itsGraph.numberOfNodes(); ++j) {
    const double x = xVal()[j];
    if (1 - eps < x && x < 2) {
      stableSet.push_back(j);
    } else if (std::abs(x) > eps) {
      fatal("StableSetMASTER::update():", " x is not incidence vector ", "of a Stable Set ");
    }
  }
  return stableSet;
}

/// The weight comes from the graph: the LP's value has rounding errors and perturbations in it.
void StableSetSub::recordIfBetter(std::vector<int> stableSet) {
  const double weight = itsGraph.weightOf(stableSet);
  // A set that is no better is dropped here, before the stability check. The stored solution is
  // replaced only after both tests, and the primal bound is raised with it so that the two stay in
  // step.
  if (!master().betterPrimal(weight)) return;
  itsGraph.requireStable(stableSet, "StableSetSub::recordIfBetter():\tNo stable set!\n");
  stableSetMaster().getSolution() = std::move(stableSet);
  out() << "\nSolution was integer feasible with weight:\t" << formatValue(weight) << "."
        << std::endl;
  master().primalBound(weight);
  theStatistics.solutionFound(StableSetStatistics::IntegerSolution);
}

// Rounding runs for every graph, the improvement heuristic only for unweighted ones, whatever
// rounding returned. The caller's value is written only if the combined status is not 0. Because
// the results are joined by "or", a success of rounding survives an improvement step that returns
// 0.
int StableSetSub::improve(double& primalValue) {
  double value = 0;
  LowerBoundHeuristic roundingHeuristic(stableSetMaster(), itsGraph, theStatistics);
  int status = roundingHeuristic.computeSolution(value, xVal(), level());
  if (!itsGraph.weighted()) {
    status |= ImprovementHeuristic(stableSetMaster(), itsGraph, theStatistics).improve(value);
  }
  if (status != 0) primalValue = value;
  return status;
}

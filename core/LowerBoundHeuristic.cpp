/*
 * Turns the LP solution into stable sets by randomised rounding and passes the good ones on to the
 * master. Each round resets the states and the weight, takes the vertices at 1, queues the
 * fractional ones and then empties that queue. Stability rests on choose(), which excludes the
 * neighbours at once, so its callers need only test for Undecided.
 */
#include "core/LowerBoundHeuristic.h"

#include <algorithm>

#include "framework/FatalError.h"

namespace {

constexpr int ROUNDS_AT_ROOT = 15;
constexpr int ROUNDS_IN_TREE = 2;

constexpr double INTEGRALITY_TOLERANCE = 1e-6;

constexpr int NOISE_STEPS = 100;
constexpr double NOISE_STEP = 0.001;

constexpr int PICK_RANGE = 1024;

/// The last position with probability 1/2, the one before it with 1/4, and so on.
int randomPositionNearEnd(int size) {
  // With r = 300 the test 300 < 512 moves one back and 300 < 256 fails, so the last but one is
  // taken. A size of 0 would give -1, so the caller must have something left.
  const int r = getRandomNumber(PICK_RANGE);
  int index = size - 1;
  for (int threshold = PICK_RANGE / 2; r < threshold && index > 0; threshold /= 2) --index;
  return index;
}

}  // namespace

int LowerBoundHeuristic::computeSolution(double& value, std::span<const double> xVal_, int level) {
  const int ITERATION_NUMBER = level == 1 ? ROUNDS_AT_ROOT : ROUNDS_IN_TREE;
  int status = 0;
  for (int round = 0; round < ITERATION_NUMBER; ++round) {
    // One round is made in any case, so that a run that is cut short has a set to report.
    if (round > 0 && !master_.hasTimeLeft()) break;
    weight = 0;
    integerSolution.assign(itsGraph.numberOfNodes(), State::Undecided);
    takeIntegralNodes(xVal_);
    takeFractionalNodes();

    if (weight >= master_.primalBound()) storeAsBestSet();
    if (weight <= master_.primalBound()) continue;
    master_.out() << "\nHeuristic found better feasible "
                  << "solution with value " << weight << "." << std::endl;
    value = weight;
    master_.primalBound(weight);
    itsStatistics.roundingHeuristics();
    itsStatistics.solutionFound(StableSetStatistics::Rounding);
    status = 1;
  }
  return status;
}

/// Also gives each fractional vertex its priority.
void LowerBoundHeuristic::takeIntegralNodes(std::span<const double> xVal_) {
  constexpr double eps = INTEGRALITY_TOLERANCE;
  for (int i = 0; i < itsGraph.numberOfNodes(); ++i) {
    const double x = xVal_[i];
    if (-eps < x && x < eps) {
      integerSolution[i] = State::Excluded;
    } else if (1 - eps < x && x < 1 + eps) {
      // Of two adjacent vertices that both pass as 1, the lower number wins, since choosing it has
      // excluded the other.
      if (integerSolution[i] == State::Undecided) choose(i);
    } else {
      const double noise = NOISE_STEP * master_.getRandomNumber(NOISE_STEPS);
      fractionalValue.push_back({i, itsGraph.weight(i) * x + noise});
    }
  }
}

void LowerBoundHeuristic::takeFractionalNodes() {
  // As operator< puts high priorities first, the favoured end holds the low ones. Of three entries
  // the last goes with probability 1/2, the others with 1/4 each.
  std::sort(fractionalValue.begin(), fractionalValue.end());
  while (!fractionalValue.empty()) {
    const auto pick = fractionalValue.begin() + randomPositionNearEnd(fractionalValue.size());
    if (integerSolution[pick->inode] == State::Undecided) choose(pick->inode);
    fractionalValue.erase(pick);
  }
}

void LowerBoundHeuristic::choose(int node) {
  integerSolution[node] = State::Chosen;
  weight += itsGraph.weight(node);
  for (int neighbour : itsGraph.getAdjacentList(node)) {
    // Callers pass only undecided vertices, and a chosen one has excluded its neighbours, so this
    // can only mean that the adjacency lists are not symmetric.
    if (integerSolution[neighbour] == State::Chosen) {
      fatal("StableSetSUB::lowerBoundHeuristic: ", "Setting of variable ", neighbour,
            " to value 0 failed.");
    }
    integerSolution[neighbour] = State::Excluded;
  }
}

void LowerBoundHeuristic::storeAsBestSet() {
  std::vector<int>& best = master_.getSolution();
  best.clear();
  for (int i = 0; i < itsGraph.numberOfNodes(); ++i) {
    if (integerSolution[i] == State::Chosen) best.push_back(i);
  }
  testStableSet(best);
}

void LowerBoundHeuristic::testStableSet(const std::vector<int>& stableSet) const {
  itsGraph.requireStable(stableSet,
                         "LowerBoundHeuristic::testStableSet:\t"
                         "The constructed svector is no stable set!\n");
}

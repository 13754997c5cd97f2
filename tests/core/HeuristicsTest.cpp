/*
 * Checks the two primal heuristics on graphs small enough to work out by hand. Both read and
 * replace the solution held by the master, report success by their return value and count it in
 * the shared statistics.
 */
#include "core/ImprovementHeuristic.h"
#include "core/LowerBoundHeuristic.h"
#include "tests/support/Sandbox.h"

namespace {

using testing::ElementsAre;

class Heuristics : public Sandbox {
 protected:
  int round(const std::vector<double>& x, int level = 1) {
    return LowerBoundHeuristic(*master, master->graph(), statistics)
        .computeSolution(value, x, level);
  }

  // Sets the bound to the size of the set, which equals its weight only with unit weights.
  int improveFrom(std::vector<int> set) {
    master->primalBound(static_cast<double>(set.size()));
    master->getSolution() = std::move(set);
    return ImprovementHeuristic(*master, master->graph(), statistics).improve(value);
  }

  StableSetStatistics statistics;
  // Stays at -1 until a heuristic reports a value, so it shows that a failed call wrote nothing.
  double value = -1;
};

TEST_F(Heuristics, RoundingTakesTheOnesInOrderAndCountsOnlyAStrictGain) {
  setUpMaster(TestGraph::path(5).withWeights({0.25, 0.5, 0.125, 1, 0.125}));
  // Vertex 1 is refused as a neighbour of 0, and 4 isn't added because its x is 0.
  EXPECT_EQ(round({1, 1, 1, 0, 0}), 1);
  EXPECT_EQ(value, 0.375);
  EXPECT_THAT(master->getSolution(), ElementsAre(0, 2));

  EXPECT_EQ(round({1, 0.5, 0, 0, 0.5}), 0);
  // The weight is 0.375 again, so the set is replaced but neither reported nor counted.
  EXPECT_THAT(master->getSolution(), ElementsAre(0, 4));
  EXPECT_EQ(statistics.getRoundedSolutions(), 1);
  EXPECT_STREQ(statistics.solutionWasFoundBy(), "rounding heuristics");
}

TEST_F(Heuristics, RoundingDrawsTwicePerFractionalVertexAndRound) {
  setUpMaster(TestGraph::cycle(5));
  for (const auto& [level, rounds] : {std::pair(1, 15), {2, 2}}) {
    // A copy runs ahead by the expected draws, 90 at level 1 and 12 at level 2, and both must then
    // agree.
    RandomSequence expected = randomSequence;
    for (int i = 0; i < 2 * 3 * rounds; ++i) expected.next();
    round({0.5, 0.5, 0.5, 0, 1}, level);
    EXPECT_EQ(randomSequence.next(), expected.next());
  }
}

TEST_F(Heuristics, ImprovementTradesOneVertexForTwo) {
  // Both neighbours of 0 lead on to another member, and no other trade is possible.
  const TestGraph spider = {8, {{0, 1}, {1, 2}, {2, 3}, {0, 4}, {4, 5}, {5, 6}, {2, 7}, {5, 7}}};
  setUpMaster(spider, "TimeLimitImprovementHeuristic 0.05");
  // Vertex 4 leads to 5, but neither 6 nor 7 is a member here, so nothing is traded.
  EXPECT_EQ(improveFrom({0, 3}), 0);
  EXPECT_EQ(value, -1);

  EXPECT_EQ(improveFrom({0, 3, 6, 7}), 1);
  EXPECT_THAT(master->getSolution(), ElementsAre(1, 3, 4, 6, 7));
  EXPECT_EQ(master->primalBound(), 5);
  EXPECT_EQ(statistics.getImprovedSolutions(), 1);
}

}  // namespace

/*
 * Checks the random sequence against the C library and then what building a master does with it:
 * perturbing the objective, covering by cliques, preprocessing and sizing the pools. The draws
 * come in a fixed order, so the tests can replay them with std::rand from seed 1. One draw more or
 * less anywhere in set-up shifts all that follow.
 */
#include <cstdlib>
#include <numeric>
#include <set>

#include "core/Random.h"
#include "tests/support/Sandbox.h"

namespace {

// The largest value of rand gives a quotient of 1 and so the bound itself, which the minimum
// brings back into range.
int standardRandomNumber(int bound) {
  return std::min(static_cast<int>(std::rand() / 2147483647.0 * bound), bound - 1);
}

TEST(RandomSequence, IsThatOfTheStandardGenerator) {
  std::srand(1);
  restartRandomSequence();
  for (int i = 0; i < 100000; ++i) {
    const int bound = 1 + i % 5000;
    ASSERT_EQ(getRandomNumber(bound), standardRandomNumber(bound)) << i;
    // The predicate accepts the first pair, so a round takes three draws in all. After one
    // mismatch the rest would be out of step, hence the ASSERTs.
    const auto [first, second] = *randomSequence.pairBelow(
        bound, [](int, int) { return true; }, noTimeLimit);
    ASSERT_EQ(first, standardRandomNumber(bound)) << i;
    ASSERT_EQ(second, standardRandomNumber(bound)) << i;
  }
}

using Start = Sandbox;

TEST_F(Start, DrawsThePerturbationsAndThenTheCover) {
  // Every vertex is adjacent to all but one other, so the first clique has a choice at each step.
  TestGraph graph = TestGraph::complete(130);
  std::erase_if(graph.edges, [](const auto& edge) { return edge.first / 2 == edge.second / 2; });
  // Moves the sequence on, so the replay from seed 1 fits only if set-up restarts it.
  getRandomNumber(2);
  setUpMaster(graph);

  std::srand(1);
  for (const auto& column : master->variables()) {
    ASSERT_EQ(column->obj(), 1 + standardRandomNumber(100) * 1e-10);
  }
  // Vertex 129 starts the clique without a draw, and its partner 128 is no candidate. Each of the
  // 64 draws then removes a pair.
  std::set<int> clique = {129};
  std::vector<int> candidates(128);
  std::iota(candidates.begin(), candidates.end(), 0);
  while (!candidates.empty()) {
    const int member = candidates[standardRandomNumber(candidates.size())];
    clique.insert(member);
    std::erase_if(candidates, [&](int other) { return other / 2 == member / 2; });
  }
  std::string firstRow;
  for (int member : clique) firstRow += "  1 x_" + std::to_string(member);
  EXPECT_THAT(read("log"), testing::StartsWith("* Clique covering:\n" + firstRow + "  <  1\n"));
}

TEST_F(Start, PreprocessesOnlySmallGraphsThatAreSparseOrDense) {
  // One vertex decides between the paths of 99 and 100. The path of 9 has density 2/9, neither
  // sparse nor dense enough, while the complete graph has density 1.
  const std::pair<TestGraph, int> verticesLeft[] = {
      {TestGraph::path(99), 0},
      {TestGraph::path(100), 100},
      {TestGraph::path(9), 9},
      {TestGraph::complete(9), 0},
      {TestGraph::cycle(13), 13},  // the edge LP is 1/2 everywhere
      {TestGraph::cycle(14), 0},   // here it is integral
      {TestGraph{3}.withWeights({1, -1, 0}), 1}};
  for (const auto& [graph, left] : verticesLeft) {
    setUpMaster(graph);
    EXPECT_EQ(master->graph().numberOfNodes(), left) << graph.instanceText();
  }
}

TEST_F(Start, AnEmptiedGraphHasTheFixedWeightForBothBounds) {
  setUpMaster(TestGraph{2}.withWeights({0.5, 7e10}));
  EXPECT_EQ(master->primalBound(), 7e10 + 0.5);
  EXPECT_EQ(master->dualBound(), 7e10 + 0.5);
  EXPECT_EQ(read("log"), "");
}

TEST_F(Start, SizesThePoolsByTheEdges) {
  setUpMaster(TestGraph::path(100));
  // 99 edges give 9801 places, but one edge more gives 5000 and not 100 * 100.
  EXPECT_EQ(master->generalCutPool().size(), 99 * 99);
  setUpMaster(TestGraph::path(101));
  EXPECT_EQ(master->generalCutPool().size(), 5000);
}

}  // namespace

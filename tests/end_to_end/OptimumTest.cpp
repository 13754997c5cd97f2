/*
 * Solves whole instances and compares the printed result with the optimum that the test graph
 * computes itself. Hand-made cases come first, then random ones reproducible from their seed and
 * spread over shards. Both go through one check of the exit code, the set and the value.
 */
#include <cmath>
#include <iterator>

#include "tests/end_to_end/Solver.h"

namespace {

class Optimum : public Solver {
 protected:
  static void expectOptimum(const TestGraph& graph, const std::string& overrides = "") {
    const Result result = solve(graph, overrides);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_EQ(result.err, "");

    std::istringstream list(result.after("(Maximum) Stable Set:"));
    // Reading stops at the first word that isn't a number, and a missing list gives an empty set.
    const std::vector<int> set(std::istream_iterator<int>{list}, {});
    EXPECT_TRUE(graph.isStable(set));
    EXPECT_EQ(set.empty(), result.out.find("No Stable Set found!") != result.out.npos);

    const long double optimum = graph.optimum();
    // The tolerance depends on the weights, because values such as 7e10 can't be held to the same
    // absolute error as 0.04.
    const long double precision = promisedPrecision(graph.weights, optimum);
    EXPECT_LE(std::abs(graph.weightOf(set) - optimum), precision);
    EXPECT_LE(std::abs(std::stold(result.after("Best value : ")) - optimum), precision);
  }
};

TEST_F(Optimum, OfGraphsThatAreEasyToGetWrong) {
  TestGraph wheel = TestGraph::cycle(5) + TestGraph{1};
  for (int v = 0; v < 5; ++v) wheel.edges.emplace_back(v, 5);
  // The hub weighs 9 against 4 + 4 on the rim, and 0.09 against 0.08, so treating weights as equal
  // or as integers goes wrong.
  const std::pair<const char*, TestGraph> cases[] = {
      {"no vertex", {}},
      {"a heavy hub", wheel.withWeights({4, 4, 4, 4, 4, 9})},
      {"weights below 1", wheel.withWeights({.04, .04, .04, .04, .04, .09})},
      {"the edge LP needs the weights", {6, {{0, 1}, {1, 2}}, {1, 10, 1, 1, 1, 1}}},
      {"one negative vertex", {1, {}, {-1}}},
      {"no edge is left", {3, {}, {-1, 2, -3}}},
      {"a gain below one half", TestGraph::path(3).withWeights({.1, .4, .1})},
      {"repeated edges", {8, {{0, 1}, {1, 0}, {1, 2}, {0, 1}, {2, 1}}}},
      {"weights beyond an int",
       TestGraph::cycle(5).withWeights({7e10, 7e10 + 1, 7e10, 7e10, 7e10})},
  };
  for (const auto& [name, graph] : cases) {
    SCOPED_TRACE(name);
    expectOptimum(graph);
    // Runs again with every optional separation off and then with all of them on.
    expectOptimum(graph, switchesOn(0));
    expectOptimum(graph, switchesOn(~0u));
  }
}

// Serves as both the step between seeds and the number of shards. Were the two to differ, seeds
// would be skipped or repeated.
constexpr int SHARDS = 8;

unsigned setting(const char* variable, unsigned otherwise) {
  const char* value = std::getenv(variable);
  return value ? std::stoul(value) : otherwise;
}

class RandomOptimum : public Optimum, public testing::WithParamInterface<int> {};

/// The variables FIRST_SEED and SEEDS ask for another or a longer run.
TEST_P(RandomOptimum, AgreesWithTheOracle) {
  const unsigned first = setting("FIRST_SEED", 0), end = first + setting("SEEDS", 480);
  // With 480 seeds, each shard takes 60, and it stops at its first failing one.
  for (unsigned seed = first + GetParam(); seed < end && !HasFailure(); seed += SHARDS) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    const auto draw = [&](int low, int high) { return uniform(low, high, generator); };
    constexpr double DENSITIES[] = {0, 0.05, 0.1, 0.15, 0.2, 0.25, 0.3, 0.4, 0.5, 0.7, 0.85, 1};
    // About a third of the graphs have at most 24 vertices. Changing the order of these draws
    // changes the graph behind every seed.
    const int n = draw(0, 2) == 0 ? draw(1, 24) : draw(25, 42);
    TestGraph graph = TestGraph::random(n, DENSITIES[draw(0, std::size(DENSITIES) - 1)], generator);
    if (draw(0, 3) > 0) graph.weights = awkwardWeights(n, generator);
    // A root that gives up early leaves more to the branching.
    const std::string tailOff = draw(0, 1) ? "TailOffNLp 1\nTailOffPercent 100\n" : "";
    // A quarter of the runs have all switches off, and the others draw a mask of seven bits.
    expectOptimum(graph, tailOff + switchesOn(draw(0, 3) == 0 ? 0 : draw(0, 127)));
  }
}

INSTANTIATE_TEST_SUITE_P(Shard, RandomOptimum, testing::Range(0, SHARDS));

}  // namespace

/*
 * Runs the mod-k cut search on two levels. The bare solver gets hand-built rows whose cuts can be
 * worked out on paper, and its results are fetched with getCut() after separate() until none is
 * left. The stable set separator instead takes its rows from the clique pool of a sandboxed
 * master, and its result is read from the log.
 */
#include <set>

#include "core/Constraints.h"
#include "separation/ModkSeparator.h"
#include "separation/StableSetModKSeparator.h"
#include "tests/support/Sandbox.h"

namespace {

using testing::ElementsAre;

ABA_ROW atMostOneOf(std::vector<int> variables) {
  return {variables, std::vector(variables.size(), 1.0), ABA_CSENSE::Less, 1};
}

/// On a ring of 2 K - 1 variables, at most one of any K in a row. They add up to K times all
/// variables and 2 K - 1, which gives at most one of all.
std::vector<ABA_ROW> windows(int K) {
  std::vector<ABA_ROW> rows;
  for (int start = 0; start < 2 * K - 1; ++start) {
    std::vector<int> window;
    // The modulo wraps the window round the ring: for K = 3, start 3 gives the variables 3, 4 and
    // 0.
    for (int i = 0; i < K; ++i) window.push_back((start + i) % (2 * K - 1));
    rows.push_back(atMostOneOf(window));
  }
  return rows;
}

TEST(ModkSolver, FindsTheOnlySolutionForEachModulus) {
  for (int K : {2, 3, 5, 7}) {
    const std::vector<ABA_ROW> rows = windows(K);
    ModkSeparator solver(K, rows, 2 * K - 1, noTimeLimit);
    ASSERT_EQ(solver.separate(10), 1) << K;
    const auto cut = solver.getCut();
    EXPECT_EQ(cut->coefficients, std::vector(2 * K - 1, 1));
    EXPECT_EQ(cut->rhs, 1);
    EXPECT_FALSE(solver.getCut());
  }
  const std::vector<ABA_ROW> bound = {atMostOneOf({0})};
  // The row x_0 <= 1 yields nothing, as no odd multiple of its coefficient 1 is divisible by 2.
  EXPECT_EQ(ModkSeparator(2, bound, 1, noTimeLimit).separate(10), 0);
  EXPECT_THAT([&] { ModkSeparator(4, bound, 1, noTimeLimit); }, testing::Throws<FatalError>());
  // The bits 0, 2, 8 and 31 are set, so the top bit has to count as well.
  EXPECT_EQ(ModkSeparator::hweight(0x80000105), 4u);
}

TEST(ModkSolver, CountsThroughTheFreeMultipliersHoweverManyThereAre) {
  // Each extra row 2 x <= 2 is even on both sides and can be added or left out freely. So 3 of
  // them give 2^3 = 8 cuts, and the larger counts reach the limit of 50, also where 2^nFree no
  // longer fits into 32 or 64 bits.
  for (const auto& [nFree, expected] : {std::pair(3, 8), {31, 50}, {32, 50}, {64, 50}, {200, 50}}) {
    std::vector<ABA_ROW> rows = windows(2);
    for (int i = 0; i < nFree; ++i) rows.push_back(ABA_ROW({3 + i}, {2}, ABA_CSENSE::Less, 2));
    ModkSeparator solver(2, rows, 3 + nFree, noTimeLimit);
    ASSERT_EQ(solver.separate(50), expected) << nFree;
    std::set<std::vector<int>> supports;
    while (const auto cut = solver.getCut()) {
      // The three ring rows give x_0 + x_1 + x_2 <= 1, and each free row used adds one variable
      // and 1 to the right-hand side.
      EXPECT_EQ(cut->rhs, std::ssize(cut->variables) - 2);
      supports.insert(cut->variables);
    }
    EXPECT_EQ(std::ssize(supports), expected) << nFree;
  }
}

using ModKCuts = Sandbox;

TEST_F(ModKCuts, AddUpTheTightCliquesOfThePool) {
  // The vertex 5 lies in a clique, but has the value 0.
  TestGraph graph = TestGraph::cycle(5) + TestGraph{1};
  graph.edges.insert(graph.edges.end(), {{0, 5}, {1, 5}});
  setUpMaster(graph);
  StableSetModKSeparator withoutRows(solutionAt(std::vector(6, 0.5)), master->graph());
  EXPECT_EQ(printedBy([&] { withoutRows.separate(); }), "\n\t\tNo constraints with slack 0.\n");

  for (const std::vector<int>& clique :
       {std::vector{0, 1, 5}, {1, 2}, {2, 3}, {3, 4}, {0, 4}, {1}}) {
    master->cliqueCutPool().insert(std::make_unique<CliqueConstraint>(clique, master->graph()));
  }
  // Drops what was logged up to here, so that the comparison below sees the second separator
  // alone.
  newLogText();
  StableSetModKSeparator separator(solutionAt({0.5, 0.5, 0.5, 0.5, 0.5, 0}), master->graph());
  separator.separate();
  EXPECT_EQ(newLogText(),
            "\n* Mod :2\n  1 x_0  1 x_1  1 x_2  1 x_3  1 x_4  <  2\n"
            "\n* Mod :3\n\n* Mod :5\n\n* Mod :7\n");

  ABA_BUFFER<double> rank;
  separator.applyRanking(rank);
  // One minus the cosine between the cut, with five ones, and a vector of six ones: about 0.087.
  EXPECT_THAT(rank, ElementsAre(testing::DoubleEq(1 - 5 / (std::sqrt(5) * std::sqrt(6)))));
}

}  // namespace

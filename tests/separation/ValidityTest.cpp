/*
 * Checks that the inequalities found by the separators and by edge projection cut off no stable
 * set. Each row's coefficients become vertex weights, and an independent exact search on the same
 * small graph must not find more than the right-hand side. Rows are also counted by family, so
 * that a test can tell a family that passed from one that produced nothing. The later tests
 * withdraw the time at every possible point and require that what was found until then still
 * holds.
 */
#include <map>

#include "core/Constraints.h"
#include "core/ProcessConstants.h"
#include "separation/CliqueHeuristicsSeparator.h"
#include "separation/EdgeProjection.h"
#include "separation/LocalCutSeparator.h"
#include "separation/MaxCliquesSeparator.h"
#include "separation/ModkSeparator.h"
#include "separation/OddCyclesSeparator.h"
#include "separation/StableSetModKSeparator.h"
#include "tests/support/Sandbox.h"

namespace {

class Validity : public Sandbox {
 protected:
  // The row of a 5-cycle, for instance, has five ones and the right-hand side 2, and the heaviest
  // stable set under these weights weighs 2. The variables must be numbered as in `graph`.
  void expectValid(const std::string& family, const ABA_ROW& row) {
    std::vector<double> coefficients(graph.n);
    // Adding instead of assigning keeps the sum right if a variable occurs twice in the row.
    for (int i = 0; i < row.nnz(); ++i) coefficients[row.support(i)] += row.coeff(i);
    EXPECT_LE(graph.withWeights(coefficients).optimum(), row.rhs()) << family;
    ++nRows[family];
  }

  void check(const std::string& family, ABA_SEPARATOR&& separator) {
    // Capturing the output keeps the separators' messages out of the test report.
    printedBy([&] { separator.separate(); });
    for (const auto& cut : separator.cutBuffer()) expectValid(family, cut->row());
  }

  /// The mod-k cuts get the edges for their rows.
  void checkSeparators(const std::vector<double>& x) {
    const Graph& current = master->graph();
    for (const auto& [u, v] : graph.edges) {
      master->cliqueCutPool().insert(
          std::make_unique<CliqueConstraint>(std::vector{v, u}, current));
    }
    const StableSetLPSolution& solution = solutionAt(x);
    Clique memory;
    check("random cliques", CliqueHeuristicsSeparator(solution, current));
    check("exact cliques", MaxCliquesSeparator(solution, current, memory));
    check("odd cycles", OddCyclesSeparator(solution, current, false));
    check("mod-k", StableSetModKSeparator(solution, current));
    check("local", LocalCutSeparator(solution, current));
  }

  void checkStored(const std::string& family, const EdgeProjection& projection) {
    for (std::size_t i = 0; i < projection.getRHS().size(); ++i) {
      const RankConstraint row((*projection.getLHS())[i], projection.getRHS()[i], master->graph());
      // A right-hand side of 1 describes a clique. Counting those apart makes the rank families
      // stand for rows with a larger right-hand side.
      expectValid(row.rhs() > 1 ? family : "unlifted cliques", row.row());
    }
  }

  /// Runs `work` with a time check that says no from its first question on, then from its second,
  /// and so on, until the work gets done.
  void cutShortAtEveryPoint(const std::function<void(TimeCheck)>& work) {
    int granted = 0;
    do {
      SCOPED_TRACE("questions granted: " + std::to_string(granted));
      refused = false;
      // The counter is shared because std::function may copy the callable, and all copies must use
      // up the same allowance. Round one starts at 0 and refuses the first question, round two
      // starts at 1 and refuses the second.
      work([this, left = std::make_shared<int>(granted++)] {
        refused = --*left < 0;
        return !refused;
      });
    } while (refused && !HasFailure());
    // One round alone would mean that the work did not ask for the time even once.
    EXPECT_GT(granted, 1);
  }

  bool refused = false;

  TestGraph graph;
  std::map<std::string, int> nRows;
};

TEST_F(Validity, EveryRowOfEveryFamilyHoldsForAllStableSets) {
  for (unsigned seed = 0; seed < 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    graph =
        TestGraph::random(uniform(8, 20, generator), uniform(20, 50, generator) / 100.0, generator);
    // The constants are process-wide, so they are reset for each seed and not just for each test.
    processConstants = {};
    setUpMaster(graph);
    const Graph& current = master->graph();
    // Preprocessing may have removed vertices, and then the numbers in the rows no longer match
    // `graph`.
    if (current.numberOfNodes() != graph.n) continue;

    // Values of 1/2 make edges tight, which mod-k cuts need.
    std::vector<double> x(graph.n);
    // Odd seeds draw from 0 to 30 and cap at 0.5, so 26 of 31 draws give 1/2. Even seeds spread
    // evenly over 0, 0.1 and so on up to 0.5.
    for (double& value : x) value = std::min(0.5, uniform(0, seed % 2 ? 30 : 5, generator) / 10.0);
    checkSeparators(x);

    EdgeProjection projection(current, noTimeLimit);
    for (int pass = 0; pass < 5; ++pass) {
      projection.separate(x);
      checkStored("rank", projection);
    }
    projection.computeLargeInequality(x, *master);
    checkStored("large rank", projection);
  }
  // Five families come from checkSeparators(), the others are "rank", "large rank" and "unlifted
  // cliques". Each must have given a row.
  EXPECT_EQ(nRows.size(), 8u) << testing::PrintToString(nRows);
}

TEST_F(Validity, AProjectionThatIsCutShortStoresValidRowsAndRestoresTheGraph) {
  std::mt19937 generator(1);
  graph = TestGraph::random(16, 0.3, generator);
  setUpMaster(graph);
  const std::vector<double> x(graph.n, 0.5);
  cutShortAtEveryPoint([&](const TimeCheck& hasTimeLeft) {
    EdgeProjection projection(master->graph(), hasTimeLeft);
    const std::string before = printedBy([&] { projection.printRoot(); });
    projection.separate(x);
    checkStored("rank", projection);

    // Clears the file of an earlier round, so that its existence below tells about this round.
    std::filesystem::remove("small");
    projection.computeLargeInequality(x, *master);
    checkStored("large rank", projection);
    EXPECT_EQ(printedBy([&] { projection.printRoot(); }), before);
    // A nested run has started only if no question was refused.
    EXPECT_EQ(std::filesystem::exists("small"), !refused);
  });
  EXPECT_GT(nRows["rank"], 0);
  // The count runs over all rounds, so at most one of them stored such a row.
  EXPECT_EQ(nRows["large rank"], 1);
}

TEST_F(Validity, AModKSearchThatIsCutShortGivesOnlyCutsOfTheFullSearch) {
  std::vector<ABA_ROW> edges;
  for (const auto& [u, v] : TestGraph::complete(5).edges) {
    edges.push_back(ABA_ROW({u, v}, {1, 1}, ABA_CSENSE::Less, 1));
  }
  cutShortAtEveryPoint([&](const TimeCheck& hasTimeLeft) {
    ModkSeparator full(2, edges, 5, noTimeLimit), cutShort(2, edges, 5, hasTimeLeft);
    // A failed ASSERT leaves just this lambda. The loop around it then stops through HasFailure().
    ASSERT_EQ(full.separate(5), 5);
    cutShort.separate(5);
    // Both solvers are read in step, so the cuts must be the first ones of the full search and in
    // the same order.
    while (const auto cut = cutShort.getCut()) {
      const IntegerCut expected = *full.getCut();
      EXPECT_EQ(std::tie(cut->variables, cut->coefficients, cut->rhs),
                std::tie(expected.variables, expected.coefficients, expected.rhs));
    }
  });
}

TEST_F(Validity, NoSeparatorSearchesOnceTheTimeIsUp) {
  graph = TestGraph::cycle(5) + TestGraph::complete(3);
  const auto familiesWithRows = [&](const std::string& limit) {
    setUpMaster(graph, "TimeLimit 1000\n" + limit);
    nRows.clear();
    checkSeparators(std::vector(graph.n, 0.5));
    return nRows.size();
  };
  // The run without a limit is the control: it shows that each separator finds something on this
  // graph, so that the 0 below means something.
  EXPECT_EQ(familiesWithRows(""), 5u);
  EXPECT_EQ(familiesWithRows("MaxCpuTime 0"), 0u);
}

}  // namespace

#include <map>

#include "core/Constraints.h"
#include "core/ProcessConstants.h"
#include "separation/CliqueHeuristicsSeparator.h"
#include "separation/EdgeProjection.h"
#include "separation/LocalCutSeparator.h"
#include "separation/MaxCliquesSeparator.h"
#include "separation/OddCyclesSeparator.h"
#include "separation/StableSetModKSeparator.h"
#include "tests/support/Sandbox.h"

namespace {

class Validity : public Sandbox {
 protected:
  void expectValid(const std::string& family, const ABA_ROW& row) {
    std::vector<double> coefficients(graph.n);
    for (int i = 0; i < row.nnz(); ++i) coefficients[row.support(i)] += row.coeff(i);
    EXPECT_LE(graph.withWeights(coefficients).optimum(), row.rhs()) << family;
    ++nRows[family];
  }

  void check(const std::string& family, ABA_SEPARATOR&& separator) {
    printedBy([&] { separator.separate(); });
    for (const auto& cut : separator.cutBuffer()) expectValid(family, cut->row());
  }

  void checkStored(const std::string& family, const EdgeProjection& projection) {
    for (std::size_t i = 0; i < projection.getRHS().size(); ++i) {
      const RankConstraint row((*projection.getLHS())[i], projection.getRHS()[i], master->graph());
      expectValid(row.rhs() > 1 ? family : "unlifted cliques", row.row());
    }
  }

  TestGraph graph;
  std::map<std::string, int> nRows;
};

TEST_F(Validity, EveryRowOfEveryFamilyHoldsForAllStableSets) {
  for (unsigned seed = 0; seed < 150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    graph =
        TestGraph::random(uniform(8, 20, generator), uniform(20, 50, generator) / 100.0, generator);
    processConstants = {};
    setUpMaster(graph);
    const Graph& current = master->graph();
    if (current.numberOfNodes() != graph.n) continue;

    // Values of 1/2 make edges tight, which mod-k cuts need.
    std::vector<double> x(graph.n);
    for (double& value : x) value = std::min(0.5, uniform(0, seed % 2 ? 30 : 5, generator) / 10.0);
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

    EdgeProjection projection(current);
    for (int pass = 0; pass < 5; ++pass) {
      projection.separate(x);
      checkStored("rank", projection);
    }
    projection.computeLargeInequality(x, *master);
    checkStored("large rank", projection);
  }
  EXPECT_EQ(nRows.size(), 8u) << testing::PrintToString(nRows);
}

}  // namespace

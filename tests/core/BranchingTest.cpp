#include "core/CliqueGrower.h"
#include "core/Constraints.h"
#include "tests/support/Sandbox.h"

namespace {

/// Names the hooks that only the layer may call.
struct Hooks : ABA_SUB {
  using ABA_SUB::generateBranchRules;
  using ABA_SUB::generateSon;
};

/// Walks the whole tree, without an LP or a heuristic that could make up for a lost son.
void branchToTheEnd(ABA_SUB& sub) {
  BranchRules rules;
  (sub.*&Hooks::generateBranchRules)(rules);
  for (const auto& rule : rules) {
    const std::unique_ptr<ABA_SUB> son = (sub.*&Hooks::generateSon)(nullptr);
    if (rule->extract(*son) == 0) branchToTheEnd(*son);
  }
}

using Branching = Sandbox;

TEST_F(Branching, AloneFindsASetThatIsBetterByOne) {
  for (unsigned seed = 0; seed < 100; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    TestGraph graph = TestGraph::random(24, 0.4, generator);
    for (int v = 0; seed % 2 && v < graph.n; ++v) graph.weights.push_back(uniform(1, 9, generator));
    setUpMaster(graph);
    CliqueGrower grower(master->graph().adjacency(), graph.n);
    for (const auto& [u, v] : graph.edges) {
      master->cliqueCutPool().insert(
          std::make_unique<CliqueConstraint>(grower.through(u, v), master->graph()));
    }

    const double optimum = graph.optimum();
    master->primalBound(optimum - 1);
    printedBy([&] { branchToTheEnd(*master->StableSetMaster::firstSub()); });
    ASSERT_EQ(master->primalBound(), optimum);
    ASSERT_EQ(graph.weightOf(master->getSolution()), optimum);
  }
}

}  // namespace

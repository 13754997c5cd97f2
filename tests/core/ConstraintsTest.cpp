/*
 * Checks how the constraint classes print, evaluate and compare themselves on graphs loaded by the
 * fixture. Constraints are built on current vertex indices and log input numbers, so a deletion
 * comes first.
 */
#include "core/Constraints.h"
#include "core/Node.h"
#include "tests/core/GraphFixture.h"

namespace {

using Constraints = GraphFixture;

TEST_F(Constraints, LogInputNumbersAndUseCurrentIndices) {
  Graph& graph = load({12});
  // The ten vertices left move down by two, so index 5 is logged as x_7.
  graph.deleteNodesFromGraph({0, 1});
  CliqueConstraint({5, 2}, graph);
  OddCycleConstraint({9, 3, 5, 0, 1}, graph);
  RankConstraint({}, 0, graph);
  const GeneralConstraint general({1, 4}, {2, -1}, 2, graph);
  log.flush();
  EXPECT_EQ(read("graph.log"),
            "  1 x_7  1 x_4  <  1\n"
            "  1 x_2  1 x_3  1 x_5  1 x_7  1 x_11  <  2\n"
            "  <  0\n"
            "  2 x_3  -1 x_6  <  2\n");

  EXPECT_EQ(general.coeff(Node(4, 1)), -1);
  EXPECT_EQ(general.coeff(Node(3, 1)), 0);
  // Only vertices 1 and 4 count: 2 - (2 * 0.5 - 1 * 0.25) = 1.25.
  EXPECT_EQ(general.slack(std::vector{9.0, 0.5, 9.0, 9.0, 0.25}), 1.25);
}

TEST_F(Constraints, AreEqualByTheirVertexSetsAlone) {
  const Graph& graph = load({10});
  EXPECT_EQ(CliqueConstraint({0, 1}, graph).hashKey(), 5810u);
  EXPECT_TRUE(CliqueConstraint({3, 5}, graph).equal(CliqueConstraint({5, 3}, graph)));
  EXPECT_TRUE(RankConstraint({1, 2, 3}, 1, graph).equal(RankConstraint({1, 2, 3}, 2, graph)));

  // 2 * 3 * 8 = 1 * 6 * 8
  const OddCycleConstraint first({1, 2, 7}, graph), second({0, 5, 7}, graph);
  EXPECT_EQ(first.hashKey(), second.hashKey());
  EXPECT_FALSE(first.equal(second));
}

}  // namespace

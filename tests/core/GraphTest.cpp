/*
 * Checks adjacency lookup, vertex deletion and the test for stable sets on small graphs. Deletion
 * closes the gaps in the numbering, so later expectations use new indices.
 */
#include "tests/core/GraphFixture.h"

namespace {

using testing::ElementsAre;
using GraphTest = GraphFixture;

TEST_F(GraphTest, TheCursorMovesPastSmallerEntriesAndHits) {
  // The list of 0 is sorted to 2, 5, 9. A hit on 5 moves the cursor from 0 to 2, behind it, so a
  // second query for 9 fails: queries must ascend and not repeat.
  const Graph& graph = load({10, {{0, 9}, {0, 2}, {0, 5}}});
  int begin = 0;
  for (const auto& [node, member, after] :
       {std::tuple(1, false, 0), {5, true, 2}, {7, false, 2}, {9, true, 3}, {9, false, 3}}) {
    EXPECT_EQ(graph.isMemberOfAdjacentList(0, begin, node), member) << node;
    EXPECT_EQ(begin, after) << node;
  }
}

TEST_F(GraphTest, DeletionRenumbersEdgesWeightsAndInputNumbers) {
  Graph& graph = load(TestGraph::cycle(6).withWeights({10, 11, 12, 13, 14, 15}));
  graph.deleteNodesFromGraph({1, 2, 4});
  EXPECT_THAT(graph.inputNumbers(), ElementsAre(0, 3, 5));
  EXPECT_THAT(graph.weights(), ElementsAre(10, 13, 15));
  // Of the cycle only edge 5-0 survives, now 2-0, and its density is 2 * 1 / (3 * 2).
  EXPECT_TRUE(graph.adjacent(2, 0) && !graph.adjacent(0, 1));

  std::ostringstream dump;
  graph.output(dump);
  EXPECT_THAT(dump.str(),
              testing::HasSubstr("nNodes:\t3\nnEdges:\t1\nDensity:\t0.333333\n\nEdges:\n"
                                 "  node[0]:\t2 \n  node[1]:\t\n  node[2]:\t0 \n---"));
  graph.deleteNodesFromGraph({0, 1});
  // A single vertex has no pairs, and -1 stands for that.
  EXPECT_EQ(graph.getDensity(), -1);
}

TEST_F(GraphTest, DeletingACliqueQueuesItsNeighboursOnce) {
  Graph& graph = load({6, {{0, 1}, {0, 2}, {1, 2}, {2, 3}, {2, 4}, {1, 5}, {0, 5}}});
  std::vector<int> workList = {4};
  graph.deleteNodesFromGraph({0, 1, 2}, workList);
  // The queued 4 becomes 1. Its neighbours 5 and 3 follow as 2 and 0, and 4 isn't queued again.
  EXPECT_THAT(workList, ElementsAre(1, 2, 0));
  EXPECT_EQ(graph.numberOfEdges(), 0);
  EXPECT_TRUE(graph.allVariablesFixed());
}

TEST_F(GraphTest, AnEdgeInASolutionIsFatal) {
  const Graph& graph = load(TestGraph::path(4));
  graph.requireStable(std::vector{0, 3}, "");
  EXPECT_THAT(
      [&] {
        graph.requireStable(std::vector{0, 2, 3}, "Bad!\n");
      },
      failsWith("Bad!\nSolution:\t0 2 3 "));
}

}  // namespace

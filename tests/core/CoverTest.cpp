/*
 * Checks which vertices a cover leaves over for a given budget, counted in vertices or in weight.
 * The fixture fills two row pools, and a new cover is built for each budget, so one result can't
 * influence the next.
 */
#include <numeric>

#include "core/Constraints.h"
#include "core/Cover.h"
#include "tests/core/GraphFixture.h"

namespace {

using testing::IsEmpty;
using testing::UnorderedElementsAre;

class CoverTest : public GraphFixture {
 protected:
  // Lists every vertex as still to be covered, and reads the pools as they are at the call. Rows
  // inserted between two calls therefore take part in the second.
  Cover coverOf(const Graph& graph) const {
    std::vector<int> all(graph.numberOfNodes());
    std::iota(all.begin(), all.end(), 0);
    return {graph, all, cliques, ranks};
  }

  /// The 5-cycle 0 to 4 with a rank row, and the hub 5.
  const Graph& wheel(std::vector<double> weights) {
    TestGraph graph = TestGraph::cycle(5) + TestGraph{1};
    for (int v = 0; v < 5; ++v) graph.edges.emplace_back(v, 5);
    const Graph& loaded = load(graph.withWeights(std::move(weights)));
    ranks.insert(std::make_unique<RankConstraint>(std::vector{0, 1, 2, 3, 4}, 2, loaded));
    return loaded;
  }

  ABA_NONDUPLPOOL cliques{10, false}, ranks{10, false};
};

TEST_F(CoverTest, ByCountTakesTheBestRowThatFits) {
  const Graph& graph = wheel({});
  EXPECT_THAT(coverOf(graph).leftOverByCount(0), testing::SizeIs(6));
  EXPECT_THAT(coverOf(graph).leftOverByCount(1), UnorderedElementsAre(1, 2, 3, 4, 5));
  // The rank row costs its right-hand side, 2, and takes 0 to 4 at once. With a budget of 1 it
  // doesn't fit, and only vertex 0 goes.
  EXPECT_THAT(coverOf(graph).leftOverByCount(2), UnorderedElementsAre(5));
  EXPECT_THAT(coverOf(graph).leftOverByCount(3), IsEmpty());

  // Two further vertices for 1 tie with four for 2, and the clique wins. No row is left for 2, and
  // that ends the cover although there is room.
  cliques.insert(std::make_unique<CliqueConstraint>(std::vector{0, 1, 5}, graph));
  EXPECT_THAT(coverOf(graph).leftOverByCount(2), UnorderedElementsAre(3, 4));
}

TEST_F(CoverTest, ByCountEndsAtAVertexWithoutARow) {
  EXPECT_THAT(coverOf(load(TestGraph::path(3))).leftOverByCount(3), testing::ElementsAre(1, 2));
}

TEST_F(CoverTest, ByWeightARowCostsItsHeaviestVertices) {
  const Graph& graph = wheel({4, 1, 4, 3, -2, 9});
  // Vertex 4 has a negative weight and isn't left over even without a budget.
  EXPECT_THAT(coverOf(graph).leftOverByWeight(0), UnorderedElementsAre(0, 1, 2, 3, 5));
  EXPECT_THAT(coverOf(graph).leftOverByWeight(7.9), UnorderedElementsAre(2, 3, 5));
  // The row allows two vertices, so it costs 4 + 4 = 8. The hub needs 9 more, hence the step at
  // 17.
  EXPECT_THAT(coverOf(graph).leftOverByWeight(8), UnorderedElementsAre(5));
  EXPECT_THAT(coverOf(graph).leftOverByWeight(16.9), UnorderedElementsAre(5));
  EXPECT_THAT(coverOf(graph).leftOverByWeight(17), IsEmpty());
}

}  // namespace

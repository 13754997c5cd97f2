/*
 * Tests the search for violated odd cycles, from the shortest path routine below it up to the rows
 * it logs. The fixture solves nothing: it places a chosen point on a small graph and runs the
 * separator there. Found cycles come out in three ways, as logged rows, as stored cycles when
 * lifting is on, or as triangles in a flat list.
 */
#include "separation/OddCyclesSeparator.h"
#include "tests/support/Sandbox.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// The first list says where the arcs of each node begin in the other two, so node 0 owns the arcs
// 0 to 2 and node 4 has none.
TEST(ShortestPath, FindsPathsBelowTheBoundAndKeepsTheFirstOfEqualOnes) {
  // 0 -> 1 -> 3 and 0 -> 2 -> 3 are equally long, 0 -> 3 is longer, and 4 lies beyond the bound.
  ShortestPathCalculator paths({0, 3, 4, 5, 6, 6}, {3, 1, 2, 3, 3, 4},
                               {0.4, 0.25, 0.125, 0.125, 0.25, 0.25}, 0.5, 1e-7);
  std::vector<int> predNode(5, -1);
  EXPECT_EQ(paths.calculateShortestPath(0, 3, predNode), 0.375);
  // Node 2, at 0.125, comes before node 1, at 0.25, so 3 keeps 2 as its predecessor when 1 offers
  // the same length 0.375.
  EXPECT_THAT(predNode, ElementsAre(-1, 0, 0, 2, -1));
  // The bound itself stands for "not found": the way to 4 would take 0.375 + 0.25 = 0.625.
  EXPECT_EQ(paths.calculateShortestPath(0, 4, predNode), 0.5);
  EXPECT_EQ(paths.calculateShortestPath(3, 0, predNode), 0.5);
  EXPECT_EQ(paths.calculateShortestPath(4, 4, predNode), 0);
}

class OddCycles : public Sandbox {
 protected:
  // The returned reference holds until the next call, which replaces the separator.
  const OddCyclesSeparator& separate(const std::vector<double>& x, bool lifting = false) {
    separator_.emplace(solutionAt(x), master->graph(), lifting).separate();
    return *separator_;
  }

 private:
  std::optional<OddCyclesSeparator> separator_;
};

TEST_F(OddCycles, ACycleBecomesOneRowIfItIsViolatedEnough) {
  setUpMaster(TestGraph::cycle(5), "MinimumViolationOfOddCycle 0.25");
  // The values add up to 2.24, which exceeds 2 by less than the 0.25 asked for. The next point
  // exceeds it by exactly 0.25.
  separate({0.5, 0.5, 0.5, 0.5, 0.24});
  EXPECT_EQ(newLogText(), "");
  separate({0.5, 0.5, 0.5, 0.5, 0.25});
  EXPECT_EQ(newLogText(), "  1 x_0  1 x_1  1 x_2  1 x_3  1 x_4  <  2\n");
}

TEST_F(OddCycles, AWalkFromOutsideYieldsTheCycleAlone) {
  TestGraph lollipop = TestGraph::cycle(5) + TestGraph::path(2);
  lollipop.edges.emplace_back(4, 5);
  setUpMaster(lollipop);
  const OddCyclesSeparator& separator = separate(std::vector(7, 0.5), true);
  EXPECT_EQ(newLogText(), "");
  // Several starting vertices lead to the same cycle, so duplicates are expected here.
  ASSERT_GE(separator.getNumberOfOddCycles(), 2);
  for (int i = 0; i < separator.getNumberOfOddCycles(); ++i) {
    EXPECT_THAT(separator.getOddCycle(i), UnorderedElementsAre(0, 1, 2, 3, 4));
  }
}

TEST_F(OddCycles, TrianglesAreKeptForTheCaller) {
  // From 0 and 4, the shortest odd walk is the 5-cycle, which the chord cuts down to the triangle.
  TestGraph house = TestGraph::cycle(5);
  house.edges.emplace_back(1, 3);
  setUpMaster(house);
  const OddCyclesSeparator& separator = separate(std::vector(5, 0.5));
  EXPECT_EQ(newLogText(), "");
  // The list holds three entries per triangle, so 6 means at least two of them.
  ASSERT_GE(separator.getSizeOfClique(), 6);
  for (int i = 0; i < separator.getSizeOfClique(); i += 3) {
    EXPECT_THAT((std::array{separator.getCliqueElement(i), separator.getCliqueElement(i + 1),
                            separator.getCliqueElement(i + 2)}),
                UnorderedElementsAre(1, 2, 3));
  }
}

}  // namespace

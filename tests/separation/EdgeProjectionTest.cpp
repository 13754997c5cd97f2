/*
 * Checks that inequalities found on a graph shrunk by edge projections come back lifted to the
 * original vertices. separate() works on a fractional point, while computeLargeInequality() writes
 * the shrunken graph to the file `small` and gets its inequality from a nested solver run. In both
 * cases getLHS() gives vertex lists, or nothing if none was found, and getRHS() gives one bound
 * per list.
 */
#include "core/ProcessConstants.h"
#include "separation/EdgeProjection.h"
#include "tests/support/Sandbox.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Projection : public Sandbox {
 protected:
  EdgeProjection& on(const TestGraph& graph, const std::string& overrides = "") {
    setUpMaster(graph, overrides);
    return projection_.emplace(master->graph(), noTimeLimit);
  }

 private:
  std::optional<EdgeProjection> projection_;
};

TEST_F(Projection, LiftsATriangleBackToItsOddCycle) {
  // The clique at 0 keeps the reduced graph large enough to be searched.
  EdgeProjection& projection = on(TestGraph::cycle(7) + TestGraph::complete(4));
  std::vector<double> x(11);
  std::fill_n(x.begin(), 7, 0.5);
  projection.separate(x);
  ASSERT_TRUE(projection.getLHS());
  // At 0.5 the seven vertices add up to 3.5, above the 3 that a stable set can take from the
  // cycle.
  EXPECT_THAT(*projection.getLHS(), ElementsAre(ElementsAre(0, 1, 2, 3, 4, 5, 6)));
  EXPECT_THAT(projection.getRHS(), ElementsAre(3));

  // With 0.63 in all nothing is violated, and the results of the first pass must be gone.
  std::fill_n(x.begin(), 7, 0.09);
  projection.separate(x);
  EXPECT_FALSE(projection.getLHS());
  EXPECT_THAT(projection.getRHS(), IsEmpty());
}

TEST_F(Projection, TheFalseEdgeSeedsTheFirstClique) {
  // There is one attempt, and a random edge would all but surely lie in the large clique.
  processConstants.MAX_ITER_SEP = 1;
  // The clique has 435 edges and the cycle 5, so a random pick would hit the cycle about once in
  // 88 times.
  EdgeProjection& projection = on(TestGraph::cycle(5) + TestGraph::complete(30));
  std::vector<double> x(35);
  std::fill_n(x.begin(), 5, 0.5);
  projection.separate(x);
  ASSERT_TRUE(projection.getLHS());
  EXPECT_THAT(*projection.getLHS(), ElementsAre(ElementsAre(0, 1, 2, 3, 4)));
}

TEST_F(Projection, APassLeavesTheWorkingGraphAsItFoundIt) {
  for (unsigned seed = 0; seed < 20; ++seed) {
    std::mt19937 generator(seed);
    EdgeProjection& projection = on(TestGraph::random(100, 0.02 + seed * 0.04, generator));
    const std::string before = printedBy([&] { projection.printRoot(); });
    projection.separate(std::vector(100, 0.1));
    ASSERT_EQ(printedBy([&] { projection.printRoot(); }), before) << "seed " << seed;
  }
}

TEST_F(Projection, TheLargeInequalityComesFromANestedRun) {
  // Projections shorten the cycle by two, down to 45 vertices.
  EdgeProjection& projection = on(TestGraph::cycle(101));
  projection.computeLargeInequality(std::vector(101, 0.5), *master);
  ASSERT_TRUE(projection.getLHS());
  EXPECT_THAT(*projection.getLHS(), ElementsAre(testing::SizeIs(101)));
  // Going from 101 to 45 vertices takes 28 projections. Each gives back 1, on top of the 22 that a
  // stable set can take from a cycle of 45.
  EXPECT_THAT(projection.getRHS(), ElementsAre(50));
  EXPECT_THAT(
      read("small"),
      testing::StartsWith("NNODES : 45\nNEDGES : 45\nWEIGHTS : NO\n\nEDGE_SECTION :\n0 1\n"));
  EXPECT_THAT(read("smallIneq.txt"), testing::StartsWith("* Clique covering:\n"));
}

TEST_F(Projection, TheNestedRunCountsItsFixedVerticesOnce) {
  struct Case {
    TestGraph graph;
    int rhs;
  };
  // The first edge, which is alone in having a weight, is projected. Preprocessing then removes
  // nothing that is there, some of it, or all.
  const Case cases[] = {{TestGraph::path(2) + TestGraph{98}, 0},
                        {TestGraph::path(2) + TestGraph::path(9) + TestGraph::cycle(13), 11},
                        {TestGraph::path(2) + TestGraph::path(21), 11}};
  // The bound of 11 is 5 for the path of 9 plus 6 for the cycle of 13, or 11 for the path of 21.
  // Counting the 5 twice would give 16.
  for (const auto& [small, rhs] : cases) {
    EdgeProjection& projection = on(small + TestGraph{100});
    std::vector<double> x(small.n + 100);
    x[0] = 1;
    projection.computeLargeInequality(x, *master);
    EXPECT_THAT(projection.getRHS(), ElementsAre(rhs));
  }
}

TEST_F(Projection, TheLargeInequalityNeedsAWrittenFileAndAnOptimalRun) {
  EdgeProjection& projection = on(TestGraph::cycle(101), "MaxCpuTime 0");
  projection.computeLargeInequality(std::vector(101, 0.09), *master);
  EXPECT_FALSE(projection.getLHS());
  EXPECT_FALSE(std::filesystem::exists("small"));

  // At 0.5 the nested run does take place, but with no time allowed it cannot end optimal, which
  // is fatal.
  const auto compute = [&] {
    EdgeProjection(master->graph(), noTimeLimit)
        .computeLargeInequality(std::vector(101, 0.5), *master);
  };
  EXPECT_THAT(compute, testing::ThrowsMessage<FatalError>(testing::StrEq("")));
  // The old file has to go first, as a symlink cannot be created over it. Writes to /dev/full then
  // fail for lack of space.
  std::filesystem::remove("small");
  std::filesystem::create_symlink("/dev/full", "small");
  EXPECT_THAT(compute, failsWith("file small could not be written"));
}

TEST_F(Projection, TheCentreOfABullOrADiamondIsNotStronglyProjectable) {
  // The centre is edge 0-1 in both graphs: the bull's horns 3 and 4 hang on its ends, and in the
  // diamond it lies in two triangles.
  const TestGraph bull = {5, {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 4}}};
  EXPECT_THAT(on(bull).checkStrongProjectability(),
              ElementsAre(Edge{2, 0}, Edge{2, 1}, Edge{3, 0}, Edge{4, 1}));
  const TestGraph diamond = {5, {{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}}};
  EXPECT_THAT(on(diamond).checkStrongProjectability(), Not(testing::Contains(Edge{1, 0})));
}

TEST_F(Projection, CleaningUpKeepsSomeOfManyInequalities) {
  std::mt19937 generator(1);
  EdgeProjection& projection = on(TestGraph::random(100, 0.5, generator));
  projection.separate(std::vector(100, 0.5));
  const EdgeProjection::NodeLists all = *projection.getLHS();
  ASSERT_GT(all.size(), 50u);
  projection.cleanUpInequalities();
  // Ten stay, and one in eleven of the rest, rounded down: 65 would become 10 + 55 / 11 = 15.
  EXPECT_THAT(*projection.getLHS(),
              AllOf(testing::SizeIs(10 + (all.size() - 10) / 11), testing::IsSubsetOf(all)));
  EXPECT_EQ(projection.getRHS().size(), projection.getLHS()->size());
}

}  // namespace

/*
 * Checks the local cut separator in two ways. Whole runs are judged by the row they log for a
 * point on a small graph. The static helpers are called directly: roundedCut() turns real duals
 * into integer coefficients or gives nothing, and calculateGCD() finds a common divisor of
 * floating-point values.
 */
#include "separation/LocalCutSeparator.h"
#include "tests/support/Sandbox.h"

namespace {

constexpr double EPS = 1e-7;

class LocalCut : public Sandbox {
 protected:
  std::string rowFor(const TestGraph& graph, const std::vector<double>& x) {
    setUpMaster(graph);
    LocalCutSeparator(solutionAt(x), master->graph()).separate();
    return newLogText();
  }
};

TEST_F(LocalCut, FindsTheFacetThatSeparates) {
  TestGraph wheel = TestGraph::cycle(5) + TestGraph{1};
  for (int v = 0; v < 5; ++v) wheel.edges.emplace_back(v, 5);
  // The rim adds up to 1.8, which its own bound of 2 allows; with the hub counted twice the sum is
  // 2.3. At 0.4 without the hub it is exactly 2, so no row appears.
  EXPECT_EQ(rowFor(wheel, {0.36, 0.36, 0.36, 0.36, 0.36, 0.25}),
            "  1 x_0  1 x_1  1 x_2  1 x_3  1 x_4  2 x_5  <  2\n");
  EXPECT_EQ(rowFor(wheel, {0, 0, 0.5, 0.5, 0, 0.5}), "  1 x_2  1 x_3  1 x_5  <  1\n");
  EXPECT_EQ(rowFor(wheel, {0.4, 0.4, 0.4, 0.4, 0.4, 0}), "");
  EXPECT_EQ(rowFor(wheel, {0.5, 0, 0, 0, 0, 0}), "");
}

TEST_F(LocalCut, TriesNewSeedsWhileEnoughVerticesAreLeft) {
  // The seeds are the vertices of smallest value: first a lone one, then one of a lone edge.
  const TestGraph graph = TestGraph::complete(5) + TestGraph::path(2) + TestGraph{1};
  EXPECT_EQ(rowFor(graph, {0.3, 0.3, 0.3, 0.3, 0.3, 0.2, 0.2, 0.1}),
            "  1 x_0  1 x_1  1 x_2  1 x_3  1 x_4  <  1\n");
  // Three clique vertices still add up to 1.5, but they are too few to go on with once the other
  // seeds are used up.
  EXPECT_EQ(rowFor(graph, {0.5, 0.5, 0.5, 0, 0, 0.2, 0.2, 0.1}), "");
}

TEST(LocalCutRounding, DropsARowThatIsInvalidOrTooLarge) {
  const std::vector<LocalCutSeparator::StableSet> ofTriangle = {4, 2, 1, 0};
  const auto round = [&](const std::vector<double>& duals) {
    return LocalCutSeparator::roundedCut(duals, {0.25, 0.25, 0.25}, ofTriangle, EPS);
  };
  const auto exact = round({4, 4, 4});
  ASSERT_TRUE(exact);
  EXPECT_EQ(exact->coefficients, std::vector({1, 1, 1}));
  EXPECT_EQ(exact->rhs, 1);
  EXPECT_FALSE(round({4, 4, 8}));
  // 4e7 / 2e-7 = 2e14 would not fit an int coefficient.
  EXPECT_FALSE(round({2e-7, 4e7, 4e7}));
  EXPECT_THAT([&] { round({0, 1e-8, 1e8}); }, failsWith("All dual variables are zero."));
}

TEST(LocalCutRounding, TheDivisorIsThatOfRepeatedSubtraction) {
  std::mt19937 generator(1);
  for (int i = 0; i < 1000; ++i) {
    // Noise below 1e-10 grows at most about 60-fold through the subtractions and so stays well
    // under EPS.
    const double unit = 11.0 / 7, noise = uniform(-9, 9, generator) * 1e-11;
    double a = unit * uniform(1, 60, generator) + noise, b = unit * uniform(1, 60, generator);
    const double gcd = LocalCutSeparator::calculateGCD(a, -b, EPS);
    while (a > b + EPS || a < b - EPS) b < a ? a -= b : b -= a;
    ASSERT_NEAR(gcd, a, 1e-11);
  }
  // Subtraction would take 1e14 steps.
  EXPECT_LT(LocalCutSeparator::calculateGCD(9e7, 3e-7, EPS), 4e-7);
}

}  // namespace

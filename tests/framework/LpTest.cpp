/*
 * Solves tiny linear programs whose optima can be worked out by hand, then checks the arithmetic
 * on dual multipliers. The ring of five is the shared model for the second part. DualBound turns
 * multipliers into an upper bound on its value, repairDuals improves them, and provesInfeasibility
 * gets one more row that contradicts the ring.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/DualBound.h"
#include "framework/DualRepair.h"
#include "framework/Lp.h"

namespace {

TEST(StandAloneLp, DualsAreTheRatesOfTheValueAtAnyScale) {
  for (double scale : {1e-14, 1.0, 1e25}) {
    ABA_CPLEXIF lp;
    // x_0 takes its bound of 1 and leaves 0.5 for x_1, so extra right-hand side earns x_1's rate
    // of 2.
    lp.initialize(ABA_OPTSENSE::Max, {3 * scale, 2 * scale}, {0, 0}, {1, 1},
                  {ABA_ROW({0, 1}, {1, 1}, ABA_CSENSE::Less, 1.5), ABA_ROW()});
    ASSERT_EQ(lp.optimize(ABA_LP::Primal), ABA_LP::Optimal);
    EXPECT_DOUBLE_EQ(lp.value(), 4 * scale);
    EXPECT_DOUBLE_EQ(lp.xVal(1), 0.5);
    EXPECT_DOUBLE_EQ(lp.yVal(0), 2 * scale);

    lp.initialize(ABA_OPTSENSE::Min, {scale, scale}, {0, 0}, {9, 9},
                  {ABA_ROW({0, 1}, {0.25, -1}, ABA_CSENSE::Equal, 1)});
    ASSERT_EQ(lp.optimize(ABA_LP::Primal), ABA_LP::Optimal);
    EXPECT_DOUBLE_EQ(lp.yVal(0), 4 * scale);
  }
}

TEST(StandAloneLp, NeedsNeitherRowsNorColumns) {
  ABA_CPLEXIF lp;
  lp.initialize(ABA_OPTSENSE::Max, {2, -1}, {0, 0}, {1, 1}, {});
  ASSERT_EQ(lp.optimize(ABA_LP::Primal), ABA_LP::Optimal);
  EXPECT_EQ(lp.value(), 2);
  lp.initialize(ABA_OPTSENSE::Max, {}, {}, {}, {});
  ASSERT_EQ(lp.optimize(ABA_LP::Dual), ABA_LP::Optimal);
  EXPECT_EQ(lp.value(), 0);
}

/// At most one of each two neighbours on a ring of five: the optimum is 2.5.
LpModel ring() {
  LpModel model;
  model.objective.assign(5, 1);
  for (int j = 0; j < 5; ++j) {
    model.addRow(std::vector<LpModel::Entry>{{j, 1}, {(j + 1) % 5, 1}}, ABA_CSENSE::Less, 1);
  }
  return model;
}

TEST(StandAloneLp, StopsWhenTheTimeIsUp) {
  ABA_LP lp([] { return false; });
  lp.initialize(ring());
  EXPECT_EQ(lp.optimize(ABA_LP::Dual), ABA_LP::TimeLimit);
}

TEST(DualBound, HoldsForAnyMultipliers) {
  const LpModel model = ring();
  const auto bound = [&](std::vector<double> y) {
    return DualBound(model, model.objective, 10, y);
  };
  EXPECT_NEAR(bound({0.5, 0.5, 0.5, 0.5, 0.5}).value(), 12.5, 1e-12);
  // Multipliers that are negative or not finite count as 0, which leaves 10 plus 1 for each of the
  // five columns.
  EXPECT_NEAR(bound({-7, NAN, INFINITY, 0, 0}).value(), 15, 1e-12);

  // The multipliers add 4 to the 10 and leave reduced costs of -2, -2, 0, 0 and 1, of which the
  // positive one is added: 15. Forcing column 0 to one costs 2, and forcing column 4 to zero takes
  // away 1.
  const DualBound uneven = bound({3, 0, 1, 0, 0});
  EXPECT_NEAR(uneven.value(), 15, 1e-12);
  EXPECT_NEAR(uneven.valueWithColumnAtOne(0), 13, 1e-12);
  EXPECT_NEAR(uneven.valueWithColumnAtZero(4), 14, 1e-12);
}

TEST(DualBound, AcceptsOnlyATrueProofOfInfeasibility) {
  LpModel model = ring();
  model.addRow(std::vector<LpModel::Entry>{{0, -1}, {1, -1}}, ABA_CSENSE::Less, -2);
  // Rows 0 and 5 add up to 0 <= -1. Rows 1 and 5 give x_2 - x_0 <= -1, which x_0 = 1 satisfies.
  EXPECT_TRUE(provesInfeasibility(model, {-1, 0, 0, 0, 0, -1}));
  EXPECT_FALSE(provesInfeasibility(model, {0, 1, 0, 0, 0, 1}));
  EXPECT_FALSE(provesInfeasibility(model, {}));
}

TEST(DualRepair, BringsPoorMultipliersCloseToTheOptimum) {
  const LpModel model = ring();
  std::vector<double> x(5), y = {3, 0, 0, 0, 0};
  repairDuals(model, 2.55, x, y);
  EXPECT_LT(DualBound(model, model.objective, 0, y).value(), 2.55);
}

}  // namespace

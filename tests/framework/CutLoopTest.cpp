/*
 * Feeds a loop at the root a bound that falls by a fixed amount each round, and counts the rounds
 * granted before the first refusal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/CutLoop.h"

namespace {

constexpr int MANY = 100;

/// The rounds, up to MANY, that the root grants while `feasible` keeps finding rows.
int roundsGranted(double bound, double fallPerRound, double cutoff) {
  CutLoop::TreeEffort effort;
  CutLoop loop(true, {}, effort);
  int rounds = 0;
  for (; rounds < MANY; ++rounds) {
    loop.record(bound - rounds * fallPerRound, cutoff);
    if (!loop.startRound(true, cutoff)) break;
  }
  return rounds;
}

TEST(CutLoop, GoesOnWhileTheBoundFallsWhateverConstantItHolds) {
  for (double constant : {0.0, 1e12, -1e12}) {
    SCOPED_TRACE(constant);
    // Near 1e12 doubles lie about 0.0001 apart, so a fall of 0.01 still shows, while one of 1e-10
    // vanishes.
    EXPECT_EQ(roundsGranted(constant + 100, 0.01, constant + 50), MANY);
    EXPECT_LT(roundsGranted(constant + 100, 1e-10, constant + 50), MANY);
    EXPECT_LT(roundsGranted(constant + 100, 0, constant + 50), MANY);
  }
  EXPECT_EQ(roundsGranted(100, 0.01, -INFINITY), MANY);
}

}  // namespace

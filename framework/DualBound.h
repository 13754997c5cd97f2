#pragma once

// Bounds that need no trust in the LP solver. For any multipliers y >= 0 and any x in [0, 1] with
// Ax <= b, the value cx is at most yb plus the sum of the positive reduced costs c - yA. The
// multipliers may be inexact, stale or plain wrong: that only makes the bound weak.

#include <span>
#include <vector>

#include "framework/LpModel.h"

/// The bound for a maximisation over less-or-equal rows and columns in [0, 1].
class DualBound {
 public:
  DualBound() = default;

  /// Bounds `constant` plus `objective` times x over the rows of `model`. Negative and non-finite
  /// multipliers count as 0.
  DualBound(const LpModel& model, std::span<const double> objective, long double constant,
            std::span<const double> multipliers);

  /// Rounding errors are included.
  double value() const { return static_cast<double>(value_); }

  /// The bound for the points that have this column at 1, or at 0.
  double valueWithColumnAtOne(int column) const;
  double valueWithColumnAtZero(int column) const;

 private:
  long double value_ = 0;
  std::vector<long double> reducedCost_;
};

/// Whether `ray` or its negative proves that no x in [0, 1] satisfies the rows of `model`.
bool provesInfeasibility(const LpModel& model, std::vector<double> ray);

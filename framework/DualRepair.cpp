#include "framework/DualRepair.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// The strength of the pull, as a share of the mean objective coefficient.
constexpr double PULL = 0.8;

constexpr int MAX_SWEEPS = 100;

// Every so many sweeps, the progress since the last look must promise to reach the target within
// PATIENCE more such stretches.
constexpr int SWEEPS_PER_LOOK = 10;
constexpr double PATIENCE = 1.5;

// Most rows have no multiplier and much slack. They are visited only every so many sweeps.
constexpr int SWEEPS_PER_FULL_SWEEP = 5;
constexpr double MUCH_SLACK = 0.1;

double clampToUnit(double value) { return std::min(std::max(value, 0.0), 1.0); }

/// Works in units of the pull.
class Sweeper {
 public:
  Sweeper(const LpModel& model, double pull, std::vector<double>& x, const std::vector<double>& y)
      : model_(model), x_(x), pulled_(model.nCol()), y_(model.nRow()), step_(model.nRow()) {
    for (int j = 0; j < model.nCol(); ++j) pulled_[j] = x[j] + model.objective[j] / pull;
    for (int i = 0; i < model.nRow(); ++i) {
      y_[i] = std::max(y[i], 0.0) / pull;
      double squares = 0;
      for (const auto [column, coeff] : model.row(i)) {
        pulled_[column] -= coeff * y_[i];
        squares += coeff * coeff;
      }
      step_[i] = 1 / squares;
    }
  }

  /// Returns the bound of the multipliers afterwards.
  double sweep(bool allRows) {
    if (allRows) {
      live_.resize(model_.nRow());
      std::iota(live_.begin(), live_.end(), 0);
    }
    const double ofRows = stepThroughRows();
    return ofRows + moveOn();
  }

  const std::vector<double>& multipliers() const { return y_; }

 private:
  /// Raises the multipliers of the violated rows and lowers those of the slack ones.
  double stepThroughRows() {
    double bound = 0;
    std::size_t kept = 0;
    for (int i : live_) {
      double excess = -model_.rhs[i];
      for (const auto [j, coeff] : model_.row(i)) excess += coeff * clampToUnit(pulled_[j]);
      const double change = std::max(excess * step_[i], -y_[i]);
      if (change != 0) {
        for (const auto [j, coeff] : model_.row(i)) pulled_[j] -= coeff * change;
      }
      y_[i] += change;
      bound += y_[i] * model_.rhs[i];
      live_[kept] = i;
      kept += y_[i] > 0 || excess > -MUCH_SLACK;
    }
    live_.resize(kept);
    return bound;
  }

  /// Moves x to where the pull and the reduced costs balance.
  double moveOn() {
    double bound = 0;
    for (int j = 0; j < model_.nCol(); ++j) {
      const double reducedCost = pulled_[j] - x_[j];
      bound += std::max(reducedCost, 0.0);
      x_[j] = clampToUnit(pulled_[j]);
      pulled_[j] = x_[j] + reducedCost;
    }
    return bound;
  }

  const LpModel& model_;
  std::vector<double>& x_;
  std::vector<double> pulled_;  // x plus the reduced costs
  std::vector<double> y_;
  std::vector<double> step_;
  std::vector<int> live_;
};

}  // namespace

void repairDuals(const LpModel& model, double target, std::vector<double>& x,
                 std::vector<double>& y) {
  double pull = 0;
  for (double coefficient : model.objective) pull += PULL * std::abs(coefficient) / model.nCol();
  if (pull == 0) return;

  Sweeper sweeper(model, pull, x, y);
  double best = std::numeric_limits<double>::infinity(), atLastLook = best;
  for (int sweep = 1; sweep <= MAX_SWEEPS && best >= target; ++sweep) {
    const double bound = pull * sweeper.sweep(sweep % SWEEPS_PER_FULL_SWEEP == 1);
    if (bound < best) {
      best = bound;
      std::ranges::transform(sweeper.multipliers(), y.begin(), [&](double u) { return u * pull; });
    }
    if (sweep % SWEEPS_PER_LOOK != 0) continue;
    if (PATIENCE * (atLastLook - best) < best - target) return;
    atLastLook = best;
  }
}

#include "framework/DualBound.h"

#include <algorithm>
#include <cmath>
#include <limits>

DualBound::DualBound(const LpModel& model, std::span<const double> objective, long double constant,
                     std::span<const double> multipliers)
    : value_(constant), reducedCost_(objective.begin(), objective.end()) {
  long double magnitude = std::abs(constant);
  for (int i = 0; i < model.nRow(); ++i) {
    if (multipliers[i] <= 0 || !std::isfinite(multipliers[i])) continue;
    const long double y = multipliers[i];
    double norm = std::abs(model.rhs[i]);
    for (const auto [column, coeff] : model.row(i)) {
      reducedCost_[column] -= y * coeff;
      norm += std::abs(coeff);
    }
    value_ += y * model.rhs[i];
    magnitude += y * norm;
  }
  for (int j = 0; j < model.nCol(); ++j) {
    value_ += std::max(reducedCost_[j], 0.0L);
    // A negative coefficient only matters where the rows outweigh it, and they are counted.
    magnitude += std::max(objective[j], 0.0);
  }
  // No term has been through more roundings than there are rows and columns, and a few.
  const int roundings = model.nRow() + model.nCol() + 4;
  value_ += magnitude * roundings * std::numeric_limits<long double>::epsilon();
}

double DualBound::valueWithColumnAtOne(int column) const {
  return static_cast<double>(value_ + std::min(reducedCost_[column], 0.0L));
}

double DualBound::valueWithColumnAtZero(int column) const {
  return static_cast<double>(value_ - std::max(reducedCost_[column], 0.0L));
}

bool provesInfeasibility(const LpModel& model, std::vector<double> ray) {
  if (std::ssize(ray) != model.nRow()) return false;
  // Every point would have the value 0.
  const std::vector<double> noObjective(model.nCol());
  if (DualBound(model, noObjective, 0, ray).value() < 0) return true;
  for (double& multiplier : ray) multiplier = -multiplier;
  return DualBound(model, noObjective, 0, ray).value() < 0;
}

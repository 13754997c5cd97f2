#include "framework/FreeModel.h"

#include <algorithm>
#include <limits>

namespace {

// The model has no coefficient below minus this multiple of the largest one. Next to a huge
// penalty, Clp would take the coefficients that decide the optimum for zeros.
constexpr double MAX_PENALTY_RATIO = 2;

// What columnOfVariable_ holds for a variable that is not free.
constexpr int AT_ZERO = -1;
constexpr int AT_ONE = -2;

}  // namespace

FreeModel::FreeModel(const ABA_ACTIVE& variables)
    : columnOfVariable_(variables.size()), scratch_(variables.size()) {
  double largest = 0;
  for (const auto& variable : variables) {
    objective_.push_back(variable->obj());
    largest = std::max(largest, variable->obj());
  }
  leastCoefficientShown_ =
      largest > 0 ? -MAX_PENALTY_RATIO * largest : std::numeric_limits<double>::lowest();
}

void FreeModel::reset(std::span<const ABA_FSVARSTAT> status) {
  model_.clear();
  variableOfColumn_.clear();
  freeObjective_.clear();
  valueOfOnes_ = 0;
  for (int j = 0; j < std::ssize(status); ++j) {
    if (status[j].free()) {
      columnOfVariable_[j] = nCol();
      variableOfColumn_.push_back(j);
      freeObjective_.push_back(objective_[j]);
      model_.objective.push_back(std::max(objective_[j], leastCoefficientShown_));
    } else if (status[j].atUpperBound()) {
      columnOfVariable_[j] = AT_ONE;
      valueOfOnes_ += objective_[j];
    } else {
      columnOfVariable_[j] = AT_ZERO;
    }
  }
  model_.lowerBound.assign(nCol(), 0);
  model_.upperBound.assign(nCol(), 1);
}

/// Whole coefficients make the sums exact.
FreeModel::RowState FreeModel::addRow(const ABA_ROW& row) {
  double rhs = row.rhs();
  std::size_t nFree = 0;
  for (int i = 0; i < row.nnz(); ++i) {
    const int column = columnOfVariable_[row.support(i)];
    if (column == AT_ONE) rhs -= row.coeff(i);
    // Written in any case and kept if free, since no processor could predict that branch.
    scratch_[nFree] = {column, row.coeff(i)};
    nFree += column >= 0;
  }
  const std::span<const LpModel::Entry> entries(scratch_.data(), nFree);

  double least = 0, most = 0;
  for (const LpModel::Entry& entry : entries) {
    least += std::min(entry.coeff, 0.0);
    most += std::max(entry.coeff, 0.0);
  }
  if (rhs < least) return RowState::Unsatisfiable;
  if (rhs >= most) return RowState::Redundant;
  model_.addRow(entries, ABA_CSENSE::Less, rhs);
  return RowState::Binding;
}

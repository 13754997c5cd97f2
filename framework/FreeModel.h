#pragma once

#include <span>
#include <vector>

#include "framework/DualBound.h"
#include "framework/LpModel.h"
#include "framework/Row.h"
#include "framework/Variable.h"

/// A subproblem's LP with all left out that is decided: it has the free variables for columns, and
/// only the rows that these can still violate. Deep in the tree that is a small part of the whole.
class FreeModel {
 public:
  enum class RowState { Binding, Redundant, Unsatisfiable };

  explicit FreeModel(const ABA_ACTIVE& variables);

  /// Starts anew, without rows.
  void reset(std::span<const ABA_FSVARSTAT> status);

  /// Appends what is left of a less-or-equal row, if that is binding.
  RowState addRow(const ABA_ROW& row);

  /// Its objective leaves out valueOfOnes(), and understates huge penalties.
  const LpModel& model() const { return model_; }
  int nCol() const { return model_.nCol(); }
  int variableOf(int column) const { return variableOfColumn_[column]; }
  double valueOfOnes() const { return static_cast<double>(valueOfOnes_); }

  /// The bound on the true objective, the variables at 1 included.
  DualBound boundBy(std::span<const double> multipliers) const {
    return {model_, freeObjective_, valueOfOnes_, multipliers};
  }

 private:
  std::vector<double> objective_;
  double leastCoefficientShown_;

  LpModel model_;
  std::vector<int> variableOfColumn_;
  std::vector<int> columnOfVariable_;
  std::vector<double> freeObjective_;
  long double valueOfOnes_ = 0;
  std::vector<LpModel::Entry> scratch_;
};

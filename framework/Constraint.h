#pragma once

#include <memory>
#include <optional>
#include <span>

#include "framework/Containers.h"
#include "framework/Row.h"
#include "framework/Variable.h"

/// An immutable less-or-equal row with whole coefficients, valid in the whole tree.
class ABA_CONSTRAINT {
 public:
  /// A dynamic row may leave the LP once it is slack, so `feasible` must not rely on it.
  ABA_CONSTRAINT(double rhs, bool dynamic) : rhs_(rhs), dynamic_(dynamic) {}
  virtual ~ABA_CONSTRAINT() = default;

  /// Equal rows have equal keys.
  virtual unsigned hashKey() const = 0;
  virtual const char* name() const = 0;
  /// Whether a pool that holds this row has no use for `cv`, a row of the same class.
  virtual bool equal(const ABA_CONSTRAINT& cv) const = 0;
  virtual double coeff(const ABA_VARIABLE& var) const = 0;
  /// Appends the entries to `row`, sets its sense and right-hand side, and returns its length.
  virtual int genRow(ABA_ROW& row) const = 0;

  double rhs() const { return rhs_; }
  bool dynamic() const { return dynamic_; }

  /// What genRow() gives, generated once.
  const ABA_ROW& row() const {
    if (!row_) genRow(row_.emplace());
    return *row_;
  }

  /// The right-hand side less the left-hand side at `x`.
  double slack(std::span<const double> x) const {
    const ABA_ROW& entries = row();
    double result = rhs_;
    for (int i = 0; i < entries.nnz(); ++i) result -= entries.coeff(i) * x[entries.support(i)];
    return result;
  }

 private:
  friend class ABA_LPSUB;
  friend class ABA_NONDUPLPOOL;

  double rhs_;
  bool dynamic_;
  bool active_ = false;  // in the current LP, or queued for it
  long lastUsed_ = 0;    // the last LP that had the row, by number
  mutable std::optional<ABA_ROW> row_;
};

/// Rows that their producer has not handed over yet.
using NewConstraints = ABA_BUFFER<std::unique_ptr<ABA_CONSTRAINT>>;

/// Pools, LPs and open subproblems share their rows, so none of them can take one from another.
using SharedConstraint = std::shared_ptr<ABA_CONSTRAINT>;

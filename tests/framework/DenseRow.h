/*
 * Gives the framework's tests a constraint held as one integer per column, position j being column
 * j, with a hash that is just the parity of the right-hand side.
 */
#pragma once

#include <vector>

#include "framework/Constraint.h"

/// A row for the tests of the layer, which knows nothing of graphs.
class DenseRow : public ABA_CONSTRAINT {
 public:
  DenseRow(std::vector<int> coefficients, int rhs, bool dynamic = true)
      : ABA_CONSTRAINT(rhs, dynamic), coefficients_(std::move(coefficients)) {}

  // Keys collide on purpose.
  unsigned hashKey() const override { return static_cast<int>(rhs()) & 1; }
  const char* name() const override { return "DenseRow"; }
  bool equal(const ABA_CONSTRAINT& cv) const override {
    // The cast needs the other constraint to be a DenseRow too. Vectors of different length
    // differ, even if only by trailing zeros.
    return cv.rhs() == rhs() && static_cast<const DenseRow&>(cv).coefficients_ == coefficients_;
  }
  double coeff(const ABA_VARIABLE&) const override { return 0; }
  int genRow(ABA_ROW& row) const override {
    for (int j = 0; j < std::ssize(coefficients_); ++j) {
      if (coefficients_[j] != 0) row.insert(j, coefficients_[j]);
    }
    row.rhs(rhs());
    return row.nnz();
  }

 private:
  std::vector<int> coefficients_;
};

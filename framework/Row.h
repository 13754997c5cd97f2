#pragma once

#include <utility>

#include "framework/Containers.h"

struct ABA_CSENSE {
  enum SENSE { Less, Equal };
};

/// A sparse row: column indices with their coefficients, a sense and a right-hand side.
class ABA_ROW {
 public:
  ABA_ROW() = default;
  ABA_ROW(ABA_ARRAY<int> support, ABA_ARRAY<double> coeff, ABA_CSENSE::SENSE sense, double rhs)
      : support_(std::move(support)), coeff_(std::move(coeff)), sense_(sense), rhs_(rhs) {}

  int nnz() const { return static_cast<int>(support_.size()); }
  int support(int i) const { return support_[i]; }
  double coeff(int i) const { return coeff_[i]; }

  ABA_CSENSE::SENSE sense() const { return sense_; }
  void sense(ABA_CSENSE::SENSE newSense) { sense_ = newSense; }
  double rhs() const { return rhs_; }
  void rhs(double newRhs) { rhs_ = newRhs; }

  /// Appends an entry for a column that the row does not have yet.
  void insert(int column, double coefficient) {
    support_.push_back(column);
    coeff_.push_back(coefficient);
  }

  /// Makes room for `size` entries.
  void realloc(int size) {
    support_.reserve(size);
    coeff_.reserve(size);
  }

  void clear() {
    support_.clear();
    coeff_.clear();
  }

 private:
  ABA_ARRAY<int> support_;
  ABA_ARRAY<double> coeff_;
  ABA_CSENSE::SENSE sense_ = ABA_CSENSE::Less;
  double rhs_ = 0;
};

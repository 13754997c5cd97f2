#pragma once

#include <span>
#include <vector>

#include "framework/Constraint.h"

/// A copy of the column values of one LP.
class ABA_LPSOLUTION {
 public:
  explicit ABA_LPSOLUTION(std::span<const double> values) : zVal_(values.begin(), values.end()) {}
  virtual ~ABA_LPSOLUTION() = default;

  std::span<const double> zVal() const { return zVal_; }
  int nVarCon() const { return static_cast<int>(zVal_.size()); }

 private:
  ABA_ARRAY<double> zVal_;
};

/// One run of one separation method, which collects at most `maxGen` different rows.
class ABA_SEPARATOR {
 public:
  explicit ABA_SEPARATOR(int maxGen) : maxGen_(maxGen) {}
  virtual ~ABA_SEPARATOR() = default;

  /// Fills the cut buffer.
  virtual void separate() = 0;

  NewConstraints& cutBuffer() { return cuts_; }

 protected:
  /// Files the row, unless the buffer is full or holds an equal one.
  void cutFound(std::unique_ptr<ABA_CONSTRAINT> cut) {
    if (std::ssize(cuts_) >= maxGen_) return;
    const unsigned key = cut->hashKey();
    for (std::size_t i = 0; i < cuts_.size(); ++i) {
      if (keys_[i] == key && cuts_[i]->equal(*cut)) return;
    }
    keys_.push_back(key);
    cuts_.push_back(std::move(cut));
  }

 private:
  int maxGen_;
  NewConstraints cuts_;
  std::vector<unsigned> keys_;
};

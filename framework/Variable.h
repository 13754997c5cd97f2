#pragma once

#include <cstdint>
#include <memory>

#include "framework/Containers.h"

/// Whether a variable is free, set (within a subtree) or fixed (for good), and to which bound.
class ABA_FSVARSTAT {
 public:
  enum STATUS : std::uint8_t {
    Free = 0,
    SetToLowerBound = 1,
    SetToUpperBound = 3,
    FixedToLowerBound = 4,
    FixedToUpperBound = 6
  };

  ABA_FSVARSTAT(STATUS status = Free) : status_(status) {}

  STATUS status() const { return status_; }
  bool free() const { return status_ == Free; }
  bool set() const { return status_ == SetToLowerBound || status_ == SetToUpperBound; }
  bool atUpperBound() const { return status_ == SetToUpperBound || status_ == FixedToUpperBound; }

  /// Whether the two hold the variable at different bounds.
  bool contradiction(ABA_FSVARSTAT other) const {
    return !free() && !other.free() && atUpperBound() != other.atUpperBound();
  }

 private:
  STATUS status_;
};

/// A 0/1 column.
class ABA_VARIABLE {
 public:
  explicit ABA_VARIABLE(double obj, ABA_FSVARSTAT globalStatus = {})
      : obj_(obj), fsVarStat_(globalStatus) {}
  virtual ~ABA_VARIABLE() = default;

  double obj() const { return obj_; }

  /// The global status, with which the root starts.
  ABA_FSVARSTAT fsVarStat() const { return fsVarStat_; }

 private:
  double obj_;
  ABA_FSVARSTAT fsVarStat_;
};

/// The columns. All of them are active in every subproblem, in this order.
using ABA_ACTIVE = ABA_BUFFER<std::unique_ptr<ABA_VARIABLE>>;

#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "framework/Constraint.h"

class ABA_POOLSLOT {
 public:
  explicit ABA_POOLSLOT(SharedConstraint row) : row_(std::move(row)) {}

  const SharedConstraint& conVar() const { return row_; }

  /// Whether an LP, a queue or an open subproblem holds the row too.
  bool needed() const { return row_.use_count() > 1; }

 private:
  SharedConstraint row_;
};

/// A store of rows without duplicates. The slots 0 to number() - 1 are all in use, oldest first.
class ABA_NONDUPLPOOL {
 public:
  struct Entry {
    int slot;
    float coeff;
  };

  /// A full pool enlarges itself if `autoRealloc`, and otherwise frees a batch of the rows that
  /// nothing needs, those first that have been out of the LP longest.
  ABA_NONDUPLPOOL(int size, bool autoRealloc) : size_(size), autoRealloc_(autoRealloc) {}

  int size() const { return size_; }
  int number() const { return static_cast<int>(slots_.size()); }
  const ABA_POOLSLOT& slot(int i) const { return slots_[i]; }
  /// The right-hand side of the row in slot `i`, without a visit to the row.
  double rhs(int i) const { return rhs_[i]; }

  /// The rows that have an entry in the column, by ascending slot.
  std::span<const Entry> column(int variable) const;

  /// Returns the stored row that equals `row` if there is one, and otherwise `row` itself, which
  /// is now stored unless no room could be made.
  SharedConstraint insert(std::unique_ptr<ABA_CONSTRAINT> row);

  /// The slots whose rows `x` violates by more than `minViolation`, ascending. Only the columns
  /// where `x` is not 0 are visited.
  std::vector<int> violatedSlots(std::span<const double> x, double minViolation) const;

 private:
  bool makeRoom();
  void freeBatch();
  void store(SharedConstraint row);

  int size_;
  bool autoRealloc_;
  int refusalsBeforeRetry_ = 0;
  std::vector<ABA_POOLSLOT> slots_;
  std::vector<double> rhs_;  // by slot
  std::vector<std::vector<Entry>> columns_;
  std::unordered_multimap<unsigned, int> slotsByKey_;
};

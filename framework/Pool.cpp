/*
 * Stores each distinct row once and finds those that a point violates. slots_, rhs_, slotsByKey_
 * and the entries in columns_ all go by the slot number, so store() extends them together and
 * freeBatch() rebuilds them together. insert() looks for an equal row first, and calls makeRoom()
 * when the pool is full.
 */
#include "framework/Pool.h"

#include <algorithm>
#include <utility>

namespace {

// A full pool frees one in so many of its rows.
constexpr int BATCH_DIVISOR = 3;

}  // namespace

std::span<const ABA_NONDUPLPOOL::Entry> ABA_NONDUPLPOOL::column(int variable) const {
  if (variable >= std::ssize(columns_)) return {};
  return columns_[variable];
}

SharedConstraint ABA_NONDUPLPOOL::insert(std::unique_ptr<ABA_CONSTRAINT> row) {
  for (auto [match, end] = slotsByKey_.equal_range(row->hashKey()); match != end; ++match) {
    const SharedConstraint& stored = slots_[match->second].conVar();
    if (stored->equal(*row)) return stored;
  }
  SharedConstraint shared = std::move(row);
  // A row that finds no room is still returned, only not stored, so a later equal one is not
  // recognised.
  if (number() < size_ || makeRoom()) store(shared);
  return shared;
}

std::vector<int> ABA_NONDUPLPOOL::violatedSlots(std::span<const double> x,
                                                double minViolation) const {
  // Going by columns skips the variables at zero. With a right-hand side of 1 and two coefficients
  // of 1 at 0.75, the slack ends at -0.5.
  std::vector<double> slack = rhs_;
  for (int variable = 0; variable < std::ssize(x); ++variable) {
    const double value = x[variable];
    if (value == 0) continue;
    for (const Entry& entry : column(variable)) slack[entry.slot] -= entry.coeff * value;
  }
  std::vector<int> violated;
  for (int i = 0; i < number(); ++i) {
    if (slack[i] < -minViolation) violated.push_back(i);
  }
  return violated;
}

bool ABA_NONDUPLPOOL::makeRoom() {
  if (autoRealloc_) {
    size_ = 2 * size_ + 1;
    return true;
  }
  // A pool that is full of needed rows would otherwise be searched in vain for every new row.
  if (refusalsBeforeRetry_-- > 0) return false;
  freeBatch();
  // With size 9 a batch is up to 4 rows. If only 1 was idle, 3 - 1 = 2 rows are refused once the
  // pool is full again, and the next one retries.
  refusalsBeforeRetry_ = size_ / BATCH_DIVISOR - (size_ - number());
  return number() < size_;
}

void ABA_NONDUPLPOOL::freeBatch() {
  std::vector<int> idle;
  for (int i = 0; i < number(); ++i) {
    if (!slots_[i].needed()) idle.push_back(i);
  }
  std::ranges::stable_sort(idle, {}, [&](int i) { return slots_[i].conVar()->lastUsed_; });
  idle.resize(std::min<std::size_t>(idle.size(), size_ / BATCH_DIVISOR + 1));
  std::vector<bool> freed(number());
  for (int i : idle) freed[i] = true;

  // Slot numbers change here, so those from an earlier violatedSlots() no longer hold.
  const std::vector<ABA_POOLSLOT> oldSlots = std::exchange(slots_, {});
  rhs_.clear();
  slotsByKey_.clear();
  for (std::vector<Entry>& entries : columns_) entries.clear();
  for (std::size_t i = 0; i < oldSlots.size(); ++i) {
    if (!freed[i]) store(oldSlots[i].conVar());
  }
}

void ABA_NONDUPLPOOL::store(SharedConstraint row) {
  const ABA_ROW& entries = row->row();
  for (int i = 0; i < entries.nnz(); ++i) {
    const int variable = entries.support(i);
    if (variable >= std::ssize(columns_)) columns_.resize(variable + 1);
    columns_[variable].push_back({number(), static_cast<float>(entries.coeff(i))});
  }
  rhs_.push_back(row->rhs());
  slotsByKey_.emplace(row->hashKey(), number());
  slots_.emplace_back(std::move(row));
}

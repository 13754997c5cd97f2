/*
 * Checks how the pool of unique rows stores, grows and evicts; holding the pointer that insert()
 * returns is what keeps a row from being freed.
 */
#include <gmock/gmock.h>

#include "framework/Pool.h"
#include "tests/framework/DenseRow.h"

namespace {

using testing::ElementsAre;

/// (k + 1) x_0 + x_1 <= k
std::unique_ptr<ABA_CONSTRAINT> row(int k) {
  return std::make_unique<DenseRow>(std::vector{k + 1, 1}, k);
}

TEST(Pool, GivesTheStoredRowForADuplicateAndGrowsFromNothing) {
  ABA_NONDUPLPOOL pool(0, true);
  const SharedConstraint first = pool.insert(row(0));
  for (int k = 0; k < 10; ++k) pool.insert(row(k));
  EXPECT_EQ(pool.number(), 10);
  EXPECT_EQ(pool.insert(row(0)), first);
}

TEST(Pool, WhenFullFreesABatchButNoNeededRow) {
  ABA_NONDUPLPOOL pool(9, false);
  const SharedConstraint needed = pool.insert(row(0));
  for (int k = 1; k <= 9; ++k) pool.insert(row(k));

  std::vector<int> kept;
  for (int i = 0; i < pool.number(); ++i) kept.push_back(pool.slot(i).conVar()->rhs());
  EXPECT_THAT(kept, ElementsAre(0, 5, 6, 7, 8, 9));
  // The indices follow the rows into their new slots.
  EXPECT_EQ(pool.insert(row(7)), pool.slot(3).conVar());
  // At x_0 = 0.85 row k exceeds its limit by 0.85 - 0.15k: 0.1 for k = 5 in slot 1, but less than
  // 0 from k = 6 on.
  EXPECT_THAT(pool.violatedSlots(std::vector{0.85, 0.0}, 0.001), ElementsAre(0, 1));
}

TEST(Pool, PassesOnARowThatItHasNoRoomFor) {
  for (int size : {0, 1}) {
    ABA_NONDUPLPOOL pool(size, false);
    const SharedConstraint needed = pool.insert(row(0));
    EXPECT_EQ(pool.insert(row(1))->rhs(), 1);
    ASSERT_EQ(pool.number(), size);
    // One owner is `needed`; the pool is a second one only when it had room.
    EXPECT_EQ(needed.use_count(), 1 + size);
  }
}

}  // namespace

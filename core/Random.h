#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "framework/Timer.h"

/// The sequence that `rand` of the GNU C library gives after `srand(1)`: each number is the sum of
/// those 3 and 31 places before it. The separators draw millions of numbers, so they are made a
/// block at a time and without a lock, and no library can take one out of the sequence.
class RandomSequence {
 public:
  static constexpr std::uint32_t MAX = 2147483647;

  constexpr RandomSequence() {
    constexpr std::uint64_t SEED_MULTIPLIER = 16807;
    constexpr int WARM_UP = 310;
    std::uint64_t value = 1;
    for (int i = 0; i < LONG_LAG; ++i, value = value * SEED_MULTIPLIER % MAX) {
      block_[BLOCK_SIZE - LONG_LAG + (i + LONG_LAG - SHORT_LAG) % LONG_LAG] = value;
    }
    for (int i = 0; i < WARM_UP; ++i) next();
  }

  /// From 0 to MAX.
  constexpr std::uint32_t next() { return take(position_); }

  /// The next number, scaled to 0 to bound - 1.
  int below(int bound) { return scale(next(), bound); }

  /// Draws two numbers below `bound`, again and again, until `accept` takes them or the time is
  /// up. In a sparse graph this is the hottest loop of all, so the position stays in a register.
  template <class Predicate>
  std::optional<std::array<int, 2>> pairBelow(int bound, Predicate accept,
                                              const TimeCheck& hasTimeLeft) {
    constexpr int PAIRS_PER_TIME_CHECK = 4096;
    while (hasTimeLeft()) {
      std::size_t position = position_;
      for (int i = 0; i < PAIRS_PER_TIME_CHECK; ++i) {
        const int first = scale(take(position), bound);
        const int second = scale(take(position), bound);
        if (!accept(first, second)) continue;
        position_ = position;
        return std::array{first, second};
      }
      position_ = position;
    }
    return std::nullopt;
  }

 private:
  static constexpr int SHORT_LAG = 3;
  static constexpr int LONG_LAG = 31;
  static constexpr int BLOCK_SIZE = LONG_LAG + 331 * SHORT_LAG;

  /// The whole part of bound * r / MAX, but below the bound. As MAX is 2^31 - 1, shifts can divide.
  static int scale(std::uint64_t r, std::uint32_t bound) {
    const std::uint64_t product = r * bound;
    return static_cast<int>((product + (product >> 31)) >> 31);
  }

  constexpr std::uint32_t take(std::size_t& position) {
    if (position == BLOCK_SIZE) [[unlikely]] {
      refill();
      position = LONG_LAG;
    }
    return block_[position++] >> 1;
  }

  /// The last three numbers stay in registers, as each sum has to wait for one of them.
  constexpr void refill() {
    std::copy(block_.end() - LONG_LAG, block_.end(), block_.begin());
    std::uint32_t a = block_[LONG_LAG - 3], b = block_[LONG_LAG - 2], c = block_[LONG_LAG - 1];
    for (int i = LONG_LAG; i < BLOCK_SIZE; i += SHORT_LAG) {
      block_[i] = a += block_[i - LONG_LAG];
      block_[i + 1] = b += block_[i + 1 - LONG_LAG];
      block_[i + 2] = c += block_[i + 2 - LONG_LAG];
    }
  }

  std::array<std::uint32_t, BLOCK_SIZE> block_{};
  std::size_t position_ = BLOCK_SIZE;
};

/// The one generator of the process, nested runs included.
inline constinit RandomSequence randomSequence;

inline void restartRandomSequence() { randomSequence = RandomSequence(); }

/// From 0 to bound - 1. A bound of 0 still takes a number out of the sequence.
inline int getRandomNumber(int bound) { return randomSequence.below(bound); }

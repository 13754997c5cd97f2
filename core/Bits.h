#pragma once

// Sets of small numbers as rows of bits, so that one machine word deals with 64 of them.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace bits {

using Word = std::uint64_t;
using Row = std::span<const Word>;

constexpr unsigned WORD_SIZE = 64;
constexpr int NONE = -1;

inline std::size_t wordsFor(int size) { return (size + (WORD_SIZE - 1)) / WORD_SIZE; }
inline Word maskOf(unsigned i) { return Word{1} << (i % WORD_SIZE); }
inline bool contains(Row row, unsigned i) { return (row[i / WORD_SIZE] >> (i % WORD_SIZE)) & 1; }

/// The smallest member that is at least `from`, or NONE.
inline int next(Row row, unsigned from) {
  Word wanted = ~(maskOf(from) - 1);
  for (std::size_t w = from / WORD_SIZE; w < row.size(); ++w, wanted = ~Word{0}) {
    if (const Word word = row[w] & wanted) return w * WORD_SIZE + std::countr_zero(word);
  }
  return NONE;
}

/// Calls `visit` on the common members of two rows, in ascending order.
template <class Visitor>
void forEachCommon(Row first, Row second, Visitor visit) {
  for (std::size_t w = 0; w < first.size(); ++w) {
    for (Word word = first[w] & second[w]; word != 0; word &= word - 1) {
      visit(static_cast<int>(w * WORD_SIZE + std::countr_zero(word)));
    }
  }
}

/// Calls `visit` on the members of one row, in ascending order.
template <class Visitor>
void forEach(Row row, Visitor visit) {
  forEachCommon(row, row, visit);  // what a row has in common with itself is all of it
}

/// The first common member of two rows that `accept` takes, searching from `from` to the end and
/// on from the beginning, or NONE.
template <class Predicate>
int findCommonCyclically(Row first, Row second, unsigned from, Predicate accept) {
  std::size_t w = from / WORD_SIZE;
  Word wanted = ~(maskOf(from) - 1);
  // The first word has a second turn, for its lower bits.
  for (std::size_t turn = 0; turn <= first.size(); ++turn, wanted = ~Word{0}) {
    for (Word word = first[w] & second[w] & wanted; word != 0; word &= word - 1) {
      const int member = w * WORD_SIZE + std::countr_zero(word);
      if (accept(member)) return member;
    }
    if (++w == first.size()) w = 0;
  }
  return NONE;
}

inline int countCommon(Row first, Row second) {
  int count = 0;
  for (std::size_t w = 0; w < first.size(); ++w) count += std::popcount(first[w] & second[w]);
  return count;
}

inline int count(Row row) { return countCommon(row, row); }

/// The members in ascending order.
inline std::vector<int> members(Row row) {
  std::vector<int> result;
  result.reserve(count(row));
  forEach(row, [&](int i) { result.push_back(i); });
  return result;
}

/// A set of numbers below `size`. The rows it is combined with must be of that size too.
class Set {
 public:
  explicit Set(int size, std::span<const int> members = {}) : words_(wordsFor(size)) {
    for (int i : members) insert(i);
  }

  operator Row() const { return words_; }

  bool contains(unsigned i) const { return bits::contains(words_, i); }
  void insert(unsigned i) { words_[i / WORD_SIZE] |= maskOf(i); }
  void erase(unsigned i) { words_[i / WORD_SIZE] &= ~maskOf(i); }

  /// All three return the number of members afterwards.
  int assign(Row other) { return assignCommon(other, other); }
  int intersect(Row other) { return assignCommon(words_, other); }
  int assignCommon(Row first, Row second) {
    int count = 0;
    for (std::size_t w = 0; w < first.size(); ++w) {
      words_[w] = first[w] & second[w];
      count += std::popcount(words_[w]);
    }
    return count;
  }

  /// The member that has `rank` smaller ones, which must exist.
  int nth(int rank) const {
    std::size_t w = 0;
    for (; rank >= std::popcount(words_[w]); ++w) rank -= std::popcount(words_[w]);
    Word word = words_[w];
    for (; rank > 0; --rank) word &= word - 1;
    return w * WORD_SIZE + std::countr_zero(word);
  }

  /// The largest member, which must exist.
  int last() const {
    std::size_t w = words_.size() - 1;
    while (words_[w] == 0) --w;
    return w * WORD_SIZE + std::bit_width(words_[w]) - 1;
  }

 private:
  std::vector<Word> words_;
};

/// Rows of one size in one block of memory.
class Matrix {
 public:
  Matrix(int nRows, int rowSize) : stride_(wordsFor(rowSize)), words_(nRows * stride_) {}

  Row operator[](int row) const { return {words_.data() + row * stride_, stride_}; }

  bool contains(int row, unsigned i) const { return bits::contains((*this)[row], i); }
  void insert(int row, unsigned i) { words_[row * stride_ + i / WORD_SIZE] |= maskOf(i); }
  void erase(int row, unsigned i) { words_[row * stride_ + i / WORD_SIZE] &= ~maskOf(i); }

  bool operator==(const Matrix&) const = default;

 private:
  std::size_t stride_;
  std::vector<Word> words_;
};

}  // namespace bits

#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace checker {

/// A set of numbers below `CAPACITY`. The size is fixed when compiling, so that a small set lives
/// in registers and its loops unroll.
template <int CAPACITY>
class VertexSet {
  using Word = std::uint64_t;
  static constexpr unsigned WORD_BITS = 64;
  static constexpr unsigned WORDS = CAPACITY / WORD_BITS;
  static_assert(CAPACITY % WORD_BITS == 0);

 public:
  static constexpr int NONE = -1;

  bool contains(int vertex) const { return (words_[wordOf(vertex)] & bitOf(vertex)) != 0; }
  void insert(int vertex) { words_[wordOf(vertex)] |= bitOf(vertex); }
  void erase(int vertex) { words_[wordOf(vertex)] &= ~bitOf(vertex); }

  bool empty() const { return first() == NONE; }

  int size() const {
    int size = 0;
    for (Word word : words_) size += std::popcount(word);
    return size;
  }

  /// The smallest member, or `NONE`.
  int first() const {
    for (unsigned i = 0; i < WORDS; ++i) {
      if (words_[i] != 0) return i * WORD_BITS + std::countr_zero(words_[i]);
    }
    return NONE;
  }

  /// Removes and returns the smallest member, which must exist.
  int takeFirst() {
    const int vertex = first();
    erase(vertex);
    return vertex;
  }

  /// In ascending order. `visit` must leave the set alone.
  template <class Visitor>
  void forEach(Visitor visit) const {
    for (unsigned i = 0; i < WORDS; ++i) {
      for (Word word = words_[i]; word != 0; word &= word - 1) {
        visit(static_cast<int>(i * WORD_BITS + std::countr_zero(word)));
      }
    }
  }

  VertexSet& operator&=(const VertexSet& other) {
    for (unsigned i = 0; i < WORDS; ++i) words_[i] &= other.words_[i];
    return *this;
  }

  VertexSet& operator|=(const VertexSet& other) {
    for (unsigned i = 0; i < WORDS; ++i) words_[i] |= other.words_[i];
    return *this;
  }

  VertexSet& operator-=(const VertexSet& other) {
    for (unsigned i = 0; i < WORDS; ++i) words_[i] &= ~other.words_[i];
    return *this;
  }

  friend VertexSet operator&(VertexSet left, const VertexSet& right) { return left &= right; }
  friend VertexSet operator-(VertexSet left, const VertexSet& right) { return left -= right; }
  bool operator==(const VertexSet&) const = default;

 private:
  static std::size_t wordOf(unsigned vertex) { return WORDS == 1 ? 0 : vertex / WORD_BITS; }
  static Word bitOf(unsigned vertex) { return Word{1} << vertex % WORD_BITS; }

  std::array<Word, WORDS> words_{};
};

}  // namespace checker

// What the two readers have in common. None of it depends on the locale.
//
// A `Text` is anything that can `peek` at its next character and `skip` it.

#pragma once

#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "checker/Rejection.h"

namespace checker {

/// A `Text` over one line in memory.
class LineCursor {
 public:
  explicit LineCursor(std::string_view line) : rest_(line) {}

  int peek() const { return rest_.empty() ? EOF : static_cast<unsigned char>(rest_.front()); }
  void skip() { rest_.remove_prefix(1); }
  bool atEnd() const { return rest_.empty(); }

  /// Takes `word` if it comes next.
  bool take(std::string_view word) {
    if (!rest_.starts_with(word)) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

 private:
  std::string_view rest_;
};

constexpr bool isDigit(int character) { return character >= '0' && character <= '9'; }

constexpr bool isWhiteSpace(int character) {
  return character == ' ' || (character >= '\t' && character <= '\r');
}

template <class Text>
void skipWhiteSpace(Text& text) {
  while (isWhiteSpace(text.peek())) text.skip();
}

/// Out of the way of the scanning loops, which stay small enough to be inlined.
[[noreturn]] inline void rejectNumber(const char* what, const char* fault) {
  throw Rejection(std::string(what) + " " + fault);
}

[[noreturn]] inline void rejectVertex(int vertex) {
  throw Rejection("vertex " + std::to_string(vertex) + " lies outside the graph");
}

/// Takes a decimal integer, which may have a sign. Throws a `Rejection` that names `what` if there
/// is none, or if it does not fit an `int`.
template <class Text>
inline int takeInteger(Text& text, const char* what) {
  const bool negative = text.peek() == '-';
  if (negative || text.peek() == '+') text.skip();
  if (!isDigit(text.peek())) rejectNumber(what, "is expected");

  const std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + negative;
  std::int64_t magnitude = 0;
  do {
    magnitude = 10 * magnitude + (text.peek() - '0');
    if (magnitude > limit) rejectNumber(what, "is out of range");
    text.skip();
  } while (isDigit(text.peek()));
  return static_cast<int>(negative ? -magnitude : magnitude);
}

/// Takes an integer from 0 to `numberOfVertices` - 1, or throws a `Rejection`.
template <class Text>
inline int takeVertex(Text& text, int numberOfVertices) {
  const int vertex = takeInteger(text, "a vertex");
  if (vertex < 0 || vertex >= numberOfVertices) rejectVertex(vertex);
  return vertex;
}

}  // namespace checker

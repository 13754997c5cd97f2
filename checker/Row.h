#pragma once

#include <cstdint>
#include <vector>

namespace checker {

/// A coefficient, or a sum of them. The numbers of a log have 32 bits and a row has far fewer than
/// 2^31 terms, so no sum overflows.
using Weight = std::int64_t;

struct Term {
  int vertex;
  Weight coefficient;

  bool operator==(const Term&) const = default;
};

/// The claim that the sum of the terms is at most `rhs` on every stable set.
struct Row {
  std::vector<Term> terms;
  Weight rhs = 0;

  bool operator==(const Row&) const = default;
};

struct StableSet {
  std::vector<int> vertices;
  Weight weight = 0;
};

}  // namespace checker

#pragma once

#include <span>
#include <vector>

#include "core/Bits.h"
#include "core/Random.h"

/// Grows maximal cliques at random: each new member is one draw among the common neighbours of the
/// members so far, in ascending order.
class CliqueGrower {
 public:
  /// `adjacency` must outlive the grower, and may change between calls.
  CliqueGrower(const bits::Matrix& adjacency, int numberOfNodes)
      : adjacency_(adjacency), candidates_(numberOfNodes) {}

  /// A maximal clique through a vertex, or through both ends of an edge, in the order of growth.
  /// The list may be changed, and is overwritten by the next call.
  std::vector<int>& through(int node) { return through(node, node); }
  std::vector<int>& through(int first, int second) {
    clique_.assign(1, first);
    if (second != first) clique_.push_back(second);
    int count = candidates_.assignCommon(adjacency_[first], adjacency_[second]);
    while (count > 0) {
      const int member = candidates_.nth(getRandomNumber(count));
      clique_.push_back(member);
      count = candidates_.intersect(adjacency_[member]);
    }
    return clique_;
  }

 private:
  const bits::Matrix& adjacency_;
  bits::Set candidates_;
  std::vector<int> clique_;
};

/// The sum of the LP values of the vertices.
inline double lpWeight(std::span<const int> nodes, std::span<const double> x) {
  double weight = 0;
  for (int node : nodes) weight += x[node];
  return weight;
}

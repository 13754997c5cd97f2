#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "checker/Row.h"

namespace checker {

/// A graph without loops or repeated edges, whose vertices have positive weights.
class WeightedGraph {
 public:
  /// Vertices are numbered from 0 in the order in which they are added.
  void addVertex(Weight weight) {
    weights_.push_back(weight);
    listStarts_.push_back(neighbours_.size());
  }

  /// Gives the vertex added last a neighbour. Each edge must be added at both its ends.
  void addNeighbour(int neighbour) { neighbours_.push_back(neighbour); }

  int size() const { return static_cast<int>(weights_.size()); }
  Weight weight(int vertex) const { return weights_[vertex]; }

  std::span<const int> neighbours(int vertex) const {
    const std::size_t end = vertex + 1 < size() ? listStarts_[vertex + 1] : neighbours_.size();
    return {neighbours_.data() + listStarts_[vertex], neighbours_.data() + end};
  }

 private:
  std::vector<Weight> weights_;
  std::vector<std::size_t> listStarts_;
  std::vector<int> neighbours_;
};

}  // namespace checker

// What is left to decide at one node of the search, and the way back to the nodes above it.
//
// Every change keeps one promise: a stable set of weight w among the open vertices can be completed
// to a stable set of the original graph that weighs at least `gain()` + w.

#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

#include "checker/Row.h"
#include "checker/WeightedGraph.h"

namespace checker {

template <class Set>
class Subproblem {
 public:
  /// A state to come back to.
  struct Mark {
    Set open;
    Weight gain;
    std::size_t oldWeights, addedEdges, decisions;
  };

  /// Vertex i is vertex `order[i]` of the graph. All vertices are open.
  Subproblem(const WeightedGraph& graph, std::span<const int> order)
      : adjacency_(order.size()), weights_(order.size()) {
    std::vector<int> position(order.size());
    for (int i = 0; i < graph.size(); ++i) position[order[i]] = i;
    for (int i = 0; i < graph.size(); ++i) {
      open_.insert(i);
      weights_[i] = graph.weight(order[i]);
      for (int neighbour : graph.neighbours(order[i])) adjacency_[i].insert(position[neighbour]);
    }
  }

  const Set& open() const { return open_; }
  Weight gain() const { return gain_; }

  /// Positive for an open vertex.
  Weight weight(int vertex) const { return weights_[vertex]; }

  /// Closed neighbours too.
  const Set& adjacency(int vertex) const { return adjacency_[vertex]; }
  Set openNeighbours(int vertex) const { return adjacency_[vertex] & open_; }

  void exclude(int vertex) { open_.erase(vertex); }
  void restrictTo(const Set& vertices) { open_ &= vertices; }

  void include(int vertex) {
    collect(vertex);
    open_ -= adjacency_[vertex];
  }

  /// Closes `vertex` and gains its weight. It will join the set unless a neighbour does, so the
  /// caller has to take that weight from the neighbours.
  void collect(int vertex) {
    open_.erase(vertex);
    gain_ += weights_[vertex];
    decisions_.push_back({vertex, Set::NONE});
  }

  /// Closes a vertex that is left with no weight.
  void lighten(int vertex, Weight amount) {
    oldWeights_.emplace_back(vertex, weights_[vertex]);
    weights_[vertex] -= amount;
    if (weights_[vertex] <= 0) open_.erase(vertex);
  }

  /// Lets `follower` join the set whenever `leader` does, by giving the leader its neighbours. The
  /// two must not be adjacent.
  void tie(int follower, int leader) {
    (openNeighbours(follower) - adjacency_[leader]).forEach([&](int neighbour) {
      adjacency_[leader].insert(neighbour);
      adjacency_[neighbour].insert(leader);
      addedEdges_.emplace_back(leader, neighbour);
    });
    decisions_.push_back({follower, leader});
  }

  Mark mark() const {
    return {open_, gain_, oldWeights_.size(), addedEdges_.size(), decisions_.size()};
  }

  /// Marks set after this one become useless.
  void returnTo(const Mark& mark) {
    open_ = mark.open;
    gain_ = mark.gain;
    decisions_.resize(mark.decisions);
    for (; oldWeights_.size() > mark.oldWeights; oldWeights_.pop_back()) {
      const auto [vertex, weight] = oldWeights_.back();
      weights_[vertex] = weight;
    }
    for (; addedEdges_.size() > mark.addedEdges; addedEdges_.pop_back()) {
      const auto [u, v] = addedEdges_.back();
      adjacency_[u].erase(v);
      adjacency_[v].erase(u);
    }
  }

  /// A stable set of the graph as it was at `mark` that weighs at least what was gained since.
  Set solutionSince(const Mark& mark) const {
    Set solution;
    for (std::size_t i = decisions_.size(); i-- > mark.decisions;) {
      const auto [vertex, leader] = decisions_[i];
      const bool joins =
          leader == Set::NONE ? (adjacency_[vertex] & solution).empty() : solution.contains(leader);
      if (joins) solution.insert(vertex);
    }
    return solution;
  }

 private:
  struct Decision {
    int vertex;
    int leader;  // none for a collected vertex
  };

  Set open_;
  Weight gain_ = 0;
  std::vector<Set> adjacency_;
  std::vector<Weight> weights_;

  std::vector<std::pair<int, Weight>> oldWeights_;
  std::vector<std::pair<int, int>> addedEdges_;
  std::vector<Decision> decisions_;
};

}  // namespace checker

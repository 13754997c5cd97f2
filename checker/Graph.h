#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "checker/Row.h"
#include "checker/WeightedGraph.h"

namespace checker {

using Edge = std::pair<int, int>;

/// The instance's graph. A small one is a matrix of bits. A large one is a sorted list of arcs,
/// whose memory does not depend on the number of vertices.
class Graph {
 public:
  /// The matrix then takes 8 MB.
  static constexpr int MAX_MATRIX_SIZE = 8192;

  /// Edges may repeat, in either direction, but none may be a loop.
  Graph(int size, std::span<const Edge> edges);

  int size() const { return size_; }

  /// Whether the vertices of the terms are distinct and pairwise adjacent.
  bool isClique(std::span<const Term> terms) const;

  /// Vertex i of the result is the vertex of term i, and weighs its coefficient. The vertices must
  /// be strictly ascending, and the coefficients positive.
  WeightedGraph induce(std::span<const Term> terms) const;

 private:
  using Word = std::uint64_t;

  bool hasMatrix() const { return size_ <= MAX_MATRIX_SIZE; }
  const Word* matrixRow(int vertex) const { return matrix_.data() + vertex * wordsPerRow_; }
  std::span<const Edge> arcsFrom(int vertex) const;

  bool isCliqueInMatrix(std::span<const Term> terms) const;
  bool isCliqueInArcs(std::span<const Term> terms) const;
  WeightedGraph induceFromMatrix(std::span<const Term> terms) const;
  WeightedGraph induceFromArcs(std::span<const Term> terms) const;

  int size_;
  std::size_t wordsPerRow_ = 0;
  std::vector<Word> matrix_;
  std::vector<Edge> arcs_;
};

}  // namespace checker

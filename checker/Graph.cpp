/*
 * Stores the adjacency of the instance's graph and answers two questions about a row's terms:
 * whether they form a clique, and which graph they induce. The size alone decides between a bit
 * matrix and a sorted arc list. The constructor fills just one of them, and both public queries
 * branch on the same test, so they never look at the empty one.
 */
#include "checker/Graph.h"

#include <algorithm>
#include <array>
#include <bit>

namespace checker {
namespace {

constexpr unsigned WORD_BITS = 64;
constexpr std::size_t MAX_WORDS_PER_ROW = Graph::MAX_MATRIX_SIZE / WORD_BITS;

std::size_t wordOf(unsigned vertex) { return vertex / WORD_BITS; }
// `%` binds tighter than `<<`. Vertex 70 is bit 6 of word 1.
std::uint64_t bitOf(unsigned vertex) { return std::uint64_t{1} << vertex % WORD_BITS; }

}  // namespace

Graph::Graph(int size, std::span<const Edge> edges) : size_(size) {
  if (hasMatrix()) {
    // Rounds up, so 65 vertices take (65 + 63) / 64 = 2 words.
    wordsPerRow_ = (size + WORD_BITS - 1) / WORD_BITS;
    matrix_.resize(size * wordsPerRow_);
    for (const auto& [u, v] : edges) {
      matrix_[u * wordsPerRow_ + wordOf(v)] |= bitOf(v);
      matrix_[v * wordsPerRow_ + wordOf(u)] |= bitOf(u);
    }
  } else {
    arcs_.reserve(2 * edges.size());
    for (const auto& [u, v] : edges) arcs_.insert(arcs_.end(), {{u, v}, {v, u}});
    // Pairs are ordered by tail, then by head. `arcsFrom` needs the arcs of a tail to be
    // contiguous, and `isCliqueInArcs` needs their heads to ascend.
    std::ranges::sort(arcs_);
    // A repeated arc would make `induceFromArcs` add the same neighbour twice.
    arcs_.erase(std::unique(arcs_.begin(), arcs_.end()), arcs_.end());
  }
}

bool Graph::isClique(std::span<const Term> terms) const {
  return hasMatrix() ? isCliqueInMatrix(terms) : isCliqueInArcs(terms);
}

WeightedGraph Graph::induce(std::span<const Term> terms) const {
  return hasMatrix() ? induceFromMatrix(terms) : induceFromArcs(terms);
}

std::span<const Edge> Graph::arcsFrom(int vertex) const {
  return {std::ranges::lower_bound(arcs_, vertex, {}, &Edge::first),
          std::ranges::upper_bound(arcs_, vertex, {}, &Edge::first)};
}

// No vertex is its own neighbour, so a repeated one fails here and in the test on arcs.
bool Graph::isCliqueInMatrix(std::span<const Term> terms) const {
  if (terms.empty()) return true;
  std::array<Word, MAX_WORDS_PER_ROW> commonNeighbours;
  std::copy_n(matrixRow(terms.front().vertex), wordsPerRow_, commonNeighbours.begin());
  for (const Term& term : terms.subspan(1)) {
    // `commonNeighbours` holds the vertices adjacent to all earlier terms, so a single bit settles
    // this vertex against every one of them. Only the first `wordsPerRow_` words are set.
    if (!(commonNeighbours[wordOf(term.vertex)] & bitOf(term.vertex))) return false;
    const Word* neighbours = matrixRow(term.vertex);
    for (std::size_t i = 0; i < wordsPerRow_; ++i) commonNeighbours[i] &= neighbours[i];
  }
  return true;
}

bool Graph::isCliqueInArcs(std::span<const Term> terms) const {
  for (std::size_t i = 1; i < terms.size(); ++i) {
    const std::span<const Edge> arcs = arcsFrom(terms[i].vertex);
    for (const Term& earlier : terms.first(i)) {
      if (!std::ranges::binary_search(arcs, earlier.vertex, {}, &Edge::second)) return false;
    }
  }
  return true;
}

WeightedGraph Graph::induceFromMatrix(std::span<const Term> terms) const {
  std::array<Word, MAX_WORDS_PER_ROW> members{};
  std::array<int, MAX_MATRIX_SIZE> indexOf;  // set for the members only
  for (int i = 0; i < std::ssize(terms); ++i) {
    members[wordOf(terms[i].vertex)] |= bitOf(terms[i].vertex);
    indexOf[terms[i].vertex] = i;
  }

  WeightedGraph induced;
  for (const Term& term : terms) {
    induced.addVertex(term.coefficient);
    for (std::size_t i = 0; i < wordsPerRow_; ++i) {
      // Each round handles the lowest set bit and then clears it: 1010 in binary yields positions
      // 1 and 3. The mask with `members` keeps `indexOf` from being read where it was not set.
      for (Word word = matrixRow(term.vertex)[i] & members[i]; word != 0; word &= word - 1) {
        induced.addNeighbour(indexOf[i * WORD_BITS + std::countr_zero(word)]);
      }
    }
  }
  return induced;
}

WeightedGraph Graph::induceFromArcs(std::span<const Term> terms) const {
  WeightedGraph induced;
  for (const Term& term : terms) {
    induced.addVertex(term.coefficient);
    for (const Edge& arc : arcsFrom(term.vertex)) {
      // This binary search is why the terms must be ascending. Its position in the terms is the
      // neighbour's index in the result.
      const auto head = std::ranges::lower_bound(terms, arc.second, {}, &Term::vertex);
      if (head == terms.end() || head->vertex != arc.second) continue;
      induced.addNeighbour(static_cast<int>(head - terms.begin()));
    }
  }
  return induced;
}

}  // namespace checker

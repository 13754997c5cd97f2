// Rules that shrink a subproblem and keep its optimum, which is the gain plus the weight of the
// heaviest stable set among the open vertices. They alone solve forests, cycles and chordal graphs.

#pragma once

#include <utility>

#include "checker/Row.h"
#include "checker/Subproblem.h"

namespace checker {

template <class Set>
class Reducer {
 public:
  explicit Reducer(Subproblem<Set>& problem) : problem_(problem), pending_(problem.open()) {}

  /// Tries every vertex, and again whenever it has lost a neighbour.
  void run() {
    while (!(pending_ &= problem_.open()).empty()) reduceAt(pending_.takeFirst());
  }

 private:
  void reduceAt(int vertex) {
    const Set neighbours = problem_.openNeighbours(vertex);
    const Set dominating = adjacentToAllOthers(neighbours);
    if (dominating == neighbours) {
      collectSimplicial(vertex, neighbours);
    } else if (neighbours.size() == 2) {
      fold(vertex, neighbours);
    } else {
      excludeLighter(vertex, dominating);
    }
  }

  Set adjacentToAllOthers(const Set& vertices) const {
    Set result = vertices;
    for (Set rest = vertices; !rest.empty() && !result.empty();) {
      const int vertex = rest.takeFirst();
      const bool qualifies = result.contains(vertex);
      result &= problem_.adjacency(vertex);
      if (qualifies) result.insert(vertex);
    }
    return result;
  }

  /// The vertex and its neighbours are a clique, of which a maximal stable set has exactly one
  /// member. So the same weight can be taken from them all.
  void collectSimplicial(int vertex, const Set& neighbours) {
    problem_.collect(vertex);
    neighbours.forEach([&](int neighbour) { lighten(neighbour, problem_.weight(vertex)); });
    pending_ |= neighbours;
  }

  /// The vertex has two neighbours, which are not adjacent. If it weighs as much as the lighter
  /// one, that one is worth having only together with the heavier. The choice is then between the
  /// vertex, the heavier neighbour, and both neighbours, and the latter two are charged for
  /// displacing the first.
  void fold(int vertex, Set neighbours) {
    int light = neighbours.takeFirst(), heavy = neighbours.takeFirst();
    if (problem_.weight(light) > problem_.weight(heavy)) std::swap(light, heavy);
    if (problem_.weight(vertex) < problem_.weight(light)) return;

    const Weight shortfall = problem_.weight(vertex) - problem_.weight(heavy);
    problem_.collect(vertex);
    problem_.tie(heavy, light);
    lighten(heavy, problem_.weight(vertex));
    if (shortfall > 0) lighten(light, shortfall);
    pending_.insert(light);
    pending_.insert(heavy);
  }

  /// A neighbour that is adjacent to all other neighbours can be swapped for the vertex.
  void excludeLighter(int vertex, const Set& dominating) {
    dominating.forEach([&](int neighbour) {
      if (problem_.weight(neighbour) > problem_.weight(vertex)) return;
      problem_.exclude(neighbour);
      pending_ |= problem_.adjacency(neighbour);
    });
  }

  void lighten(int vertex, Weight amount) {
    problem_.lighten(vertex, amount);
    pending_ |= problem_.adjacency(vertex);
  }

  Subproblem<Set>& problem_;
  Set pending_;
};

}  // namespace checker

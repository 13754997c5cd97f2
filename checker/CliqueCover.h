// The bound of the search. Give cliques prices, so that the cliques through a vertex together cost
// at least its weight. A stable set meets each clique at most once, so no stable set among the
// vertices covered in this way weighs more than all the cliques cost.
//
// A vertex may also be covered for nothing. If no stable set through it can meet every one of
// certain cliques, the price of the clique that such a set misses pays for the vertex. That share
// of their prices is then spent, and cannot pay for another vertex.

#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "checker/Row.h"
#include "checker/Subproblem.h"

namespace checker {

template <class Set>
class CliqueCover {
 public:
  CliqueCover(const Subproblem<Set>& problem, int numberOfVertices)
      : problem_(problem), unpaid_(numberOfVertices) {}

  /// Covers the vertices that are open now, the lowest first, and returns those that `budget` does
  /// not reach. Every stable set that weighs more than a budget of 0 or above contains one of them.
  Set leftOver(Weight budget) {
    cliques_.clear();
    uncovered_ = problem_.open();
    uncovered_.forEach([&](int vertex) { unpaid_[vertex] = problem_.weight(vertex); });
    while (budget > 0 && !uncovered_.empty()) budget -= buyClique(budget);
    return uncovered_;
  }

  /// Returns what is still left over once conflicts among the cliques have paid what they can.
  /// Must follow `leftOver` on the same subproblem, and costs several times as much.
  Set tighten() {
    Set(uncovered_).forEach([&](int vertex) {
      while (uncovered_.contains(vertex) && findConflict(vertex)) payFromConflict(vertex);
    });
    return uncovered_;
  }

 private:
  struct Clique {
    Set members;
    Weight price;  // the part not spent on conflicts
  };

  /// A clique that had one member left to offer, and the vertices which that member ruled out.
  struct Implication {
    Clique* clique;
    Set ruledOut;
  };

  /// Pays for the lightest member only. The heavier ones split their weight over several cliques.
  Weight buyClique(Weight budget) {
    Set members, candidates = uncovered_;
    Weight price = budget;
    for (int vertex; (vertex = candidates.first()) != Set::NONE;) {
      members.insert(vertex);
      price = std::min(price, unpaid_[vertex]);
      candidates &= problem_.adjacency(vertex);
    }
    members.forEach([&](int vertex) { pay(vertex, price); });
    cliques_.push_back({members, price});
    return price;
  }

  void pay(int vertex, Weight amount) {
    unpaid_[vertex] -= amount;
    if (unpaid_[vertex] == 0) uncovered_.erase(vertex);
  }

  /// Tries to meet every clique with a stable set through `vertex`, making forced choices only. If
  /// that fails, `conflict_` holds cliques that cannot all be met.
  bool findConflict(int vertex) {
    implications_.clear();
    undecided_.clear();
    for (Clique& clique : cliques_) {
      if (clique.price > 0) undecided_.push_back(&clique);
    }
    Set allowed = problem_.open() - problem_.adjacency(vertex);
    for (std::size_t before = 0; before != undecided_.size();) {
      before = undecided_.size();
      std::size_t kept = 0;
      for (Clique* clique : undecided_) {
        const Set offer = clique->members & allowed;
        const int size = offer.size();
        if (size > 1) {
          undecided_[kept++] = clique;
        } else if (size == 1) {
          implications_.push_back({clique, allowed & problem_.adjacency(offer.first())});
          allowed -= implications_.back().ruledOut;
        } else {
          traceConflict(*clique);
          return true;
        }
      }
      undecided_.resize(kept);
    }
    return false;
  }

  /// Keeps only the cliques whose choices helped to rule out all of `missed`.
  void traceConflict(Clique& missed) {
    conflict_.assign(1, &missed);
    Set involved = missed.members;
    for (auto step = implications_.rbegin(); step != implications_.rend(); ++step) {
      if ((step->ruledOut & involved).empty()) continue;
      conflict_.push_back(step->clique);
      involved |= step->clique->members;
    }
  }

  void payFromConflict(int vertex) {
    Weight share = unpaid_[vertex];
    for (const Clique* clique : conflict_) share = std::min(share, clique->price);
    for (Clique* clique : conflict_) clique->price -= share;
    pay(vertex, share);
  }

  const Subproblem<Set>& problem_;
  Set uncovered_;
  std::vector<Weight> unpaid_;
  std::vector<Clique> cliques_;

  // Kept between calls only to save allocations.
  std::vector<Clique*> undecided_, conflict_;
  std::vector<Implication> implications_;
};

}  // namespace checker

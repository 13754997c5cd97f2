// Branch and reduce. A node is shrunk by the reductions, rid of all components but the largest, and
// covered with cliques as far as the threshold pays for them. A set above the threshold must
// contain one of the vertices left over, so only these need a branch.

#include "checker/Search.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "checker/CliqueCover.h"
#include "checker/Reducer.h"
#include "checker/Subproblem.h"
#include "checker/VertexSet.h"

namespace checker {
namespace {

// These limits decide how fast the answer comes, never what it is.

// Up to so many vertices, tightening the cover is cheap enough to be tried before the reductions.
constexpr int SMALL_NODE_SIZE = 128;

// So few branches of a small node cost less than the attempt to reduce it.
constexpr int FEW_BRANCHES = 2;

// Up to this degree the loss of one vertex tends to set off reductions, and it pays to examine a
// node afresh after one branch, unless it has hardly any others.
constexpr int SPARSE_DEGREE = 6;
constexpr int MIN_BRANCHES_TO_REEXAMINE = 5;

enum class Goal { AnySet, HeaviestSet };

template <class Set>
class Search {
 public:
  Search(const WeightedGraph& graph, std::span<const int> order)
      : problem_(graph, order), cover_(problem_, graph.size()) {}

  /// A stable set among the open vertices that takes the gain above `threshold`, if there is one.
  /// Leaves the subproblem as it was.
  std::optional<Set> findAbove(Weight threshold, Goal goal) {
    const Mark start = problem_.mark();
    std::vector<Fork> path;
    std::optional<Set> best;
    do {
      Set branches = examineNode(threshold);
      if (problem_.gain() > threshold) {
        best = problem_.solutionSince(start);
        if (goal == Goal::AnySet) break;
        threshold = problem_.gain();
        branches = problem_.open();
      }
      if (!branches.empty()) path.push_back({problem_.mark(), branches});
    } while (enterNextNode(path));
    problem_.returnTo(start);
    return best;
  }

 private:
  using Mark = typename Subproblem<Set>::Mark;

  /// A node that has branches left. The vertices of its earlier branches are closed in `mark`.
  struct Fork {
    Mark mark;
    Set branches;
    bool reexamine = false;
  };

  /// Simplifies the node if that is worth while, and returns the vertices that need a branch.
  Set examineNode(Weight threshold) {
    Set branches = cover_.leftOver(threshold - problem_.gain());
    if (branches.empty()) return branches;

    const bool small = problem_.open().size() <= SMALL_NODE_SIZE;
    if (small) {
      branches = cover_.tighten();
      if (branches.size() <= FEW_BRANCHES) return branches;
    }
    if (!simplify() && small) return branches;
    cover_.leftOver(threshold - problem_.gain());
    return cover_.tighten();
  }

  /// False if nothing has changed.
  bool simplify() {
    const Set before = problem_.open();
    Reducer(problem_).run();
    while (!problem_.open().empty()) {
      const Set component = firstComponent(), rest = problem_.open() - component;
      if (rest.empty()) break;
      // The only recursion. It halves the number of vertices, so it cannot go deep.
      solveApart(component.size() <= rest.size() ? component : rest);
    }
    return problem_.open() != before;
  }

  Set firstComponent() const {
    Set unreached = problem_.open(), frontier;
    frontier.insert(unreached.takeFirst());
    while (!frontier.empty() && !unreached.empty()) {
      const Set reached = problem_.adjacency(frontier.takeFirst()) & unreached;
      unreached -= reached;
      frontier |= reached;
    }
    return problem_.open() - unreached;
  }

  /// Includes a heaviest stable set of `part`, which has no edge to the other open vertices.
  void solveApart(const Set& part) {
    const Mark whole = problem_.mark();
    problem_.restrictTo(part);
    const Set heaviest = findAbove(problem_.gain(), Goal::HeaviestSet).value();
    problem_.returnTo(whole);
    heaviest.forEach([&](int vertex) { problem_.include(vertex); });
    problem_.restrictTo(whole.open - part);
  }

  /// False once the whole tree has been visited.
  bool enterNextNode(std::vector<Fork>& path) {
    if (path.empty()) return false;
    Fork& fork = path.back();
    problem_.returnTo(fork.mark);
    if (fork.reexamine) {
      path.pop_back();
      return true;
    }

    int vertex = mostConnected(fork.branches);
    if (degree(vertex) <= SPARSE_DEGREE && fork.branches.size() >= MIN_BRANCHES_TO_REEXAMINE) {
      // With just two branches, "in" and "out", any vertex will do.
      vertex = mostConnected(problem_.open());
      fork.reexamine = true;
    }
    fork.mark.open.erase(vertex);
    fork.branches.erase(vertex);
    if (fork.branches.empty()) path.pop_back();
    problem_.include(vertex);
    return true;
  }

  int degree(int vertex) const { return problem_.openNeighbours(vertex).size(); }

  int mostConnected(const Set& vertices) const {
    int best = Set::NONE, bestDegree = 0;
    vertices.forEach([&](int vertex) {
      if (const int vertexDegree = degree(vertex); vertexDegree >= bestDegree) {
        best = vertex;
        bestDegree = vertexDegree;
      }
    });
    return best;
  }

  Subproblem<Set> problem_;
  CliqueCover<Set> cover_;
};

/// Each vertex has the largest degree in the graph on itself and those before it. So the cover
/// begins with the vertices that fit into few cliques, and leaves over those that branch best.
std::vector<int> sparsestFirst(const WeightedGraph& graph) {
  constexpr int PLACED = -1;  // or less
  std::vector<int> degrees(graph.size()), order(graph.size());
  for (int vertex = 0; vertex < graph.size(); ++vertex) {
    degrees[vertex] = static_cast<int>(graph.neighbours(vertex).size());
  }
  for (auto place = order.rbegin(); place != order.rend(); ++place) {
    *place =
        static_cast<int>(std::ranges::find(degrees, std::ranges::max(degrees)) - degrees.begin());
    degrees[*place] = PLACED;
    for (int neighbour : graph.neighbours(*place)) --degrees[neighbour];
  }
  return order;
}

/// Searches with the first of the capacities that holds the graph.
template <int CAPACITY, int... LARGER>
std::optional<StableSet> searchWithCapacity(const WeightedGraph& graph, Weight threshold) {
  if constexpr (sizeof...(LARGER) > 0) {
    if (graph.size() > CAPACITY) return searchWithCapacity<LARGER...>(graph, threshold);
  }
  const std::vector<int> order = sparsestFirst(graph);
  const auto found = Search<VertexSet<CAPACITY>>(graph, order).findAbove(threshold, Goal::AnySet);
  if (!found) return std::nullopt;

  StableSet set;
  found->forEach([&](int position) {
    set.vertices.push_back(order[position]);
    set.weight += graph.weight(order[position]);
  });
  return set;
}

}  // namespace

std::optional<StableSet> findStableSetAbove(const WeightedGraph& graph, Weight threshold) {
  return searchWithCapacity<64, 128, 256, 512, 4096, MAX_SEARCH_SIZE>(graph, threshold);
}

}  // namespace checker

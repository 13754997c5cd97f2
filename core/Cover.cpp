/*
 * Greedily picks pool rows that bound how much a stable set can gain from the free vertices, and
 * returns the vertices that did not fit under the bound. The constructor ranks the free vertices
 * by weight and rewrites each pool row as a set of those ranks. Both operations walk storeNodes
 * from its end, let bestRowThrough() choose a row for each vertex that is still open, and close
 * what that row covers. As `open` is used up on the way, a second operation on the same object
 * would start from a spoiled state.
 */
#include "core/Cover.h"

#include <algorithm>

namespace {

// Fills the list backwards, so that among equal degrees the later walk from the end meets the
// vertices in the order of `freeVariables`.
std::vector<NodesAndDegree> byFreeDegree(const Graph& graph,
                                         const std::vector<int>& freeVariables) {
  const bits::Set isFree(graph.numberOfNodes(), freeVariables);
  std::vector<NodesAndDegree> nodes;
  for (auto node = freeVariables.rbegin(); node != freeVariables.rend(); ++node) {
    nodes.push_back({*node, 1.0 * bits::countCommon(graph.adjacency()[*node], isFree)});
  }
  std::stable_sort(nodes.begin(), nodes.end());
  return nodes;
}

std::vector<int> heaviestFirst(const Graph& graph, std::vector<int> nodes) {
  std::ranges::stable_sort(nodes, std::greater(), [&](int node) { return graph.weight(node); });
  return nodes;
}

}  // namespace

Cover::Cover(const Graph& graph, const std::vector<int>& freeVariables,
             const ABA_NONDUPLPOOL& cliquePool, const ABA_NONDUPLPOOL& rankPool)
    : itsGraph(graph),
      storeNodes(byFreeDegree(graph, freeVariables)),
      byWeight(heaviestFirst(graph, freeVariables)),
      positionOf(graph.numberOfNodes()),
      open(static_cast<int>(byWeight.size())),
      rows{overFreeVertices(cliquePool), overFreeVertices(rankPool)} {
  for (int position = 0; position < std::ssize(byWeight); ++position) {
    // Vertices that are not free keep position 0, so isOpen() may be asked only about free ones.
    positionOf[byWeight[position]] = position;
    // A vertex without a positive weight makes no set better.
    if (graph.weight(byWeight[position]) > 0) open.insert(position);
  }
}

Cover::Rows Cover::overFreeVertices(const ABA_NONDUPLPOOL& pool) const {
  const int size = static_cast<int>(byWeight.size());
  Rows result{pool, bits::Matrix(pool.number(), size)};
  for (int position = 0; position < size; ++position) {
    for (const auto& entry : pool.column(byWeight[position])) {
      result.members.insert(entry.slot, position);
    }
  }
  return result;
}

/// Of equal offers the first wins: a clique row over a rank row, and then the lower slot.
template <class Appraisal>
std::optional<Cover::Offer> Cover::bestRowThrough(int node, double capacity,
                                                  Appraisal appraise) const {
  std::optional<Offer> best;
  for (const auto& [pool, members] : rows) {
    for (const auto& entry : pool.column(node)) {
      const Offer offer = appraise(members[entry.slot], static_cast<int>(pool.rhs(entry.slot)));
      if (offer.cost <= capacity && (!best || offer.merit > best->merit)) best = offer;
    }
  }
  return best;
}

void Cover::markCovered(bits::Row members) {
  bits::forEach(members, [&](int position) { open.erase(position); });
}

std::vector<int> Cover::leftOverByCount(int alpha) {
  const auto appraise = [&](bits::Row members, int rhs) {
    // The merit is the number of newly covered vertices per unit of right-hand side: 6 open
    // vertices at rhs 2 give 3, which beats a clique that covers 2.
    return Offer{members, 1.0 * rhs, 1.0 * bits::countCommon(members, open) / rhs};
  };
  int chiBar = 0;
  for (auto next = storeNodes.rbegin(); next != storeNodes.rend() && chiBar < alpha; ++next) {
    const int nodeToCover = next->inode;
    if (!isOpen(nodeToCover)) continue;
    // Closed before the appraisal, so the merit counts only the other vertices.
    open.erase(positionOf[nodeToCover]);
    // With alpha 4 and chiBar 3, only rows with a right-hand side of at most 1 still fit.
    const auto offer = bestRowThrough(nodeToCover, alpha - chiBar, appraise);
    if (!offer) break;  // the vertex covers itself, and that ends the cover
    markCovered(offer->members);
    chiBar += static_cast<int>(offer->cost);
  }

  std::vector<int> leftOver;
  for (const NodesAndDegree& node : storeNodes) {
    if (isOpen(node.inode)) leftOver.push_back(node.inode);
  }
  return leftOver;
}

std::vector<int> Cover::leftOverByWeight(double capacity) {
  // A stable set takes at most the `rhs` heaviest of the vertices that the row newly covers.
  const auto appraise = [&](bits::Row members, int rhs) {
    double covered = 0, cost = 0;
    bits::forEachCommon(members, open, [&](int position) {
      covered += itsGraph.weight(byWeight[position]);
      // Positions ascend from the heaviest vertex, so the first `rhs` visits give the cost.
      // Weights 5, 4 and 2 at rhs 2 give covered 11, cost 9 and merit 11/9.
      if (rhs-- > 0) cost = covered;
    });
    return Offer{members, cost, covered / cost};
  };
  std::vector<int> leftOver;
  for (auto next = storeNodes.rbegin(); next != storeNodes.rend(); ++next) {
    const int nodeToCover = next->inode;
    if (!isOpen(nodeToCover)) continue;
    if (itsGraph.weight(nodeToCover) > capacity) {
      leftOver.push_back(nodeToCover);
    } else if (const auto offer = bestRowThrough(nodeToCover, capacity, appraise)) {
      markCovered(offer->members);
      capacity -= offer->cost;
    } else {
      // No row fits, so the vertex pays for itself with its own weight, and the walk goes on.
      capacity -= itsGraph.weight(nodeToCover);
    }
    // Closed only now, because the appraisal has to include this vertex's weight in the cost.
    open.erase(positionOf[nodeToCover]);
  }
  // The walk went from the smallest degree up, and callers get the largest first.
  std::ranges::reverse(leftOver);
  return leftOver;
}

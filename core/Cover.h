#pragma once

#include <array>
#include <optional>
#include <vector>

#include "core/Bits.h"
#include "core/Graph.h"
#include "framework/Pool.h"

struct NodesAndDegree {
  int inode;
  double degree;  ///< the number of free neighbours

  /// Sorts the largest degree to the front.
  bool operator<(const NodesAndDegree& other) const { return degree > other.degree; }
};

/// Covers the free vertices of a subproblem greedily, smallest free degree first, by the clique and
/// rank rows of the pools. An object serves for one of its two operations, once. Both return the
/// vertices that are left over, largest free degree first.
class Cover {
 public:
  Cover(const Graph& graph, const std::vector<int>& freeVariables,
        const ABA_NONDUPLPOOL& cliquePool, const ABA_NONDUPLPOOL& rankPool);

  /// No stable set has more than `alpha` of the other free vertices.
  std::vector<int> leftOverByCount(int alpha);

  /// No stable set among the other free vertices weighs more than `capacity`.
  std::vector<int> leftOverByWeight(double capacity);

 private:
  /// A pool whose rows are sets of positions in `byWeight`.
  struct Rows {
    const ABA_NONDUPLPOOL& pool;
    bits::Matrix members;
  };

  /// A row's use for the cover.
  struct Offer {
    bits::Row members;
    double cost;
    double merit;
  };

  Rows overFreeVertices(const ABA_NONDUPLPOOL& pool) const;
  template <class Appraisal>
  std::optional<Offer> bestRowThrough(int node, double capacity, Appraisal appraise) const;
  void markCovered(bits::Row members);
  bool isOpen(int node) const { return open.contains(positionOf[node]); }

  const Graph& itsGraph;
  std::vector<NodesAndDegree> storeNodes;
  std::vector<int> byWeight;  // the free vertices, heaviest first
  std::vector<int> positionOf;
  bits::Set open;  // neither covered nor given up
  std::array<Rows, 2> rows;
};

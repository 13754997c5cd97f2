#pragma once

#include <cstddef>
#include <optional>
#include <unordered_set>

#include "checker/Graph.h"
#include "checker/Row.h"

namespace checker {

/// Decides rows over one graph, which must outlive it. Cliques and rows that it has proved lately
/// are settled at once, and all others by an exact search.
class RowVerifier {
 public:
  explicit RowVerifier(const Graph& graph) : graph_(graph) {}

  /// A stable set, in ascending order, on which the row's sum exceeds its right-hand side, or
  /// nothing if the row is valid. The vertices must lie in the graph, and may repeat.
  ///
  /// Throws a `Rejection` if the row needs a search over more than `MAX_SEARCH_SIZE` vertices.
  std::optional<StableSet> findViolator(const Row& row);

 private:
  struct RowHash {
    std::size_t operator()(const Row& row) const;
  };

  bool holdsAsClique(const Row& row) const;
  std::optional<StableSet> search(const Row& normalised) const;
  void remember(Row normalised);

  const Graph& graph_;
  std::unordered_set<Row, RowHash> proved_;  // whole rows, since an equal hash proves nothing
  std::size_t provedBytes_ = 0;
};

}  // namespace checker

#pragma once

#include <optional>

#include "checker/Row.h"
#include "checker/WeightedGraph.h"

namespace checker {

/// The search holds a matrix of bits, which takes 512 MB for so many vertices.
constexpr int MAX_SEARCH_SIZE = 1 << 16;

/// Some stable set that weighs more than `threshold`, or nothing if there is none. Exact, and so
/// exponential at worst. The graph has at most `MAX_SEARCH_SIZE` vertices.
std::optional<StableSet> findStableSetAbove(const WeightedGraph& graph, Weight threshold);

}  // namespace checker

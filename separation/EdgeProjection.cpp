#include "separation/EdgeProjection.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "core/Random.h"
#include "framework/FatalError.h"

namespace {

// By the sum of its two LP values, an edge is taken at once, or not at all.
constexpr double ACCEPT_EDGE = 0.99;
constexpr double NOT_ACCEPT_EDGE = 0.2;

// A reduced graph of at most so many vertices is not worth a search.
constexpr int TOO_SMALL = 5;

Edge largerFirst(int u, int v) { return {std::max(u, v), std::min(u, v)}; }

}  // namespace

EdgeProjection::EdgeProjection(const Graph& graph, TimeCheck timeCheck)
    : hasTimeLeft(std::move(timeCheck)),
      graphSize(graph.numberOfNodes()),
      adjacentMatrix(graph.adjacency()) {
  for (int v = 0; v < graphSize; ++v) adjacentListSize.push_back(graph.adjacentListSize(v));
  restartRandomSequence();
}

int EdgeProjection::separate(std::span<const double> lpValue) {
  clearInequalities();
  while (projectNextEdge(lpValue) && std::ssize(translator) > TOO_SMALL) {
    NodeLists theLhs;
    std::vector<int> theRhs;
    if (separation(lpValue, theLhs, theRhs) == 0) continue;
    lifting(theLhs, theRhs);
    storeInequalities(theLhs, theRhs, lpValue);
    break;
  }
  cleanUp();
  return 0;
}

void EdgeProjection::clearInequalities() {
  lhs.clear();
  rhs.clear();
  slack.clear();
}

/// False if no edge qualifies, or if the time is up.
bool EdgeProjection::projectNextEdge(std::span<const double> lpValue) {
  if (!hasTimeLeft() || !edgeSelection(lpValue)) return false;
  projection();
  getReducedGraph();
  return true;
}

// The working graph

void EdgeProjection::connect(int u, int v) {
  adjacentMatrix.insert(u, v);
  adjacentMatrix.insert(v, u);
  ++adjacentListSize[u];
  ++adjacentListSize[v];
}

void EdgeProjection::disconnect(int u, int v) {
  adjacentMatrix.erase(u, v);
  adjacentMatrix.erase(v, u);
  --adjacentListSize[u];
  --adjacentListSize[v];
}

bool EdgeProjection::pairwiseAdjacent(const std::vector<int>& nodes) const {
  const bits::Set all(graphSize, nodes);
  return std::ranges::all_of(nodes, [&](int node) {
    return bits::countCommon(adjacentMatrix[node], all) == std::ssize(nodes) - 1;
  });
}

/// There must be one. Nothing if the time is up.
std::optional<Edge> EdgeProjection::randomEdgeAmong(const std::vector<int>& nodes) const {
  const auto isEdge = [&](int p, int q) { return adjacent(nodes[p], nodes[q]); };
  const auto positions =
      randomSequence.pairBelow(static_cast<int>(nodes.size()), isEdge, hasTimeLeft);
  if (!positions) return std::nullopt;
  const auto [p, q] = *positions;
  return Edge{nodes[p], nodes[q]};
}

// Selection

/// Chooses `edge`, the edges to delete so that the neighbours of its end of smaller degree form a
/// clique, and the common neighbours that are left then.
bool EdgeProjection::edgeSelection(std::span<const double> lpValue) {
  if (graphSize < 2 || scanForEdge(lpValue) < NOT_ACCEPT_EDGE) return false;
  auto [end, otherEnd] = edge;
  if (adjacentListSize[otherEnd] < adjacentListSize[end]) std::swap(end, otherEnd);

  std::vector<int> neighborhood = getNeighborhood(end);
  std::erase(neighborhood, otherEnd);
  std::vector<int> maxClique = neighborhood;
  if (!pairwiseAdjacent(neighborhood)) {
    maxClique = computeMaximalClique(neighborhood);
    if (!hasTimeLeft()) return false;
    if (maxClique.empty()) {
      std::cout << "ERROR with maximal clique computation." << std::endl;
      fatal();
    }
  }

  const bits::Set kept(graphSize, maxClique);
  for (int neighbour : neighborhood) {
    if (!kept.contains(neighbour)) {
      deleteEdges.push_back({end, neighbour});
    } else if (adjacent(neighbour, otherEnd)) {
      deleteNodes.push_back(neighbour);
    }
  }
  return true;
}

/// Goes once round the edges from a random pair on, to the first that is heavy enough. Leaves the
/// heaviest that it met in `edge`, and returns its weight.
double EdgeProjection::scanForEdge(std::span<const double> lpValue) {
  int startNodeOne = getRandomNumber(graphSize), startNodeTwo = startNodeOne;
  while (startNodeTwo == startNodeOne) startNodeTwo = getRandomNumber(graphSize);
  if (startNodeOne < startNodeTwo) std::swap(startNodeOne, startNodeTwo);

  double bestWeight = 0;
  // The first row has a second turn, for the pairs before the start.
  for (int turn = 0; turn <= graphSize; ++turn) {
    const int a = (startNodeOne + turn) % graphSize;
    if (adjacentListSize[a] == 0) continue;
    const int end = turn == graphSize ? startNodeTwo : a;
    for (int b = bits::next(adjacentMatrix[a], turn == 0 ? startNodeTwo : 0);
         b != bits::NONE && b < end; b = bits::next(adjacentMatrix[a], b + 1)) {
      if (lpValue[a] + lpValue[b] <= bestWeight) continue;
      bestWeight = lpValue[a] + lpValue[b];
      edge = {a, b};
      if (bestWeight > ACCEPT_EDGE) return bestWeight;
    }
  }
  return bestWeight;
}

/// The largest of some cliques among the ascending `nodes`, each grown from a random edge by the
/// largest candidate.
std::vector<int> EdgeProjection::computeMaximalClique(const std::vector<int>& nodes) const {
  if (nodes.empty()) return {};
  const bits::Set all(graphSize, nodes);
  const auto hasNeighbour = [&](int node) { return bits::countCommon(adjacentMatrix[node], all); };
  if (std::ranges::none_of(nodes, hasNeighbour)) return {nodes.front()};

  const std::size_t MAX_ITER = 2 * nodes.size();
  std::vector<int> best, clique;
  bits::Set candidates(graphSize);
  for (std::size_t attempt = 0; attempt < MAX_ITER; ++attempt) {
    const std::optional<Edge> seed = randomEdgeAmong(nodes);
    if (!seed) break;
    const auto [p, q] = *seed;
    clique = {p, q};
    candidates.assignCommon(adjacentMatrix[p], adjacentMatrix[q]);
    int count = candidates.intersect(all);
    while (count > 0 && clique.size() + count > best.size()) {
      clique.push_back(candidates.last());
      count = candidates.intersect(adjacentMatrix[clique.back()]);
    }
    if (clique.size() + count > best.size()) best = clique;
  }
  return best;
}

// Projection

void EdgeProjection::projection() {
  updateGraph();
  std::vector<Edge> falseEdges = computeFalseEdges();
  updateGraph(falseEdges);
  addNode(std::move(falseEdges));
}

/// Removes the edge itself, the edges chosen for deletion, and those of the common neighbours.
void EdgeProjection::updateGraph() {
  disconnect(edge[0], edge[1]);
  for (const auto& [u, v] : deleteEdges) disconnect(u, v);
  for (int node : deleteNodes) {
    for (int neighbour : getNeighborhood(node)) {
      disconnect(node, neighbour);
      const bool withinClique = neighbour == edge[0] || neighbour == edge[1] ||
                                std::ranges::binary_search(deleteNodes, neighbour);
      if (!withinClique) deleteEdges.push_back({node, neighbour});
    }
  }
}

std::vector<Edge> EdgeProjection::computeFalseEdges() const {
  const std::vector<int> ofSecondEnd = getNeighborhood(edge[1]);
  std::vector<Edge> falseEdges;
  for (int a : getNeighborhood(edge[0])) {
    for (int b : ofSecondEnd) {
      if (!adjacent(a, b)) falseEdges.push_back(largerFirst(a, b));
    }
  }
  return falseEdges;
}

/// Removes the remaining edges of both ends, and adds the false edges.
void EdgeProjection::updateGraph(const std::vector<Edge>& falseEdges) {
  for (int end : edge) {
    for (int neighbour : getNeighborhood(end)) {
      disconnect(end, neighbour);
      deleteEdges.push_back(largerFirst(end, neighbour));
    }
  }
  for (const auto& [u, v] : falseEdges) connect(u, v);
}

/// Moves the projection in hand into the history.
void EdgeProjection::addNode(std::vector<Edge> falseEdges) {
  auto nodes = std::exchange(deleteNodes, {});
  auto edges = std::exchange(deleteEdges, {});
  if (currentNode) {
    currentNode =
        currentNode->addNode(edge, std::move(nodes), std::move(edges), std::move(falseEdges));
  } else {
    history = std::make_unique<ProjectionNode>(edge, std::move(nodes), std::move(edges),
                                               std::move(falseEdges), nullptr);
    currentNode = history.get();
  }
}

/// Undoes the projections, the last one first.
void EdgeProjection::cleanUp() {
  for (const ProjectionNode* node = currentNode; node; node = node->getPreviousNode()) {
    std::vector<int> clique = node->getDeletedNodes();
    clique.insert(clique.end(), {node->getEdge(0), node->getEdge(1)});
    for (std::size_t i = 0; i < clique.size(); ++i) {
      for (std::size_t j = 0; j < i; ++j) connect(clique[i], clique[j]);
    }
    for (const auto& [u, v] : node->getDeletedEdges()) connect(u, v);
    for (const auto& [u, v] : node->getFalseEdges()) disconnect(u, v);
  }
  history.reset();
  currentNode = nullptr;
}

// Inspection

const std::vector<Edge>& EdgeProjection::checkStrongProjectability() {
  projectable.clear();
  for (int u = 0; u < graphSize; ++u) {
    for (int v : getNeighborhood(u)) {
      if (v < u && stronglyProjectable(u, v)) projectable.push_back({u, v});
    }
  }
  return projectable;
}

/// The edge must be the centre of no diamond and no bull, and the private neighbours of one of its
/// ends must form a clique.
bool EdgeProjection::stronglyProjectable(int u, int v) const {
  std::vector<int> common, onlyOfU, onlyOfV;
  for (int w = 0; w < graphSize; ++w) {
    if (w == u || w == v) continue;
    if (adjacent(u, w)) {
      (adjacent(v, w) ? common : onlyOfU).push_back(w);
    } else if (adjacent(v, w)) {
      onlyOfV.push_back(w);
    }
  }
  if (!pairwiseAdjacent(common)) return false;
  if (!pairwiseAdjacent(onlyOfU) && !pairwiseAdjacent(onlyOfV)) return false;
  if (common.empty()) return true;

  const bits::Set commonSet(graphSize, common);
  const auto seesCommon = [&](int w) {
    return bits::countCommon(adjacentMatrix[w], commonSet) > 0;
  };
  std::erase_if(onlyOfU, seesCommon);
  std::erase_if(onlyOfV, seesCommon);
  return std::ranges::all_of(onlyOfU, [&](int a) {
    return std::ranges::all_of(onlyOfV, [&](int b) { return adjacent(a, b); });
  });
}

void EdgeProjection::printRoot() const {
  std::cout << "\n\nReduction Graph:\n";
  for (int u = 1; u < graphSize; ++u) {
    std::cout << "\t";
    for (int v = 0; v < u; ++v) std::cout << adjacent(u, v) << " ";
    std::cout << "\n";
  }
  std::cout << "\nAdjacent List sizes:\n\t";
  for (int degree : adjacentListSize) std::cout << degree << " ";
  std::cout << "\n\n" << std::endl;
}

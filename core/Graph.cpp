/*
 * Keeps the graph in two forms that must agree: sorted neighbour lists for walking and a bit
 * matrix for adjacency tests. Lists, weights and input numbers share one index per vertex, so a
 * deletion erases the same position in each and then rebuilds the matrix from the renumbered
 * lists. The edge count comes from the constructor, is not touched by pushing edges, and falls as
 * deletions remove them. The lists must be sorted and the translator filled before the first
 * deletion.
 */
#include "core/Graph.h"

#include <algorithm>
#include <numeric>

#include "framework/FatalError.h"

namespace {

/// Gives each surviving vertex the index it has once the ascending `deleteNodes` are gone.
void renumber(std::vector<int>& nodes, const std::vector<int>& deleteNodes) {
  // Subtracts the number of deleted vertices below the node: with {1, 4} deleted, 3 becomes 2 and
  // 5 becomes 3.
  for (int& node : nodes) node -= std::ranges::lower_bound(deleteNodes, node) - deleteNodes.begin();
}

}  // namespace

Graph::Graph(int nodeNumber, int edgeNumber, bool weighted, InequalityLog& log)
    : adjacency_(nodeNumber, nodeNumber),
      adjacentList(nodeNumber),
      numberOfEdges_(edgeNumber),
      weighted_(weighted),
      weightsOfNodes(nodeNumber, 1.0),
      log_(log) {
  calculateDensity();
}

void Graph::pushAdjacentNodes(int rightNode, int leftNode) {
  adjacentList[rightNode].push_back(leftNode);
  adjacentList[leftNode].push_back(rightNode);
  adjacency_.insert(rightNode, leftNode);
  adjacency_.insert(leftNode, rightNode);
}

void Graph::sortAdjacentList() {
  for (std::vector<int>& list : adjacentList) std::ranges::sort(list);
}

void Graph::initializeTranslator() {
  translateNodes.resize(numberOfNodes());
  std::iota(translateNodes.begin(), translateNodes.end(), 0);
}

bool Graph::isMemberOfAdjacentList(int index, int& begin, int node) const {
  const std::vector<int>& list = adjacentList[index];
  while (begin < std::ssize(list) && list[begin] < node) ++begin;
  if (begin >= std::ssize(list) || list[begin] != node) return false;
  // Steps past the match, so a caller finds the entry at `begin` - 1. In the list {2, 5, 9},
  // asking for 5 from 0 leaves `begin` at 2.
  ++begin;
  return true;
}

double Graph::weightOf(std::span<const int> nodes) const {
  double total = 0;
  for (int node : nodes) total += weight(node);
  return total;
}

void Graph::requireStable(std::span<const int> nodes, std::string_view complaint) const {
  const bits::Set members(numberOfNodes(), nodes);
  // No vertex is its own neighbour, so a count above zero means that another member is adjacent.
  const auto hasNeighbour = [&](int node) { return bits::countCommon(adjacency_[node], members); };
  if (std::ranges::none_of(nodes, hasNeighbour)) return;
  std::string list;
  for (int node : nodes) list += std::to_string(node) + " ";
  fatal(complaint, "Solution:\t", list);
}

void Graph::deleteNodesFromGraph(const std::vector<int>& deleteNodes) {
  // This runs while the old indices still hold. Afterwards no list names a deleted vertex, which
  // renumber() relies on.
  for (int node : deleteNodes) removeEdgesOf(node);

  // The largest vertex goes first, so the others keep their indices.
  for (auto node = deleteNodes.rbegin(); node != deleteNodes.rend(); ++node) {
    adjacentList.erase(adjacentList.begin() + *node);
    translateNodes.erase(translateNodes.begin() + *node);
    weightsOfNodes.erase(weightsOfNodes.begin() + *node);
  }

  // Built afresh, since every index above a deleted vertex has shifted.
  adjacency_ = bits::Matrix(numberOfNodes(), numberOfNodes());
  for (int node = 0; node < numberOfNodes(); ++node) {
    renumber(adjacentList[node], deleteNodes);
    for (int neighbour : adjacentList[node]) adjacency_.insert(node, neighbour);
  }
  calculateDensity();
}

void Graph::deleteNodesFromGraph(const std::vector<int>& deleteNodes,
                                 std::vector<int>& visitedNodes) {
  // The neighbours must be collected first, because the deletion clears these lists. They are old
  // indices, so they are renumbered together with the rest of the work list afterwards.
  for (int node : deleteNodes) {
    for (int neighbour : adjacentList[node]) {
      if (std::ranges::binary_search(deleteNodes, neighbour)) continue;
      if (std::ranges::count(visitedNodes, neighbour) == 0) visitedNodes.push_back(neighbour);
    }
  }
  deleteNodesFromGraph(deleteNodes);
  renumber(visitedNodes, deleteNodes);
  fixedVariables += static_cast<int>(deleteNodes.size());
}

// An edge between two deleted vertices is counted off once, since the first call also takes it out
// of the second vertex's list.
void Graph::removeEdgesOf(int node) {
  for (int neighbour : adjacentList[node]) {
    int behind = 0;
    if (!isMemberOfAdjacentList(neighbour, behind, node)) {
      fatal("ERROR in Graph::deleteNodesFromGraph:\n", "Vertex ", node,
            " could not be found in the adjacent list of node ", neighbour, " .");
    }
    adjacentList[neighbour].erase(adjacentList[neighbour].begin() + behind - 1);
    --numberOfEdges_;
  }
  adjacentList[node].clear();
}

void Graph::fixVariablesFirstLP(int numberOfFixedNodes) {
  fixedVariablesFirstLP += numberOfFixedNodes;
  fixedVariables += numberOfFixedNodes;
}

void Graph::calculateDensity() {
  const double n = numberOfNodes();
  // Dividing step by step in double avoids the product n * (n - 1) in int. Four vertices with 3
  // edges give 3 / 4 / 3 * 2 = 0.5.
  density = n > 1 ? numberOfEdges_ / n / (n - 1) * 2 : -1;
}

void Graph::printStatistic(std::ostream& out) const {
  out << "  Number of fixed variables according to LP\t:  " << fixedVariablesFirstLP
      << "\n  Number of fixed variables according to clique\t:  "
      << fixedVariables - fixedVariablesFirstLP;
}

void Graph::output(std::ostream& out) const {
  const std::string rule(54, '-');
  out << "\nGraph:\n"
      << rule << "\nnNodes:\t" << numberOfNodes() << "\nnEdges:\t" << numberOfEdges_
      << "\nDensity:\t" << density << "\n\nEdges:\n";
  for (int node = 0; node < numberOfNodes(); ++node) {
    out << "  node[" << node << "]:\t";
    for (int neighbour : adjacentList[node]) out << neighbour << " ";
    out << "\n";
  }
  out << rule << "\n" << std::endl;
}

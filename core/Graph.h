#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bits.h"
#include "core/InequalityLog.h"

/// The simple graph of one run. Its vertices are the current indices 0 to n - 1, which differ from
/// the numbers of the input file once preprocessing has deleted some.
///
/// Order of use: push edges and weights, sortAdjacentList(), initializeTranslator(), delete, read.
class Graph {
 public:
  /// `edgeNumber` edges are to be pushed. The log must outlive the graph.
  Graph(int nodeNumber, int edgeNumber, bool weighted, InequalityLog& log);

  void pushAdjacentNodes(int rightNode, int leftNode);
  void pushWeight(int i, double weight) { weightsOfNodes[i] = weight; }
  void sortAdjacentList();
  void initializeTranslator();

  int numberOfNodes() const { return static_cast<int>(adjacentList.size()); }
  int numberOfEdges() const { return numberOfEdges_; }
  /// -1 for fewer than two vertices.
  double getDensity() const { return density; }

  /// Ascending. A deletion invalidates it.
  const std::vector<int>& getAdjacentList(int i) const { return adjacentList[i]; }
  int adjacentListSize(int i) const { return static_cast<int>(adjacentList[i].size()); }
  int adjacentListElement(int i, int j) const { return adjacentList[i][j]; }

  /// Whether `node` stands in list `index` at position `begin` or later. Moves `begin` to the first
  /// larger entry, so that ascending questions cost one pass over the list together.
  bool isMemberOfAdjacentList(int index, int& begin, int node) const;

  bool adjacent(int u, int v) const { return adjacency_.contains(u, v); }
  const bits::Matrix& adjacency() const { return adjacency_; }

  bool weighted() const { return weighted_; }
  /// 1 in an unweighted graph.
  double weight(int i) const { return weightsOfNodes[i]; }
  const std::vector<double>& weights() const { return weightsOfNodes; }
  double weightOf(std::span<const int> nodes) const;

  /// Ends the run if two of the vertices are adjacent, with `complaint` and the list.
  void requireStable(std::span<const int> nodes, std::string_view complaint) const;

  /// The vertex's number in the input file.
  int translateNode(int index) const { return translateNodes[index]; }
  std::span<const int> inputNumbers() const { return translateNodes; }

  /// Deletes the vertices, given in ascending order, and renumbers the rest in their order.
  void deleteNodesFromGraph(const std::vector<int>& deleteNodes);

  /// Deletes a clique and counts it as fixed. `visitedNodes`, a work list that holds none of the
  /// clique, gains the clique's neighbours that it lacks, and is renumbered.
  void deleteNodesFromGraph(const std::vector<int>& deleteNodes, std::vector<int>& visitedNodes);

  /// Counts vertices as fixed by the edge LP.
  void fixVariablesFirstLP(int numberOfFixedNodes);
  bool allVariablesFixed() const { return fixedVariables == numberOfNodes(); }

  InequalityLog& log() const { return log_; }
  const std::string& getFileName() const { return log_.fileName(); }

  void printStatistic(std::ostream& out) const;
  void output(std::ostream& out) const;

 private:
  void removeEdgesOf(int node);
  void calculateDensity();

  // First, so that an absurd number of vertices fails at once, in one allocation.
  bits::Matrix adjacency_;
  std::vector<std::vector<int>> adjacentList;
  int numberOfEdges_;
  bool weighted_;
  std::vector<double> weightsOfNodes;
  double density = -1;
  int fixedVariablesFirstLP = 0;
  int fixedVariables = 0;
  std::vector<int> translateNodes;
  InequalityLog& log_;
};

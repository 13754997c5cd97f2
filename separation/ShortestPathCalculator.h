#pragma once

#include <span>
#include <vector>

/// Dijkstra's method on a directed graph, for paths shorter than a bound. A search allocates
/// nothing, and gives up where the distances reach the bound.
class ShortestPathCalculator {
 public:
  /// The arcs of node u are the positions adjPtr[u] to adjPtr[u + 1] - 1 of `adjList` (their heads)
  /// and `edgeWeight` (their lengths, none negative).
  ShortestPathCalculator(std::vector<int> adjPtr, std::vector<int> adjList,
                         std::vector<double> edgeWeight, double bound, double tol);

  /// The length of a shortest path, or the bound if there is none that is shorter by the tolerance.
  /// `predNode`, with an entry for each node, then leads from `endNode` back to `startNode`.
  double calculateShortestPath(int startNode, int endNode, std::span<int> predNode);

  /// Puts every node but `startNode` into the heap, all with the bound for a label.
  void buildHeap(int startNode);

  /// Takes a node of smallest label out of the heap.
  int extractMin();

  /// Lowers the label of a node that is in the heap.
  void changeKey(int node, double label);

 private:
  void place(int node, int position) {
    m_heap[position] = node;
    m_invHeap[node] = position;
  }
  double labelAt(int position) const { return m_nodeLabel[m_heap[position]]; }

  int m_nNodes;
  std::vector<int> m_adjPtr;
  std::vector<int> m_adjList;
  std::vector<double> m_edgeWeight;
  double m_bound;
  double m_tol;
  int m_heapSize = 0;
  std::vector<int> m_heap;  // the heap, and behind it the nodes that have left it
  std::vector<int> m_invHeap;
  std::vector<double> m_nodeLabel;
};

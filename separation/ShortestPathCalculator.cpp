/*
 * Searches outward from the start node, settling the nearest open node each time, until the end
 * node is settled or the distances come within the tolerance of the bound. Each search begins with
 * buildHeap(), which resets the heap and the labels, so one object serves many searches in turn.
 * m_heap and m_invHeap mirror each other and change together through place(). A node whose
 * position is m_heapSize or more has been settled.
 */
#include "separation/ShortestPathCalculator.h"

#include <algorithm>
#include <numeric>

ShortestPathCalculator::ShortestPathCalculator(std::vector<int> adjPtr, std::vector<int> adjList,
                                               std::vector<double> edgeWeight, double bound,
                                               double tol)
    : m_nNodes(static_cast<int>(adjPtr.size()) - 1),
      m_adjPtr(std::move(adjPtr)),
      m_adjList(std::move(adjList)),
      m_edgeWeight(std::move(edgeWeight)),
      m_bound(bound),
      m_tol(tol),
      m_heap(m_nNodes),
      m_invHeap(m_nNodes),
      m_nodeLabel(m_nNodes) {}

double ShortestPathCalculator::calculateShortestPath(int startNode, int endNode,
                                                     std::span<int> predNode) {
  buildHeap(startNode);
  int currentNode = startNode;
  double minLabel = 0;
  while (m_bound - m_tol > minLabel && currentNode != endNode) {
    for (int arc = m_adjPtr[currentNode]; arc < m_adjPtr[currentNode + 1]; ++arc) {
      const int nextNode = m_adjList[arc];
      const double nextLabel = minLabel + m_edgeWeight[arc];
      // Labels start at the bound, so an arc that would reach the bound changes nothing, and a
      // settled node keeps its predecessor.
      if (m_nodeLabel[nextNode] <= nextLabel || m_invHeap[nextNode] >= m_heapSize) continue;
      changeKey(nextNode, nextLabel);
      predNode[nextNode] = currentNode;
    }
    // The heap is not empty here, since the end node stays in it until the loop ends.
    currentNode = extractMin();
    minLabel = m_nodeLabel[currentNode];
  }
  return currentNode == endNode ? minLabel : m_bound;
}

void ShortestPathCalculator::buildHeap(int startNode) {
  m_heapSize = m_nNodes - 1;
  std::iota(m_heap.begin(), m_heap.end(), 0);
  std::iota(m_invHeap.begin(), m_invHeap.end(), 0);
  // With all labels equal, every order is a heap, so a swap is enough to take the start node out.
  place(m_nNodes - 1, startNode);
  place(startNode, m_nNodes - 1);
  std::ranges::fill(m_nodeLabel, m_bound);
}

int ShortestPathCalculator::extractMin() {
  const int min = m_heap[0];
  // The last node makes room for `min` behind the heap and sinks from the root instead.
  const int insertNode = m_heap[--m_heapSize];
  place(min, m_heapSize);

  int parent = 0;
  for (int child = 1; child < m_heapSize; child = 2 * parent + 1) {
    if (child + 1 < m_heapSize && labelAt(child + 1) <= labelAt(child)) ++child;
    if (m_nodeLabel[insertNode] < labelAt(child)) break;
    place(m_heap[child], parent);
    parent = child;
  }
  place(insertNode, parent);
  return min;
}

void ShortestPathCalculator::changeKey(int node, double label) {
  int position = m_invHeap[node];
  while (position > 0 && labelAt((position - 1) / 2) > label) {
    const int parent = (position - 1) / 2;
    place(m_heap[parent], position);
    position = parent;
  }
  place(node, position);
  m_nodeLabel[node] = label;
}

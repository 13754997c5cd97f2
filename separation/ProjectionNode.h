#pragma once

#include <array>
#include <memory>
#include <vector>

using Edge = std::array<int, 2>;

/// The record of one edge projection. The records of a pass form a chain, which is walked
/// backwards to lift inequalities and to restore the graph.
class ProjectionNode {
 public:
  ProjectionNode(Edge theEdge, std::vector<int> theDeletedNodes, std::vector<Edge> theDeletedEdges,
                 std::vector<Edge> theFalseEdges, ProjectionNode* prevNode)
      : edge(theEdge),
        deletedNodes(std::move(theDeletedNodes)),
        deletedEdges(std::move(theDeletedEdges)),
        falseEdges(std::move(theFalseEdges)),
        previousNode(prevNode) {}

  /// Records the next projection. This node owns the new one.
  ProjectionNode* addNode(Edge theEdge, std::vector<int> theDeletedNodes,
                          std::vector<Edge> theDeletedEdges, std::vector<Edge> theFalseEdges) {
    itsNodes.push_back(std::make_unique<ProjectionNode>(theEdge, std::move(theDeletedNodes),
                                                        std::move(theDeletedEdges),
                                                        std::move(theFalseEdges), this));
    return itsNodes.back().get();
  }

  int getEdge(int i) const { return edge[i]; }
  /// The common neighbours that went with the edge. With its ends they form a clique.
  const std::vector<int>& getDeletedNodes() const { return deletedNodes; }
  /// The removed edges, but for those of that clique.
  const std::vector<Edge>& getDeletedEdges() const { return deletedEdges; }
  /// The added edges.
  const std::vector<Edge>& getFalseEdges() const { return falseEdges; }
  /// Null for the first projection of a pass.
  const ProjectionNode* getPreviousNode() const { return previousNode; }

 private:
  Edge edge;
  std::vector<int> deletedNodes;
  std::vector<Edge> deletedEdges;
  std::vector<Edge> falseEdges;
  ProjectionNode* previousNode;
  std::vector<std::unique_ptr<ProjectionNode>> itsNodes;
};

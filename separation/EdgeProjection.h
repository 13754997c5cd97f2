#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/Bits.h"
#include "core/Graph.h"
#include "framework/Timer.h"
#include "separation/ProjectionNode.h"

class StableSetMaster;

struct InequalitiesAndWeights {
  int iinequality;
  double weight;

  bool operator<(const InequalitiesAndWeights& other) const { return weight < other.weight; }
};

/// Rank inequalities by edge projection.
///
/// Projecting an edge removes its ends and their common neighbours, and joins the other neighbours
/// of one end to those of the other by false edges. If the neighbours of one end form a clique,
/// which deleting some of its edges brings about, this lowers the stability number by exactly 1.
/// So an inequality of the projected graph that relies on a false edge holds in the graph before,
/// with the removed vertices added on the left and 1 on the right. Deleting edges does no harm:
/// what holds for a graph with fewer edges holds for the graph.
///
/// A pass projects on a working copy of the graph, and restores that in the end, also if it is cut
/// short by the time check.
class EdgeProjection {
 public:
  using NodeLists = std::vector<std::vector<int>>;

  /// Copies the graph, and restarts the random sequence.
  explicit EdgeProjection(const Graph& graph, TimeCheck timeCheck);

  /// One pass that projects until what is left has violated cliques, lifts those and stores the
  /// ones that are still violated. Returns 0.
  int separate(std::span<const double> lpValue);

  /// One pass that projects until a small graph is left, solves that by a nested run, and stores
  /// its stability number, lifted, as the only inequality. Returns 0.
  int computeLargeInequality(std::span<const double> lpValue, const StableSetMaster& theMaster);

  /// What the last pass stored: ascending vertex lists, or null if none, and right-hand sides.
  const NodeLists* getLHS() const { return lhs.empty() ? nullptr : &lhs; }
  const std::vector<int>& getRHS() const { return rhs; }

  /// Thins out 10 or more stored inequalities, keeping those of least weight.
  void cleanUpInequalities();

  /// The edges, larger end first, that could be projected without deleting edges first.
  const std::vector<Edge>& checkStrongProjectability();

  /// Prints the working graph on the standard output.
  void printRoot() const;

 private:
  // The working graph
  bool adjacent(int u, int v) const { return adjacentMatrix.contains(u, v); }
  void connect(int u, int v);
  void disconnect(int u, int v);
  std::vector<int> getNeighborhood(int node) const { return bits::members(adjacentMatrix[node]); }
  bool pairwiseAdjacent(const std::vector<int>& nodes) const;
  std::optional<Edge> randomEdgeAmong(const std::vector<int>& nodes) const;
  bool stronglyProjectable(int u, int v) const;

  // Selection, projection and restoration
  void clearInequalities();
  bool projectNextEdge(std::span<const double> lpValue);
  bool edgeSelection(std::span<const double> lpValue);
  double scanForEdge(std::span<const double> lpValue);
  std::vector<int> computeMaximalClique(const std::vector<int>& nodes) const;
  void projection();
  void updateGraph();
  std::vector<Edge> computeFalseEdges() const;
  void updateGraph(const std::vector<Edge>& falseEdges);
  void addNode(std::vector<Edge> falseEdges);
  void cleanUp();

  // In ReducedGraphSeparation.cpp
  void getReducedGraph();
  int separation(std::span<const double> lpValue, NodeLists& theLhs, std::vector<int>& theRhs);
  int cliqueSeparation(std::span<const double> lpValue, NodeLists& theLhs);
  void lifting(NodeLists& theLhs, std::vector<int>& theRhs) const;
  void lift(std::vector<int>& theLhs, int& theRhs) const;
  void storeInequalities(const NodeLists& theLhs, const std::vector<int>& theRhs,
                         std::span<const double> lpValue);

  // In LargeRankInequality.cpp
  void solveStableSet(std::vector<int>& theLhs, int& theRhs,
                      const StableSetMaster& theMaster) const;
  void writeReducedGraph(const std::string& fileName) const;
  void liftAndStore(std::vector<int> theLhs, int theRhs);

  TimeCheck hasTimeLeft;
  int graphSize;
  bits::Matrix adjacentMatrix;  // symmetric, so that a neighbourhood is one row
  std::vector<int> adjacentListSize;
  // The reduced graph is the working graph on these vertices: those that have an edge, ascending.
  std::vector<int> translator;

  // The projection in hand
  Edge edge = {-1, -1};
  std::vector<int> deleteNodes;
  std::vector<Edge> deleteEdges;

  std::unique_ptr<ProjectionNode> history;
  ProjectionNode* currentNode = nullptr;

  NodeLists lhs;
  std::vector<int> rhs;
  std::vector<double> slack;  // the LP weights of the left-hand sides
  std::vector<Edge> projectable;
};

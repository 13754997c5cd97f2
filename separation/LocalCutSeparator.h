#pragma once

#include <optional>
#include <vector>

#include "core/Graph.h"
#include "core/StableSetLPSolution.h"
#include "framework/Separator.h"
#include "separation/IntegerCut.h"

struct NodesAndWeights2 {
  int inode;
  double wweight;  ///< its LP value

  /// Sorts the largest value to the front.
  bool operator<(const NodesAndWeights2& other) const { return wweight > other.wweight; }
};

/// Lists all stable sets of a small connected subgraph of fractional vertices, and asks an LP how
/// far one can go from their centroid towards the LP solution within their convex hull. If the
/// solution lies outside, the duals describe the face that is hit, and that is the cut.
class LocalCutSeparator : public ABA_SEPARATOR {
 public:
  /// Bit d says whether the d-th vertex of the subgraph is a member.
  using StableSet = unsigned;

  LocalCutSeparator(const StableSetLPSolution& solution, const Graph& theGraph);

  /// Finds at most one row.
  void separate() override;

  /// The common divisor of two numbers of a magnitude of at least `eps`, up to `eps`.
  static double calculateGCD(double a, double b, double eps);

  /// Scales and rounds the duals to a row over the positions in the subgraph. Nothing if a number
  /// does not fit an int, or if rounding has made the row cut off one of `allSolutions`.
  static std::optional<IntegerCut> roundedCut(const std::vector<double>& duals,
                                              const std::vector<double>& innerPoint,
                                              const std::vector<StableSet>& allSolutions,
                                              double eps);

 private:
  static constexpr int MAX_NUMBER_OF_NODES = 15;
  static constexpr int MIN_NUMBER_OF_NODES = 4;

  bool getPartitialGraph();
  void collectFractionalNodes();
  int targetSize() const;
  int startFromNewSeed();
  bool addNeighboursOf(int node);
  int positionOf(int node) const;

  std::vector<StableSet> enumerateStableSets() const;
  std::vector<double> centroid(const std::vector<StableSet>& allSolutions) const;
  std::optional<std::vector<double>> separatingDuals(const std::vector<StableSet>& allSolutions,
                                                     const std::vector<double>& innerPoint) const;

  StableSetMaster& stableSetMaster() const { return lpSolution.stableSetMaster(); }
  int numberOfNodes() const { return static_cast<int>(nodes.size()); }

  const StableSetLPSolution& lpSolution;
  const Graph& itsGraph;
  std::vector<NodesAndWeights2> fractionalValue;  // the candidates for the subgraph
  std::vector<int> nodes;                         // the subgraph, in the end ascending
};

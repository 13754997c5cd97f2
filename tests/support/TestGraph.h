#pragma once

#include <random>
#include <string>
#include <utility>
#include <vector>

/// A graph as the tests see it. It shares no code with the solver.
struct TestGraph {
  int n = 0;
  std::vector<std::pair<int, int>> edges = {};
  std::vector<double> weights = {};  ///< none for an unweighted graph

  static TestGraph path(int n);
  static TestGraph cycle(int n);
  static TestGraph complete(int n);
  static TestGraph random(int n, double density, std::mt19937& generator);

  TestGraph withWeights(std::vector<double> newWeights) const;
  /// The disjoint union of two unweighted graphs.
  TestGraph operator+(const TestGraph& other) const;

  bool isStable(const std::vector<int>& nodes) const;
  long double weightOf(const std::vector<int>& nodes) const;
  /// The weight of a heaviest stable set, by plain branching. For up to 64 vertices.
  long double optimum() const;

  /// The weight file is called "weights".
  std::string instanceText() const;
  std::string weightText() const;
};

/// Weights of one of several kinds that have each been hard on an LP-based solver.
std::vector<double> awkwardWeights(int n, std::mt19937& generator);

/// How far a proved optimum may be off: not at all for whole weights and a value below 1e13.
long double promisedPrecision(const std::vector<double>& weights, long double optimum);

inline int uniform(int low, int high, std::mt19937& generator) {
  return std::uniform_int_distribution(low, high)(generator);
}

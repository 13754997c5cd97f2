/*
 * Compares the verdicts of RowVerifier with optima that are known by other means: by enumeration
 * for small random graphs, by addition for graphs put together from such parts, and by a formula
 * for a long cycle. A row must be accepted when its right-hand side is the optimum and refused
 * below it, and each refusal must come with a stable set that proves it. Random problems depend on
 * the seed alone, so the seed in a failure message is enough to repeat the case.
 */
#include "checker/RowVerifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <unordered_map>
#include <vector>

#include "checker/Graph.h"
#include "checker/Rejection.h"
#include "checker/Search.h"

namespace checker {
namespace {

/// A graph, the left-hand side of a row, and its largest sum over a stable set.
struct Problem {
  int size = 0;
  std::vector<Edge> edges;
  std::vector<Term> terms;
  Weight optimum = 0;
};

/// Tries each vertex in and out, with no bound and no reduction. For fewer than 64 vertices.
class Enumeration {
 public:
  explicit Enumeration(const Problem& problem) : neighbours_(problem.size), weights_(problem.size) {
    for (const auto& [u, v] : problem.edges) {
      // Setting a bit twice changes nothing, so repeated edges do no harm, whereas the
      // coefficients of repeated terms add up below.
      neighbours_[u] |= Mask{1} << v;
      neighbours_[v] |= Mask{1} << u;
    }
    for (const Term& term : problem.terms) weights_[term.vertex] += term.coefficient;
  }

  // One bit for each vertex: three vertices give 0b111, and none gives 0, whose optimum is 0.
  Weight optimum() { return optimumAmong((Mask{1} << weights_.size()) - 1); }

 private:
  using Mask = std::uint64_t;

  // Splits on the lowest vertex: either it is in, and its neighbours drop out, or it is left out.
  // Different choices often leave the same remainder, which is looked up instead of being solved
  // again.
  Weight optimumAmong(Mask vertices) {
    if (vertices == 0) return 0;
    if (const auto known = known_.find(vertices); known != known_.end()) return known->second;
    const int vertex = std::countr_zero(vertices);
    const Mask others = vertices & (vertices - 1);
    const Weight in = weights_[vertex] + optimumAmong(others & ~neighbours_[vertex]);
    const Weight best = std::max(in, optimumAmong(others));
    return known_[vertices] = best;
  }

  std::vector<Mask> neighbours_;
  std::vector<Weight> weights_;
  std::unordered_map<Mask, Weight> known_;
};

int draw(std::mt19937& random, int low, int high) {
  return std::uniform_int_distribution(low, high)(random);
}

/// Sparse to complete, with unit, small, mixed or huge coefficients, and some repeats of edges and
/// of vertices.
Problem randomProblem(std::mt19937& random, int minSize, int maxSize) {
  constexpr int LARGEST = std::numeric_limits<int>::max();
  constexpr std::pair<int, int> RANGES[] = {
      {1, 1}, {1, 3}, {1, 30}, {-3, 8}, {LARGEST - 9, LARGEST}};
  const auto [low, high] = RANGES[draw(random, 0, std::size(RANGES) - 1)];

  Problem problem;
  problem.size = draw(random, minSize, maxSize);
  const int degree = draw(random, 0, 3) > 0 ? draw(random, 2, 7) : draw(random, 0, problem.size);
  for (int v = 0; v < problem.size; ++v) {
    for (int u = 0; u < v; ++u) {
      // An edge appears with probability degree / size, so a vertex has nearly `degree` neighbours
      // on average. The degree 0 gives no edges, and a degree of at least the size gives the
      // complete graph.
      if (draw(random, 1, problem.size) > degree) continue;
      problem.edges.emplace_back(u, v);
      if (draw(random, 0, 9) == 0) problem.edges.emplace_back(v, u);
    }
    problem.terms.push_back({v, draw(random, low, high)});
    // Unit rows get no repeats, as two terms of 1 would add up to a coefficient of 2.
    if (low != high && draw(random, 0, 9) == 0)
      problem.terms.push_back({v, draw(random, low, high)});
  }
  std::ranges::shuffle(problem.terms, random);
  problem.optimum = Enumeration(problem).optimum();
  return problem;
}

/// Adds `part` as a graph of its own.
void append(Problem& whole, const Problem& part) {
  for (const auto& [u, v] : part.edges) whole.edges.emplace_back(whole.size + u, whole.size + v);
  for (const auto& [vertex, coefficient] : part.terms) {
    whole.terms.push_back({whole.size + vertex, coefficient});
  }
  // The size grows only after edges and terms have been shifted by it: vertex 3 of a part becomes
  // 13 behind ten others. No edge joins the parts, so their optima add up.
  whole.size += part.size;
  whole.optimum += part.optimum;
}

/// Multiplies the vertex numbers.
Problem spreadOut(Problem problem, int factor) {
  // The numbers in between become vertices without edges or terms, so the optimum stays.
  problem.size *= factor;
  for (Edge& edge : problem.edges) edge = {edge.first * factor, edge.second * factor};
  for (Term& term : problem.terms) term.vertex *= factor;
  return problem;
}

void expectViolator(const Problem& problem, Weight rhs, const std::optional<StableSet>& violator) {
  ASSERT_TRUE(violator) << "accepted at " << rhs << ", though the optimum is " << problem.optimum;
  const std::set<int> members(violator->vertices.begin(), violator->vertices.end());
  for (const auto& [u, v] : problem.edges) ASSERT_FALSE(members.contains(u) && members.contains(v));
  Weight sum = 0;
  // Adds up repeated terms of a vertex, as the row itself does.
  for (const Term& term : problem.terms) sum += members.contains(term.vertex) * term.coefficient;
  EXPECT_GT(sum, rhs);
  EXPECT_EQ(sum, violator->weight);
}

/// All on one verifier, so that a row it remembers wrongly would show.
void expectExactVerdicts(const Problem& problem) {
  const Graph graph(problem.size, problem.edges);
  RowVerifier verifier(graph);
  EXPECT_FALSE(verifier.findViolator({problem.terms, problem.optimum}));
  // The optimum is at least 0, thanks to the empty set, so each of these values lies below it. For
  // 7 they are 6, 2 and 2, the last one asking the same question again.
  for (Weight rhs : {problem.optimum - 1, problem.optimum / 2 - 1, problem.optimum / 2 - 1}) {
    expectViolator(problem, rhs, verifier.findViolator({problem.terms, rhs}));
  }
}

TEST(RowVerifier, AgreesWithEnumeration) {
  for (int seed = 0; seed < 1500 && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    expectExactVerdicts(seed % 3 == 0 ? randomProblem(random, 0, 8)
                                      : randomProblem(random, 15, 32));
  }
}

TEST(RowVerifier, AgreesWithEnumerationWhereverTheVerticesLie) {
  for (int seed = 0; seed < 200 && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // At most 20 vertices, as 20 times 100,000,000 is 2,000,000,000 and still fits an int.
    const Problem problem = randomProblem(random, 1, seed % 2 == 0 ? 4 : 20);
    for (int factor : {37, Graph::MAX_MATRIX_SIZE + 1, 100'000'000}) {
      expectExactVerdicts(spreadOut(problem, factor));
    }
  }
}

// The hub keeps the parts together, and out of reach of the reductions, until it is branched on.
TEST(RowVerifier, DecidesRowsOverHundredsOfVertices) {
  for (int seed = 0; seed < 60 && !HasFailure(); ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    Problem problem;
    while (problem.size < 60 + 9 * seed) append(problem, randomProblem(random, 5, 24));
    if (seed % 2 == 0) {
      // Joined to every other vertex, the hub can only be alone in a stable set, with the sum 1.
      // That leaves the optimum of the parts as it is, provided it is at least 1.
      const int hub = problem.size++;
      for (int vertex = 0; vertex < hub; ++vertex) problem.edges.emplace_back(vertex, hub);
      problem.terms.push_back({hub, 1});
    }
    expectExactVerdicts(problem);
  }
}

TEST(RowVerifier, DecidesALongOddCycle) {
  Problem cycle;
  cycle.size = 2001;
  for (int vertex = 0; vertex < cycle.size; ++vertex) {
    cycle.edges.emplace_back(vertex, (vertex + 1) % cycle.size);
    cycle.terms.push_back({vertex, 1});
  }
  // No two neighbours on the cycle can both be in, so 2001 vertices allow 1000.
  cycle.optimum = cycle.size / 2;
  expectExactVerdicts(cycle);
}

TEST(RowVerifier, RejectsARowThatIsTooLargeToProve) {
  Row row;
  // Runs up to and including the limit, which makes one term too many.
  for (int vertex = 0; vertex <= MAX_SEARCH_SIZE; ++vertex) row.terms.push_back({vertex, 1});
  const Graph graph(MAX_SEARCH_SIZE + 1, {});
  EXPECT_THROW(RowVerifier(graph).findViolator(row), Rejection);
}

}  // namespace
}  // namespace checker

// The cliques of the graph that the projections have left, and their way back through the history.

#include <algorithm>
#include <iostream>
#include <utility>

#include "core/CliqueGrower.h"
#include "core/ProcessConstants.h"
#include "framework/FatalError.h"
#include "separation/EdgeProjection.h"

namespace {

constexpr double MIN_VIOLATION = 1e-6;
constexpr int ATTEMPTS_PER_NODE = 2;

// cleanUpInequalities() keeps from MIN_NUMBER inequalities up to one for each vertex, the latter
// if there are MULTIPLICATOR times as many.
constexpr int MIN_NUMBER = 10;
constexpr int MULTIPLICATOR = 10;

}  // namespace

/// The order of the vertices is kept, so the working graph can stand in for a renumbered copy.
void EdgeProjection::getReducedGraph() {
  translator.clear();
  for (int v = 0; v < graphSize; ++v) {
    if (adjacentListSize[v] > 0) translator.push_back(v);
  }
}

int EdgeProjection::separation(std::span<const double> lpValue, NodeLists& theLhs,
                               std::vector<int>& theRhs) {
  const int nCliques = cliqueSeparation(lpValue, theLhs);
  theRhs.insert(theRhs.end(), nCliques, 1);
  return static_cast<int>(theLhs.size());
}

/// Appends violated cliques and returns how many. The latest false edges are the first seeds, since
/// a clique without one was there before the projection.
int EdgeProjection::cliqueSeparation(std::span<const double> lpValue, NodeLists& theLhs) {
  const int MAX_ITER_SEP = fixedAtFirstCall(
      processConstants.MAX_ITER_SEP, ATTEMPTS_PER_NODE * static_cast<int>(translator.size()));
  const auto numberOfCutsBeginning = std::ssize(theLhs);
  const std::vector<Edge>& falseEdges = currentNode->getFalseEdges();
  CliqueGrower grower(adjacentMatrix, graphSize);

  for (int attempt = 0; attempt < MAX_ITER_SEP; ++attempt) {
    const std::optional<Edge> seed =
        attempt < std::ssize(falseEdges) ? falseEdges[attempt] : randomEdgeAmong(translator);
    if (!seed || !hasTimeLeft()) break;
    const auto [a, b] = *seed;
    if (adjacentListSize[a] == 0 || adjacentListSize[b] == 0) {
      std::cout << "ERROR" << std::endl;
      fatal();
    }
    std::vector<int>& clique = grower.through(a, b);
    if (lpWeight(clique, lpValue) <= 1 + MIN_VIOLATION) continue;
    std::ranges::sort(clique);
    if (std::find(theLhs.begin() + numberOfCutsBeginning, theLhs.end(), clique) == theLhs.end()) {
      theLhs.push_back(clique);
    }
  }
  return static_cast<int>(std::ssize(theLhs) - numberOfCutsBeginning);
}

/// Drops the inequalities that it has no time for: unlifted, they need not hold.
void EdgeProjection::lifting(NodeLists& theLhs, std::vector<int>& theRhs) const {
  std::size_t lifted = 0;
  for (; lifted < theLhs.size() && hasTimeLeft(); ++lifted) lift(theLhs[lifted], theRhs[lifted]);
  theLhs.resize(lifted);
  theRhs.resize(lifted);
}

/// Turns an inequality of the working graph into one of the graph before the pass.
void EdgeProjection::lift(std::vector<int>& theLhs, int& theRhs) const {
  bits::Set members(graphSize, theLhs);
  const auto inside = [&](const Edge& e) {
    return members.contains(e[0]) && members.contains(e[1]);
  };
  for (const ProjectionNode* node = currentNode; node; node = node->getPreviousNode()) {
    if (std::ranges::none_of(node->getFalseEdges(), inside)) continue;
    for (int deleted : node->getDeletedNodes()) members.insert(deleted);
    members.insert(node->getEdge(0));
    members.insert(node->getEdge(1));
    ++theRhs;
  }
  theLhs = bits::members(members);
}

void EdgeProjection::storeInequalities(const NodeLists& theLhs, const std::vector<int>& theRhs,
                                       std::span<const double> lpValue) {
  for (std::size_t i = 0; i < theLhs.size() && hasTimeLeft(); ++i) {
    const double weight = lpWeight(theLhs[i], lpValue);
    if (weight <= theRhs[i] + MIN_VIOLATION) continue;
    const std::size_t twin = std::ranges::find(lhs, theLhs[i]) - lhs.begin();
    if (twin < lhs.size()) {
      rhs[twin] = std::min(rhs[twin], theRhs[i]);
    } else {
      lhs.push_back(theLhs[i]);
      rhs.push_back(theRhs[i]);
      slack.push_back(weight);
    }
  }
}

void EdgeProjection::cleanUpInequalities() {
  const int stored = static_cast<int>(lhs.size());
  if (stored < MIN_NUMBER) return;
  std::vector<InequalitiesAndWeights> ranking;
  for (int i = 0; i < stored; ++i) ranking.push_back({i, 1.0 * lhs[i].size() / rhs[i] * slack[i]});
  std::stable_sort(ranking.begin(), ranking.end());

  const int MAX_NUMBER = graphSize;
  int selectionNumber = MAX_NUMBER;
  if (stored < MULTIPLICATOR * MAX_NUMBER) {
    const double m = 1.0 * (MAX_NUMBER - MIN_NUMBER) / (MULTIPLICATOR * MAX_NUMBER - MIN_NUMBER);
    selectionNumber = static_cast<int>(m * stored + MIN_NUMBER - MIN_NUMBER * m);
  }
  ranking.resize(selectionNumber);

  const auto select = [&](auto& values) {
    const auto all = std::exchange(values, {});
    for (const InequalitiesAndWeights& kept : ranking) values.push_back(all[kept.iinequality]);
  };
  select(lhs);
  select(rhs);
  select(slack);
}

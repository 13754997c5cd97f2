/*
 * Turns one clique into the next in place: drop the last vertex, or move on to the next starting
 * vertex, then refill with higher common neighbours. separate() repeats this from the last clique
 * in the memory, and makes a cut of a clique only if the memory accepts it as new and its LP
 * weight reaches 1 plus the required violation. The vertex list is the whole state of the walk,
 * which is why one stored clique is enough to resume.
 */
#include "separation/MaxCliquesSeparator.h"

#include "core/CliqueGrower.h"
#include "core/Constraints.h"
#include "framework/Timer.h"

namespace {

constexpr int MAX_ROWS = 500;
constexpr std::size_t MIN_CLIQUE_SIZE = 3;
// One below vertex 0, so the first step of getNextClique() replaces it by {0} before it could
// serve as a row index.
constexpr int BEFORE_FIRST_NODE = -1;

}  // namespace

MaxCliquesSeparator::MaxCliquesSeparator(const StableSetLPSolution& solution, const Graph& theGraph,
                                         Clique& clique)
    : ABA_SEPARATOR(MAX_ROWS),
      lpSolution(solution),
      itsGraph(theGraph),
      maxCliques(clique),
      adjacentNodes(theGraph.numberOfNodes()) {}

void MaxCliquesSeparator::separate() {
  CpuBudget budget(stableSetMaster().m_timeLimitForMaxCliqueSep);
  const double minViolation = stableSetMaster().m_minAbsViolationClique;
  std::vector<int> nodesOfClique = maxCliques.getLastMaxClique();
  if (nodesOfClique.empty()) nodesOfClique = {BEFORE_FIRST_NODE};

  while (!maxCliques.allMaximalCliquesFound() && !budget.spent() &&
         stableSetMaster().hasTimeLeft()) {
    // A false from getNextClique() needs no break, since its cause also ends the loop condition.
    if (!getNextClique(nodesOfClique) || !maxCliques.addMaxClique(nodesOfClique)) continue;
    if (lpWeight(nodesOfClique, lpSolution.zVal()) >= 1 + minViolation) {
      cutFound(std::make_unique<CliqueConstraint>(nodesOfClique, itsGraph));
    }
  }
}

/// False at the end of the enumeration, which it records in the memory, and if the run's time is
/// up.
bool MaxCliquesSeparator::getNextClique(std::vector<int>& nodesOfClique) {
  while (stableSetMaster().hasTimeLeft()) {
    int lastNode = nodesOfClique.back();
    if (nodesOfClique.size() > 1) {
      // `lastNode` keeps the dropped vertex, so the refill starts above it: {0, 2, 5} becomes {0,
      // 2} plus vertices from 6 on. If there are none, the next round drops 2 and tries {0} from 3
      // on.
      nodesOfClique.pop_back();
    } else if (lastNode < itsGraph.numberOfNodes() - 1) {
      nodesOfClique = {++lastNode};
    } else {
      maxCliques.setAllCliquesFound();
      return false;
    }
    if (extendAbove(lastNode, nodesOfClique) && nodesOfClique.size() >= MIN_CLIQUE_SIZE)
      return true;
  }
  return false;
}

/// Adds common neighbours above `lastNode`, the smallest first. False if there is none.
bool MaxCliquesSeparator::extendAbove(int lastNode, std::vector<int>& nodesOfClique) {
  const bits::Matrix& adjacency = itsGraph.adjacency();
  const std::size_t sizeBefore = nodesOfClique.size();
  adjacentNodes.assignCommon(adjacency[nodesOfClique.front()], adjacency[nodesOfClique.back()]);
  for (int member : nodesOfClique) adjacentNodes.intersect(adjacency[member]);
  while ((lastNode = bits::next(adjacentNodes, lastNode + 1)) != bits::NONE) {
    nodesOfClique.push_back(lastNode);
    // Narrowing the set after each choice keeps the list a clique, and at the end no vertex above
    // its last one is adjacent to all members.
    adjacentNodes.intersect(adjacency[lastNode]);
  }
  return nodesOfClique.size() > sizeBefore;
}

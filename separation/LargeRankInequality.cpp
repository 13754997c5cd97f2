// One rank inequality over much of the graph. Edges are projected until a small graph is left, and
// a second run of the whole solver finds its stability number, while the first waits.

#include <algorithm>
#include <fstream>
#include <numeric>

#include "core/StableSetMaster.h"
#include "framework/FatalError.h"
#include "separation/EdgeProjection.h"

namespace {

constexpr int MAX_SIZE_OF_GRAPH = 45;

}  // namespace

int EdgeProjection::computeLargeInequality(std::span<const double> lpValue,
                                           const StableSetMaster& theMaster) {
  clearInequalities();
  while (projectNextEdge(lpValue) && hasTimeLeft()) {
    if (std::ssize(translator) > MAX_SIZE_OF_GRAPH) continue;
    std::vector<int> theLhs;
    int theRhs = 0;
    solveStableSet(theLhs, theRhs, theMaster);
    liftAndStore(std::move(theLhs), theRhs);
    break;
  }
  cleanUp();
  return 0;
}

void EdgeProjection::solveStableSet(std::vector<int>& theLhs, int& theRhs,
                                    const StableSetMaster& theMaster) const {
  const std::string& graph = theMaster.getSmallGraphName();
  writeReducedGraph(graph);

  // A bare name would be looked up in the instance directory.
  const std::string theGraph = graph.starts_with("/") ? graph : "./" + graph;
  StableSetMaster stableSet(theGraph.c_str(), theMaster.getSmallGraphLogName().c_str(), "DUMMY",
                            StableSetMaster::Run::Nested);
  stableSet.outLevel(ABA_MASTER::Silent);
  if (stableSet.optimize() != ABA_MASTER::Optimal) fatal();

  theLhs = translator;
  theRhs = static_cast<int>(stableSet.dualBound());
  // If preprocessing has emptied the graph, the bound counts the fixed vertices already.
  if (stableSet.graph().numberOfNodes() > 0) theRhs += stableSet.fixedNodesToOne();
}

/// As an unweighted instance. A failure is fatal, or an older file could be solved in its place.
void EdgeProjection::writeReducedGraph(const std::string& fileName) const {
  const int numberOfNodes = static_cast<int>(translator.size());
  const int numberOfEdges = std::reduce(adjacentListSize.begin(), adjacentListSize.end()) / 2;
  std::ofstream file(fileName);
  file << "NNODES : " << numberOfNodes << "\n"
       << "NEDGES : " << numberOfEdges << "\n"
       << "WEIGHTS : NO\n"
       << "\nEDGE_SECTION :\n";
  for (int u = 0; u < numberOfNodes; ++u) {
    for (int v = u + 1; v < numberOfNodes; ++v) {
      if (adjacent(translator[u], translator[v])) file << u << " " << v << "\n";
    }
  }
  file.close();
  if (!file) fatal("EdgeProjection::solveStableSet(): file ", fileName, " could not be written.");
}

void EdgeProjection::liftAndStore(std::vector<int> theLhs, int theRhs) {
  lift(theLhs, theRhs);
  lhs = {std::move(theLhs)};
  rhs = {theRhs};
}

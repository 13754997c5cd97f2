// What the master does before the tree search. The first LP holds no more than a random cover of
// the vertices by cliques: the other edges are enforced once an LP violates them.

#include <algorithm>

#include "core/CliqueGrower.h"
#include "core/Constraints.h"
#include "core/Node.h"
#include "core/Preprocessing.h"
#include "core/StableSetMaster.h"
#include "framework/FatalError.h"
#include "separation/EdgeProjection.h"

namespace {

// Preprocessing runs on small graphs that are sparse or dense.
constexpr int MAX_NODES_FOR_PREPROCESSING = 99;
constexpr double SPARSE_BELOW = 0.2;
constexpr double DENSE_ABOVE = 0.8;

// Unit weights are raised by a random number of tiny steps, which breaks ties in the LP.
constexpr int MAX_DISPLAYS_MULT = 100;
constexpr double DISPLACE = 1e-10;

// With up to so many edges m, every pool has m * m slots.
constexpr int MAX_EDGES_FOR_SMALL_POOLS = 99;
constexpr int CYCLE_POOL_SIZE = 25000;
constexpr int CLIQUE_POOL_SIZE = 15000;
constexpr int RANK_POOL_SIZE = 15000;
constexpr int GENERAL_POOL_SIZE = 5000;

}  // namespace

void StableSetMaster::initializeParameters() {
  readParameters(PARAMETER_FILE);
  const auto require = [&](const char* key, auto& member, const char* keyInMessage = nullptr) {
    if (getParameter(key, member) == 0) return;
    fatal("StableSetMASTER::initializeParameters(): ", "Parameter \"",
          keyInMessage ? keyInMessage : key, "\" could not be found ",
          "in configuration file \".myparameters.\"");
  };
  require("ShowBestStableSet", m_showBestStableSet);
  require("TimeLimitImprovementHeuristic", m_timeLimitForImprovementHeuristic);
  require("TimeLimit", m_timeLimitForMaxCliqueSep);
  require("MinimumViolationOfOddCycle", m_minAbsViolationCycle);
  require("MinimumViolationOfClique", m_minAbsViolationClique);
  require("PoolSeparation", m_PoolSeparation);
  // The key has a capital letter. Only the message about its absence spells it with a small one.
  require("OddCycleSeparation", m_oddCycleSeparation, "oddCycleSeparation");
  require("CliqueHeuristicsSeparation", m_CliqueHeuristicsSeparation);
  require("EdgeProjection", m_EdgeProjection);
  require("ModKCutsSeparation", m_ModKCutsSeparation);
  require("LocalCutSeparation", m_LocalCutSeparation);
  require("MaxCliqueSeparation", m_maxCliqueSeparation);
}

void StableSetMaster::initializeOptimization() {
  out() << "A Maximum Stable Set Solver.\n\n"
        << "Program Version: 1.0 \n"
        << "Last update: Fri Apr 07 2006\n"
        << std::endl;
  startTimer();
  itsGraph->initializeTranslator();
  const double fixedWeight = preprocess();

  if (itsGraph->numberOfNodes() == 0) {
    theStatistics.setDualBound(fixedWeight);
    primalBound(fixedWeight);
    dualBound(fixedWeight);
    initializePools({}, {});
    return;
  }

  // This restarts the random sequence, so it comes before the first draw.
  theProjection = std::make_unique<EdgeProjection>(*itsGraph, timeCheck());
  ABA_ACTIVE columns = createColumns();
  initializePools(coverByCliques(), std::move(columns));
  createCutPools();
  objInteger(!itsGraph->weighted());
  objectiveOffset(fixedWeight);
  primalBound(0);
}

/// Returns the weight of the vertices that it put into the set.
double StableSetMaster::preprocess() {
  const double density = itsGraph->getDensity();
  if (itsGraph->numberOfNodes() > MAX_NODES_FOR_PREPROCESSING) return 0;
  if (density >= SPARSE_BELOW && density <= DENSE_ABOVE) return 0;

  const std::vector<double> inputWeights = itsGraph->weights();
  Preprocessing(*this, *itsGraph, theStatistics).preprocessing();
  double fixedWeight = 0;
  for (int node : fixedInStableSet) fixedWeight += inputWeights[node];
  return fixedWeight;
}

ABA_ACTIVE StableSetMaster::createColumns() {
  ABA_ACTIVE columns;
  for (int i = 0; i < itsGraph->numberOfNodes(); ++i) {
    const double coefficient = itsGraph->weighted()
                                   ? itsGraph->weight(i)
                                   : 1 + getRandomNumber(MAX_DISPLAYS_MULT) * DISPLACE;
    columns.push_back(std::make_unique<Node>(i, coefficient));
  }
  return columns;
}

NewConstraints StableSetMaster::coverByCliques() const {
  itsLog->write("* Clique covering:\n");
  const int n = itsGraph->numberOfNodes();
  CliqueGrower grower(itsGraph->adjacency(), n);
  std::vector<bool> covered(n);
  NewConstraints cliqueConstraints;
  for (int start = n - 1; start >= 0; --start) {
    if (covered[start]) continue;
    std::vector<int>& clique = grower.through(start);
    std::ranges::sort(clique);
    for (int member : clique) covered[member] = true;
    cliqueConstraints.push_back(std::make_unique<CliqueConstraint>(clique, *itsGraph));
  }
  return cliqueConstraints;
}

void StableSetMaster::createCutPools() {
  const int m = itsGraph->numberOfEdges();
  const auto pool = [&](int size, bool grows) {
    return std::make_unique<ABA_NONDUPLPOOL>(m <= MAX_EDGES_FOR_SMALL_POOLS ? m * m : size, grows);
  };
  cycleCutPool_ = pool(CYCLE_POOL_SIZE, true);
  cliqueCutPool_ = pool(CLIQUE_POOL_SIZE, false);
  rankCutPool_ = pool(RANK_POOL_SIZE, false);
  generalCutPool_ = pool(GENERAL_POOL_SIZE, true);
}

/*
 * Tests two clique separators and the memory that carries found cliques from one run to the next.
 * The heuristic is judged by the rows it logs. The enumeration is run under growing time limits,
 * resuming from the same Clique, whose final contents must equal those of a brute-force search.
 */
#include "core/ProcessConstants.h"
#include "separation/CliqueHeuristicsSeparator.h"
#include "separation/MaxCliquesSeparator.h"
#include "tests/support/Sandbox.h"

namespace {

using Cliques = Sandbox;

TEST_F(Cliques, TheHeuristicOffersEachViolatedCliqueOnce) {
  setUpMaster(TestGraph::complete(4) + TestGraph::path(2));
  const auto separate = [&](double ofLastVertex) {
    CliqueHeuristicsSeparator(solutionAt({0.25, 0.25, 0.25, ofLastVertex, 0.5, 0.5}),
                              master->graph())
        .separate();
    return newLogText();
  };
  // The four values add up to 1.00009 and then 1.00011, so a violation must exceed about 0.0001.
  // The separate edge sums to exactly 1 and yields no row.
  EXPECT_EQ(separate(0.25009), "");
  EXPECT_EQ(separate(0.25011), "  1 x_0  1 x_1  1 x_2  1 x_3  <  1\n");
}

TEST_F(Cliques, TheHeuristicKeepsItsFirstLimitsAndNeedsNoEdge) {
  for (int n : {200, 100}) {
    setUpMaster(TestGraph{n});
    CliqueHeuristicsSeparator(solutionAt(std::vector(n, 1.0)), master->graph()).separate();
    EXPECT_EQ(newLogText(), "");
    EXPECT_EQ(processConstants.cliqueHeuristics->MAX_ITER_SEP, 300);
  }
}

TEST(CliqueMemory, RefusesSubsetsWhateverTheirKeys) {
  Clique memory;
  const std::pair<std::vector<int>, bool> offers[] = {{{0, 1, 2, 3}, true},
                                                      {{0, 1, 3}, false},
                                                      {{0, 1, 2, 3}, false},
                                                      {{0, 1, 6}, true},
                                                      {{5, 2000, 20000, 20001}, true},
                                                      {{5, 2000}, false},
                                                      {{2000, 20000}, false},
                                                      {{2000, 20000, 20002}, true}};
  // {0, 1, 6} is new although two of its vertices lie in a stored clique. A refused clique still
  // becomes the last one.
  for (const auto& [clique, isNew] : offers) {
    EXPECT_EQ(memory.addMaxClique(clique), isNew) << testing::PrintToString(clique);
    EXPECT_EQ(memory.getLastMaxClique(), clique);
  }
}

/// By trying every subset.
std::vector<std::vector<int>> maximalCliquesOf(const Graph& graph) {
  const int n = graph.numberOfNodes();
  std::vector<std::vector<int>> cliques;
  for (unsigned subset = 0; subset < 1u << n; ++subset) {
    std::vector<int> members, adjacentToAll;
    for (int v = 0; v < n; ++v) {
      if ((subset >> v) & 1) members.push_back(v);
    }
    for (int v = 0; v < n; ++v) {
      const auto fits = [&](int u) { return u == v || graph.adjacent(u, v); };
      if (std::ranges::all_of(members, fits)) adjacentToAll.push_back(v);
    }
    // `adjacentToAll` contains the members just when they form a clique, and nothing more just
    // when no vertex can be added, so equality checks both. Edges and single vertices are left
    // out.
    if (members == adjacentToAll && members.size() >= 3) cliques.push_back(members);
  }
  std::ranges::sort(cliques);
  return cliques;
}

TEST_F(Cliques, TheEnumerationFindsEachMaximalCliqueOnceAcrossTimeOuts) {
  std::mt19937 generator(1);
  setUpMaster(TestGraph::random(13, 0.6, generator), "MinimumViolationOfClique 0.5");
  const std::vector<double> x(13, 0.375);  // four vertices reach 1.5 exactly
  Clique memory;
  std::size_t nRows = 0;
  // The limit grows by 2e-7 per run and each run gets a new separator, so `memory` alone carries
  // the progress.
  for (double limit = 0; !memory.allMaximalCliquesFound(); limit += 2e-7) {
    master->m_timeLimitForMaxCliqueSep = limit;
    MaxCliquesSeparator separator(solutionAt(x), master->graph(), memory);
    separator.separate();
    nRows += separator.cutBuffer().size();
    if (limit == 0) {
      EXPECT_THAT(memory.getLastMaxClique(), testing::IsEmpty());
    }
  }

  std::vector<std::span<const int>> views;
  memory.checkMaxCliques(views, x, 0);
  std::vector<std::vector<int>> stored;
  for (std::span<const int> clique : views) stored.emplace_back(clique.begin(), clique.end());
  EXPECT_EQ(stored, maximalCliquesOf(master->graph()));
  const auto large = std::ranges::count_if(stored, [](const auto& c) { return c.size() >= 4; });
  EXPECT_GT(large, 0);
  EXPECT_EQ(nRows, large);
  // Triangles add up to 1.125, a violation of 0.125: enough for the threshold of 0 above but not
  // for 0.5, which four vertices just meet.
  EXPECT_EQ(memory.checkMaxCliques(views, x, 0.5), large);
}

}  // namespace

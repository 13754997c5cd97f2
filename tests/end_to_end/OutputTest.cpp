/*
 * Checks the text the solver prints and the log it writes. Small graphs with known optima pin down
 * the statistics, the order of the stages and the form of the rows. Switches are turned off so
 * that one stage can be seen alone, and the log is read after the run that wrote it.
 */
#include "tests/end_to_end/Solver.h"

namespace {

using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

using Output = Solver;

const std::string RULE = std::string(94, '-') + "\n";

// Moves on by one character after a hit, so overlapping occurrences count as well.
int occurrences(const std::string& text, const std::string& piece) {
  int count = 0;
  for (auto at = text.find(piece); at != text.npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

/// With unit weights, rounding the bound down would solve it without a cut.
TestGraph heavyCycle(int n) { return TestGraph::cycle(n).withWeights(std::vector(n, 4.0)); }

TEST_F(Output, OfAGraphThatPreprocessingSolves) {
  // Vertex 1 outweighs its neighbours 0 and 2, so the set is 1 3 4 5. Its weight 10 + 1 + 1 + 1 is
  // the bound of 13, and its size is the alpha of 4. Preprocessing leaves nothing to solve, so no
  // LP runs and the root keeps its -1. A stage that is switched off shows "off" and not 0.
  const Result result = solve({6, {{0, 1}, {1, 2}}, {1, 10, 1, 1, 1, 1}},
                              "ModKCutsSeparation false\nOutputLevel Full");
  EXPECT_THAT(result.out, StartsWith("A Maximum Stable Set Solver.\n\nProgram Version: 1.0 \n"
                                     "Last update: Fri Apr 07 2006\n\n"));
  EXPECT_THAT(result.out,
              HasSubstr("\n\nStatistics on preprocessing:\n"
                        "  Number of fixed variables according to LP\t:  3\n"
                        "  Number of fixed variables according to clique\t:  3\n"
                        "\nStatistics on generated cuts:\n"
                        "  Number of generated edge inequalities\t\t:  0\n"
                        "  Number of generated odd cycles\t\t:  0\n"
                        "    Number of lifted odd circles\t\t:  0\n"
                        "  Number of generated cliques\t\t\t:  0\n"
                        "  Number of generated cliques (exact)\t\t:  0\n"
                        "  Number of generated rank inequalities\t\t:  0\n"
                        "  Number of generated mod-k cuts\t\t:  off\n"
                        "  Number of generated local cuts\t\t:  0\n"
                        "  Number of cuts from pool separation\t\t:  0\n"
                        "  Number of generated large rank cuts\t\t:  0\n"
                        "\nStatistics on heuristics:\n"
                        "  Number of solutions found by rounding heuristic\t:  0\n"
                        "  Number of solutions found by the improvment heuristic\t:  0\n"
                        "  Solution was found by\t\t\t\t\t:  preprocessing\n"
                        "\nStatistics on Branch and Cut tree:\n"
                        "  Number of generated subproblems\t:  1\n"
                        "  Number of solved LPs\t\t\t:  0\n"
                        "  Correct Dual Bound\t:  13\n"
                        "  Alpha\t\t:  4\n"
                        "  Alpha in root\t:  -1\n"
                        "  CPU Time\t:  "));
  EXPECT_THAT(result.out,
              EndsWith("\n\n(Maximum) Stable Set:\t1 3 4 5 \n\nCheck inequalities:\n" + RULE +
                       "Verified 0 rows.\n" + RULE + "\nOptimality profen.\n\n"));
}

TEST_F(Output, OfARootThatBranchesKeepsLargeWeightsInFull) {
  // Two vertices of the cycle weigh 2 * (7e10 + 0.25) = 140000000000.5, which must appear with all
  // its digits. The LP takes a half of each of the five, about 1.75e11, and that bound is printed
  // in short form.
  const Result result = solve(TestGraph::cycle(5).withWeights(std::vector(5, 7e10 + 0.25)),
                              switchesOn(0) + "ShowBestStableSet false");
  EXPECT_EQ(result.after("Alpha in root\t:  "), "140000000000.5");
  EXPECT_EQ(result.after("Correct Dual Bound\t:  "), "1.75e+11");
  // Lines that belong to stages switched off, and the set itself, must be missing.
  EXPECT_THAT(result.out, Not(ContainsRegex("lifted odd|exact|Stable Set")));
}

TEST_F(Output, ShowsThatEachSwitchAloneBringsItsRows) {
  // Pairs a switch with a header that must appear in the log when only that switch is on. A switch
  // with several kinds of rows has several entries.
  const std::pair<const char*, const char*> headers[] = {
      {"OddCycleSeparation", "Odd Cycles:"},
      {"OddCycleSeparation", "Lifted triangles:"},
      {"CliqueHeuristicsSeparation", "Clique heuristics:"},
      {"EdgeProjection", "Edge projection:"},
      {"ModKCutsSeparation", "Mod :[2357]"},
      {"LocalCutSeparation", "Local Cut:"},
      {"MaxCliqueSeparation", "Exact max clique:"},
      {"MaxCliqueSeparation", "Cliques from pool:"}};
  // With these budgets, a run does not depend on the speed of the machine.
  const std::string clockless = "TimeLimit 1000\nTimeLimitImprovementHeuristic 0\n";
  for (const auto& [name, header] : headers) {
    std::string logs;
    for (unsigned seed = 0; seed < 6; ++seed) {
      std::mt19937 generator(seed);
      // Even seeds give density 0.5 and odd ones 0.25. The six logs are joined because a single
      // graph needn't yield a row of the kind looked for.
      const TestGraph graph = TestGraph::random(50, seed % 2 ? 0.25 : 0.5, generator);
      ASSERT_EQ(solve(graph, clockless + switchesOn(0) + name + " true").exitCode, 0) << name;
      logs += read("log");
    }
    // A header alone isn't enough: the next line must start a row with two blanks and a
    // coefficient. Inside EXPECT_TRUE, a failure shows the header and not the text of six logs.
    EXPECT_TRUE(testing::Value(logs, ContainsRegex(std::string(header) + "\n  [0-9]"))) << header;
  }
}

TEST_F(Output, ShowsTheStagesInTheirOrderAndBehindTheirGates) {
  const std::string lastStages = "OutputLevel Full\nOddCycleSeparation false\n";
  // Below 10 vertices, nothing runs after the clique heuristic.
  EXPECT_THAT(solve(heavyCycle(7), lastStages).out,
              AllOf(HasSubstr("\tCliques:\t\t0\nNumber of sub problems:\t"),
                    Not(HasSubstr("\tEdge projection:"))));

  // Edge projection stops before a cycle has become a triangle.
  const std::string out = solve(heavyCycle(13), lastStages + "ModKCutsSeparation false").out;
  EXPECT_THAT(out,
              ContainsRegex("\tCliques:\t\t0\n(\tEdge projection:\t0\n){10}\tLocal cut:\t1\n"));
  // Ten rounds are reported on standard output, but the log has the header only once.
  EXPECT_EQ(occurrences(read("log"), "* Edge projection:"), 1);
  EXPECT_THAT(out, Not(HasSubstr("\tExact cliques:")));
}

TEST_F(Output, HasTheRowOfANestedRunOnTheLineOfItsHeader) {
  // A stable set takes at most 50 of the 101 vertices, which gives the right-hand side 50 and, at
  // weight 4, the value 200.
  writeInstance(heavyCycle(101));
  writeParameters(switchesOn(0) + "OutputLevel Statistics");
  // The name for the nested run may be relative or absolute. The shell that starts the solver
  // expands $PWD, and the quotes keep a path with blanks in one piece.
  for (const std::string small : {"DUMMY", "\"$PWD/absolute\""}) {
    const Result result = run("./instance log " + small);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The nested run solves a problem of its own, and its result must not show up in this output.
    EXPECT_EQ(occurrences(result.out, "Best value : "), 1);
    EXPECT_EQ(result.after("Best value : "), "200");
    EXPECT_THAT(read("log"), ContainsRegex("\n\\* Large Rank Inequality:(  1 x_[0-9]+)+  <  50\n"));
  }
}

TEST_F(Output, OfTheNestedExampleHasALargeRankCut) {
  writeParameters("OutputLevel Statistics");
  // Takes the instance from the examples directory instead of writing one. The single quotes allow
  // for blanks in that path.
  const Result result = run("nested.graph log small", "Tarvik_DIR='" EXAMPLES_DIRECTORY "'");
  EXPECT_EQ(result.exitCode, 0);
  // Reads a number, so a stage reported as "off" would make the conversion throw and the test
  // fail.
  EXPECT_GT(std::stoi(result.after("large rank cuts\t\t:  ")), 0);
}

}  // namespace

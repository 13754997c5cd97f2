/*
 * Checks the reader of instance and weight files with texts that are valid in unusual ways and
 * with texts it must refuse. Every text is written to a file and read back through the same
 * function the fixture uses. The expected graph of the valid texts is the path 0-1-2, and refusals
 * are recognised by their message.
 */
#include <cstdlib>

#include "tests/core/GraphFixture.h"

namespace {

class InstanceReader : public GraphFixture {
 protected:
  std::unique_ptr<Graph> parse(const std::string& instance, const std::string& weights = "") {
    write("instance", instance);
    write("weights", weights);
    return readStableSetInputData(InstanceFile("instance"), log);
  }
};

// The two constants below are built from this one while the program starts, so it has to stay
// first.
const std::string COUNTS = "NNODES : 3\nNEDGES : 2\n";
const std::string UNWEIGHTED = COUNTS + "WEIGHTS : NO\nEDGE_SECTION\n";
const std::string WEIGHTED = COUNTS + "WEIGHTS : weights\nEDGE_SECTION\n0 1 1 2";

TEST_F(InstanceReader, TakesEveryFormOfTheSamePath) {
  // Edges are read as pairs of numbers across line ends, and a later keyword line replaces an
  // earlier one, so 3 vertices win over 9. The third text has NNODES behind 1023 other characters
  // of its line. The fourth announces 4 edges, of which 2 are repeats and don't count.
  for (const std::string& text : {
           UNWEIGHTED + "0 1 2\n+1 and then anything",
           "NNODES : 9\nWEIGHTS : missing\nNEDGES:2\r\nWEIGHTS : NONE\nNNODES:3 x\n\n"
           "EDGE_SECTION 7 7\n2 1\r\n0 1" +
               std::string(),
           std::string(1023, '#') + UNWEIGHTED + "0 1 1 2",
           std::string("NNODES : 3\nNEDGES : 4\nWEIGHTS : NO\nEDGE_SECTION\n0 1 1 0 1 2 0 1"),
       }) {
    const auto graph = parse(text);
    EXPECT_FALSE(graph->weighted()) << text;
    EXPECT_EQ(graph->numberOfEdges(), 2) << text;
    EXPECT_DOUBLE_EQ(graph->getDensity(), 2.0 / 3) << text;
    EXPECT_THAT(graph->getAdjacentList(1), testing::ElementsAre(0, 2)) << text;
  }
}

TEST_F(InstanceReader, ReadsWeightsFromTheInstanceDirectory) {
  // Numbers ahead of WEIGHTS_SECTION, and the 4 behind it on its line, are skipped.
  EXPECT_THAT(parse(WEIGHTED, "1 2 3\nWEIGHTS_SECTION 4\n-.5 7e10\n0 more")->weights(),
              testing::ElementsAre(-0.5, 7e10, 0));
  unsetenv("Tarvik_DIR");
  EXPECT_THAT([&] { parse(WEIGHTED); }, failsWith("Environment variable Tarvik_DIR not found."));
}

TEST_F(InstanceReader, RefusesWhatIsMalformed) {
  struct Case {
    std::string instance, message, weights = "";
  };
  // 4294967297 is 2^32 + 1 and 18446744073709551617 is 2^64 + 1. Both would wrap to a valid 1 in a
  // narrower integer. "WEIGHTS: NO" without a blank before the colon names a file NO. The last
  // weights sum to 3, but their magnitudes reach 1.2e30.
  const Case cases[] = {
      {"NNODES 3\n", "Error when reading numer of nodes (NNODES) of problem."},
      {"NEDGES : x\n", "Error when reading numer of edges (NEDGES) of problem."},
      {"WEIGHTS :\nname\n", "Error when reading name of weight file."},
      {"WEIGHTS : " + std::string(257, 'w'), "longer than 256"},
      {"EDGE_SECTION\n" + UNWEIGHTED, "Keyword NNODES could not be found in file instance."},
      {"NNODES : 3\n", "Keyword NEDGES could not"},
      {COUNTS, "Keyword WEIGHTS could not"},
      {COUNTS + "WEIGHTS : NO", "Keyword EDGE_SECTION could not"},
      {"NNODES : -1\n", "(NNODES) must lie between"},
      {"NEDGES : 4294967297\n", "(NEDGES) must lie between"},
      {UNWEIGHTED + "0 1 2", "Error in edge line 2 while reading EDGE_SECTION."},
      {UNWEIGHTED + "0 1.5 1 2", "Error in edge line 2"},
      {UNWEIGHTED + "0 3", "Edge line 1 names a vertex outside"},
      {UNWEIGHTED + "-1 0", "Edge line 1 names a vertex outside"},
      {UNWEIGHTED + "0 18446744073709551617", "Edge line 1 names a vertex outside"},
      {UNWEIGHTED + "0 1 2 2", "Edge line 2 joins vertex 2 to itself."},
      {COUNTS + "WEIGHTS: NO\nEDGE_SECTION\n0 1 1 2", "/NO could not be opened."},
      {WEIGHTED, "Keyword WEIGHTS_SECTION could not be found in file /", "1 2 3"},
      {WEIGHTED, "Error in weight line 3 while reading WEIGHTS_SECTION.", "WEIGHTS_SECTION\n1 2"},
      {WEIGHTED, "Weight line 2 holds no finite", "WEIGHTS_SECTION\n1 nan 3"},
      {WEIGHTED, "Weight line 1 holds no finite", "WEIGHTS_SECTION\n1e999 2 3"},
      {WEIGHTED, "add up to 1e+30", "WEIGHTS_SECTION\n6e29 -6e29 3"},
  };
  for (const Case& bad : cases) {
    EXPECT_THAT(
        [&] { parse(bad.instance, bad.weights); },
        AllOf(failsWith("StableSetMASTER::readStableSetInputData(): "), failsWith(bad.message)));
  }
}

}  // namespace

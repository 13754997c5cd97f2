/*
 * Runs the whole command on small instance and log files and checks its exit status and both
 * output streams. Each test gets a directory of its own, into which files() writes the two inputs
 * and from which it builds the argument list. Nearly all logs are checked against a cycle of five
 * vertices, small enough to work out by hand which rows hold. The tables pair an input with the
 * row count or the message that it must lead to.
 */
#include "checker/Command.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace checker {
namespace {

using namespace std::string_literals;

const std::string HEADER = "NNODES : 5\nNEDGES : 5\nWEIGHTS : NO\nEDGE_SECTION\n";
const std::string EDGES = "0 1\n1 2\n2 3\n3 4\n4 0\n";
const std::string FIVE_CYCLE = HEADER + EDGES;
// A stable set of the cycle has at most two vertices, so this sum holds with the right-hand side 2
// and fails with 1.
const std::string ALL_FIVE = "  1 x_0  1 x_1  1 x_2  1 x_3  1 x_4";

struct Case {
  std::string text;
  std::string expected;
};

std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

class Command : public testing::Test {
 protected:
  // mkdtemp() replaces the X's in place, so `directory` names the new directory from here on.
  void SetUp() override { ASSERT_TRUE(mkdtemp(directory.data())); }
  void TearDown() override { std::filesystem::remove_all(directory); }

  std::string write(const std::string& name, const std::string& text) const {
    const std::string path = directory + "/" + name;
    // Binary mode keeps \r\n and zero bytes as they are. The temporary stream closes at the end of
    // the statement, so the file is complete before the command reads it, and a second call with
    // the same name replaces the text.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  static void expectAccepted(const std::vector<std::string>& arguments,
                             const std::string& summary) {
    std::ostringstream out, err;
    EXPECT_EQ(runCommand(arguments, out, err), 0);
    EXPECT_EQ(out.str(), summary);
    EXPECT_EQ(err.str(), "");
  }

  static void expectRejected(const std::vector<std::string>& arguments, const std::string& reason) {
    std::ostringstream out, err;
    EXPECT_EQ(runCommand(arguments, out, err), 1) << reason;
    EXPECT_EQ(out.str(), "");
    // A substring is enough, so a reason may begin at "log:3:" and leave out the directory, or
    // stop before the details.
    EXPECT_PRED_FORMAT2(testing::IsSubstring, reason, err.str());
  }

  std::vector<std::string> files(const std::string& instance, const std::string& log) const {
    return {"Brastow.exe", write("graph", instance), write("log", log)};
  }

  std::string directory = testing::TempDir() + "checker-XXXXXX";
};

TEST_F(Command, CountsTheRowsOfAValidLog) {
  // Headers do not count as rows, but a row may follow one on the same line. An empty left-hand
  // side is a row too, with the sum 0. Coefficients of a repeated vertex add up: 3 x_0 - 2 x_0 is
  // x_0, and as 0 and 1 are adjacent, the sum with x_1 stays at 1.
  const Case cases[] = {
      {"", "0 rows"},
      {"* Clique covering:\n  1 x_0  1 x_1  <  1\n\n* Mod :3\n" + ALL_FIVE + "  <  2\n", "2 rows"},
      {"\n* Large Rank Inequality:" + ALL_FIVE + "  <  2\n", "1 row"},
      {"\n* Large Rank Inequality:\n* Odd Cycles:\n\n* Large Rank Inequality:", "0 rows"},
      {"  <  0\n  -2147483648 x_0  2147483647 x_2  <  2147483647\n", "2 rows"},
      {"  3 x_0  -2 x_0  1 x_1  <  1\r\n\r\n", "1 row"},
      // Lines that straddle blocks, and one that is longer than a block.
      {repeated(ALL_FIVE + "  <  2\n", 4000) + repeated("  1 x_3", 30000) + "  <  30000\n",
       "4001 rows"},
  };
  for (const auto& [log, rows] : cases) {
    // The last log has some 378,000 characters, too many for a message.
    SCOPED_TRACE(log.substr(0, 100));
    expectAccepted(files(FIVE_CYCLE, log), "Verified " + rows + ".\n");
  }
}

TEST_F(Command, RejectsABadLogWithPlaceAndReason) {
  // The empty set is stable as well, so a negative right-hand side fails with the sum 0. The large
  // numbers lie just beyond a type: cut to 32 bits, 4294967296 would pass for vertex 0, and cut to
  // 64 bits, 18446744073709551617 would pass for 1. The suffix s keeps the zero byte, at which a
  // plain literal would end.
  const Case cases[] = {
      {"* Clique covering:\n\n  1 x_2  1 x_0  <  1\n",
       "log:3: invalid row: the stable set {0, 2} has the sum 2, above the right-hand side 1."},
      {"\n* Large Rank Inequality:" + ALL_FIVE + "  <  1\n", "log:2: invalid row"},
      {"  1 x_0  1 x_0  <  1\n", "log:1: invalid row: the stable set {0} has the sum 2"},
      {"  -1 x_0  <  -1\n", "log:1: invalid row: the stable set {} has the sum 0"},
      {"  1 x_0  1 x_2  <  2\n  1 x_0  2 x_2  <  2\n", "log:2: invalid row"},
      {repeated("  1 x_0  1 x_1  <  1\n", 9000) + "  <  -1\n", "log:9001: invalid row"},
      {"  1 x_0  <  1\n  1 x_0  <  1", "log:2: the last row is cut off"},
      {"* Large Rank Inequality:  ", "log:1: the last row is cut off"},
      {"  1 x_5  <  1\n", "log:1: vertex 5 lies outside the graph"},
      {"  0 x_-1  <  1\n", "log:1: vertex -1 lies outside the graph"},
      {"  1 x_4294967296  <  1\n", "log:1: a vertex is out of range"},
      {"  2147483648 x_0  <  1\n", "log:1: a coefficient is out of range"},
      {"  1 x_0  <  18446744073709551617\n", "log:1: a right-hand side is out of range"},
      {"  1 x_0\n  <  1\n", "log:1: a coefficient is expected"},
      {"*Cliques:\n", "log:1: a coefficient is expected"},
      {"\0\n"s, "log:1: a coefficient is expected"},
      {"  1.5 x_0  <  1\n", "log:1: \"x_\" is expected"},
      {"  1 x_  <  1\n", "log:1: a vertex is expected"},
      {"  1 x_0-1 x_0  <  0\n", "log:1: a blank is expected"},
      {"  1 x_0  <  \n", "log:1: a right-hand side is expected"},
      {"  1 x_0  <  1  2 x_0  <  1\n", "log:1: text follows the right-hand side"},
  };
  for (const auto& [log, reason] : cases) expectRejected(files(FIVE_CYCLE, log), reason);
}

TEST_F(Command, ReadsEveryFormOfAnInstance) {
  const std::string instances[] = {
      "WEIGHTS:absent\nNEDGES:1\nNNODES\t:+5 or so\n nnodes\nNEDGES : 05\nEDGE_SECTION 0 2\n" +
          EDGES,
      "NNODES : 5\r\nNEDGES : 6\r\nWEIGHTS : NONE\r\nEDGE_SECTION\r\n-0+1 1\r\n2\v2 3 3 4 4 0 1 0",
      "NNODES : 5\0 9\n\0NEDGES\n"s + FIVE_CYCLE + "0 2\nEOF",
      // The rest of a line after 1023 characters is a line of its own.
      std::string(1023, '#') + "NNODES : 5\nNEDGES : 5\nWEIGHTS : NO\nEDGE_SECTION" +
          std::string(1011, '#') + EDGES,
      "NNODES : 2147483647\nNEDGES : 6\nWEIGHTS : NO\nEDGE_SECTION\n0 2147483646\n" + EDGES,
  };
  // The first row needs every edge of the cycle, and the second would hold with one more.
  const std::string log = ALL_FIVE + "  <  2\n  1 x_0  1 x_2  <  1\n";
  for (const std::string& instance : instances) {
    SCOPED_TRACE(instance);
    expectRejected(files(instance, log), "log:2: invalid row");
  }
  expectAccepted(files("NNODES : 0\nNEDGES : 0\nWEIGHTS : NO\nEDGE_SECTION", "  <  0\n"),
                 "Verified 1 row.\n");
}

TEST_F(Command, RejectsABadInstanceWithPlaceAndReason) {
  // A missing keyword is reported at the line of EDGE_SECTION, or at the end of the text if that
  // is missing itself. The count 4294967301 is 5 when cut to 32 bits, so it must be refused before
  // it is narrowed.
  const Case cases[] = {
      {"", "graph:1: the keyword EDGE_SECTION is missing"},
      {"EDGE_SECTION\n" + FIVE_CYCLE, "graph:1: the keyword NNODES is missing"},
      {"NNODES : 1\nWEIGHTS : NO\nEDGE_SECTION\n", "graph:3: the keyword NEDGES is missing"},
      {"NNODES : 1\nNEDGES : 0\nEDGE_SECTION\n", "graph:3: the keyword WEIGHTS is missing"},
      {"NNODES 5\n" + FIVE_CYCLE, "graph:1: a colon is expected"},
      {"NNODES :\n5\n", "graph:1: a count is expected"},
      {"NEDGES : -1\n", "graph:1: a count is negative"},
      {"NNODES : 4294967301\n", "graph:1: a count is out of range"},
      {"WEIGHTS : \0name\n"s, "graph:1: NO or the name of a weight file is expected"},
      {"NNODES:2\nNEDGES:2147483647\nWEIGHTS : NO\nEDGE_SECTION\n0 1\n",
       "graph:5: a vertex is expected"},
      {HEADER + "0 1\n1 5\n", "graph:6: vertex 5 lies outside the graph"},
      {HEADER + "3 3\n", "graph:5: vertex 3 is joined to itself"},
  };
  // An empty log is accepted with 0 rows, so the rejection can only come from the instance.
  for (const auto& [instance, reason] : cases) expectRejected(files(instance, ""), reason);
}

TEST_F(Command, RejectsWrongArgumentsAndUnreadableFiles) {
  const std::string graph = write("graph", FIVE_CYCLE), log = write("log", "");
  const std::string absent = directory + "/absent";
  expectRejected({"Brastow.exe", graph}, "usage:");
  expectRejected({"Brastow.exe", graph, log, log}, "usage:");
  expectRejected({"Brastow.exe", absent, log}, absent + ": cannot be opened");
  expectRejected({"Brastow.exe", graph, absent}, absent + ": cannot be opened");
  expectRejected({"Brastow.exe", graph, directory}, directory + ":1: cannot be read");
  // This file never ends and has no line break, so only a limit on the length of a line stops the
  // reading.
  expectRejected({"Brastow.exe", graph, "/dev/zero"}, ":1: the line is too long");
}

}  // namespace
}  // namespace checker

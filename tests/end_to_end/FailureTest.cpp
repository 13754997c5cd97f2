/*
 * Runs the solver as a process and checks how it fails. Two outcomes share exit code 1: a fatal
 * error stops before the inequalities are checked, and a run without proof of optimality still
 * prints its result and ends with NOT OPTIMAL. The tests go from the command line over input,
 * parameters and output files to the external checker and the time limits. Many of them also look
 * at the files afterwards, because an early refusal must leave them as they were.
 */
#include "tests/end_to_end/Solver.h"

namespace {

namespace fs = std::filesystem;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

class Failure : public Solver {
 protected:
  // The graph is declared further down but is a member, so it is built before this body runs.
  Failure() { writeInstance(graph); }

  // The missing heading is what tells a fatal error from a result that isn't optimal, as the exit
  // code is 1 for both.
  static void expectFatal(const Result& result, const std::string& message) {
    EXPECT_EQ(result.exitCode, 1) << message;
    EXPECT_THAT(result.err, HasSubstr(message));
    EXPECT_THAT(result.out, Not(HasSubstr("Check inequalities")));
  }

  static void expectNotOptimal(const Result& result) {
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.out, EndsWith("-\n\n\nNOT OPTIMAL.\n"));
  }

  static void writeChecker(const std::string& commands) {
    write("checker", "#!/bin/sh\n" + commands + "\n");
    // Without the permission to execute, the script couldn't be started, and the tests would see a
    // different failure.
    fs::permissions("checker", fs::perms::owner_all);
  }

  const TestGraph graph = TestGraph::cycle(5).withWeights({1, 2, 3, 4, 5});
};

TEST_F(Failure, OfTheCommandLineTouchesNoFile) {
  write("log", "old");
  for (const char* arguments : {"instance log", "instance log small more"}) {
    expectFatal(run(arguments),
                "usage: " SOLVER_PROGRAM " <instance> <inequalities> <smallGraphName>\n");
  }
  // The prefix runs the solver without the variable, which is noticed before the log is opened.
  expectFatal(run("instance log small", "env -u Tarvik_DIR"),
              "StableSetMASTER::StableSetMASTER(): environment variable Tarvik_DIR not found.\n");
  EXPECT_EQ(read("log"), "old");
}

TEST_F(Failure, OfTheInputStillEmptiesTheLog) {
  write("log", "old");
  // Here the arguments are in order, so the log is emptied before the instance turns out to be
  // missing.
  expectFatal(run("./missing log small"), "tarvik file ./missing could not be opened.\n");
  EXPECT_EQ(read("log"), "");
  expectFatal(run("instance log " + std::string(256, 's')), "longer than 255");
}

TEST_F(Failure, OfTheParametersNamesTheKey) {
  writeParameters("EdgeProjection yes");
  expectFatal(run("instance log small"), "EdgeProjection in file .myparameters must be true or");

  writeParameters("");
  std::string parameters = read(".myparameters");
  // Takes the O off the key, so the file holds ddCycleSeparation and the lookup finds nothing.
  write(".myparameters", parameters.erase(parameters.find("OddCycleSeparation"), 1));
  expectFatal(run("instance log small"),
              "StableSetMASTER::initializeParameters(): Parameter \"oddCycleSeparation\" could not "
              "be found in configuration file \".myparameters.\"\n");
}

TEST_F(Failure, ToWriteTheLogIsFatal) {
  expectFatal(run("instance missing/log small"), "file missing/log could not be written");
  // /dev/full can be opened but refuses every write, so errors that show up only after opening
  // must be caught too.
  expectFatal(run("instance /dev/full small"), "file /dev/full could not be written");
}

TEST_F(Failure, ToWriteTheResultIsNoSuccess) {
  // The second form starts the program with standard output closed.
  for (const std::string redirection : {">/dev/full", ">&-"}) {
    expectFatal(run("instance log small " + redirection), "standard output could not be written");
  }
}

TEST_F(Failure, NoOutputNameDestroysAnInput) {
  fs::create_hard_link("instance", "hard");
  fs::create_symlink("weights", "softIneq.txt");
  fs::create_symlink("small", "dangling");
  write("log", "old");
  // Names are compared by the file they lead to, through links and ./ alike. The third argument
  // also yields a name with Ineq.txt added, so "soft" reaches the weights through a link. "new"
  // and the target of "dangling" don't exist yet, and they must be recognised all the same.
  for (const char* arguments :
       {"instance instance small", "instance ./weights small", "instance hard small",
        "instance log weights", "instance log soft", "instance log ./log", "instance new ./new",
        "instance smallIneq.txt small", "instance dangling small", "instance .myparameters small",
        "instance log .abacus"}) {
    expectFatal(run(arguments), "would overwrite");
  }
  // The vertex count is unreadable, yet the clash with the weight file has to be reported first.
  write("malformed", "NNODES ?\nWEIGHTS : weights\n");
  expectFatal(run("malformed weights small"), "would overwrite");
  // A pipe can be read only once, so the weight file's name has to come from that same reading.
  for (const char* arguments : {"/dev/stdin weights small", "/dev/stdin log weights"}) {
    expectFatal(run(arguments, "cat instance |"), "would overwrite the weight file");
  }

  EXPECT_EQ(read("instance"), graph.instanceText());
  EXPECT_EQ(read("weights"), graph.weightText());
  // Proves that the refusals come before the log is emptied, even with the instance on standard
  // input.
  EXPECT_EQ(read("log"), "old");
}

#ifndef __SANITIZE_ADDRESS__  // which ends the process instead of throwing
TEST_F(Failure, ToGetMemoryGivesAMessage) {
  // The largest int passes the range check of NNODES, and only the allocation fails.
  writeInstance({2147483647});
  expectFatal(run("instance log small"), "Out of memory.");
}
#endif

TEST_F(Failure, OfTheCheckerOrALimitMeansNotOptimal) {
  const Result missing = run("instance log small", "BRASTOW_PROGRAM=./missing");
  expectNotOptimal(missing);
  EXPECT_THAT(missing.err, HasSubstr("./missing could not be started: No such file"));
  // One checker ends with a code other than 0, the other dies by a signal and has no exit code.
  for (const char* commands : {"exit 3", "kill -9 $$"}) {
    writeChecker(commands);
    expectNotOptimal(run("instance log small", "BRASTOW_PROGRAM=./checker"));
  }

  writeParameters("MaxCpuTime 0");
  const Result limited = run("instance log small");
  expectNotOptimal(limited);
  // With no time at all, the inequalities are still checked.
  EXPECT_THAT(limited.out, HasSubstr("Verified"));
}

TEST_F(Failure, ATimeLimitEndsARunThatWouldGoOnAndOn) {
  // Every vertex misses one other, which makes 2^45 maximal cliques.
  TestGraph manyCliques = TestGraph::complete(90);
  std::erase_if(manyCliques.edges, [](const auto& e) { return e.first / 2 == e.second / 2; });
  const TestGraph pentagons = TestGraph::cycle(5) + TestGraph::cycle(5);

  struct Case {
    TestGraph graph;
    int optimum;
    std::string limit, parameters;
  };
  // Optima add up over the parts: each pentagon gives 2, the dense graph 2 and the lone vertices
  // 12000. A budget of 1e9 for a single stage leaves the overall limit as the only thing that can
  // end it.
  const Case cases[] = {
      {pentagons, 4, "MaxCowTime", "TimeLimitImprovementHeuristic 1e9"},
      {manyCliques + pentagons, 6, "MaxCpuTime",
       switchesOn(0) + "MaxCliqueSeparation true\nTimeLimit 1e9"},
      // Here it takes millions of draws to hit an edge.
      {pentagons + TestGraph{12000}, 12004, "MaxCpuTime", "OddCycleSeparation false"}};
  for (const auto& [slow, optimum, limit, parameters] : cases) {
    SCOPED_TRACE(parameters);
    const Result result = solve(slow, limit + " 1.5\n" + parameters);
    expectNotOptimal(result);
    EXPECT_EQ(result.after("Status     : "), limit);
    // An interrupted run must still report a valid upper bound, so it can't lie below the optimum.
    EXPECT_GE(std::stod(result.after("Bound      : ")), optimum);
    EXPECT_THAT(result.out, AllOf(HasSubstr(" s   done "), HasSubstr("Verified")));
  }
}

TEST_F(Failure, NoShellSeesTheArgumentsOfTheChecker) {
  // Prints each argument in its own brackets. A shell in between would split the name at the blank
  // and act on the semicolon and the dollar sign.
  writeChecker("printf '[%s]' \"$@\"");
  EXPECT_THAT(
      run("instance 'a b;$c' small", "BRASTOW_PROGRAM=./checker BRASTOW_INSTANCE_DIR=d/").out,
      HasSubstr("[d/instance][a b;$c]"));
}

}  // namespace

/*
 * Runs the branch-and-cut framework on small 0/1 maximisation programs and compares the results
 * with known optima. Master passes its Program and one pool by reference to the root Sub, and each
 * son takes both from its father. Rows beyond nInitialRows stay out of the LP until feasible()
 * meets a point that breaks a row and offers copies of them all. Among the hooks, feasible() alone
 * raises the primal bound.
 */
#include <cmath>
#include <cstdlib>
#include <functional>

#include "framework/Master.h"
#include "tests/framework/DenseRow.h"
#include "tests/support/Sandbox.h"

namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

/// A 0/1 program, and how its hooks behave.
struct Program {
  std::vector<double> objective;
  std::vector<DenseRow> rows = {};
  std::size_t nInitialRows = 0;  // the others are lazy
  int poolSize = 100;
  bool offersRows = true;  // or else `feasible` just says no
  std::function<void()> inHook = [] {};
  bool branchesTooSlowly = false;  // and gives up without a rule when the time is up

  bool holdsAt(std::span<const double> x) const {
    return std::ranges::all_of(rows, [&](const DenseRow& row) { return row.slack(x) > -1e-6; });
  }

  // Rounds each x_j first, so that an LP value such as 0.9999999 counts as 1 and the result
  // belongs to a 0/1 point.
  double valueAt(std::span<const double> x) const {
    long double value = 0;
    for (std::size_t j = 0; j < x.size(); ++j) value += objective[j] * std::round(x[j]);
    return static_cast<double>(value);
  }

  // Bit j of `point` is x_j, so ten columns mean 1024 points. Without columns the single empty
  // point is still tested, and -INFINITY comes back when no point satisfies the rows.
  double optimumByEnumeration() const {
    double best = -INFINITY;
    std::vector<double> x(objective.size());
    for (unsigned point = 0; point < 1u << x.size(); ++point) {
      for (std::size_t j = 0; j < x.size(); ++j) x[j] = (point >> j) & 1;
      if (holdsAt(x)) best = std::max(best, valueAt(x));
    }
    return best;
  }
};

class Rule : public ABA_BRANCHRULE {
 public:
  Rule(int variable, ABA_FSVARSTAT status, int result = 0)
      : variable_(variable), status_(status), result_(result) {}
  // A `result_` of 1 is added to what set() returns, so that the son is fathomed even where set()
  // itself reports no conflict.
  int extract(ABA_SUB& sub) override { return sub.set(variable_, status_) + result_; }

 private:
  int variable_;
  ABA_FSVARSTAT status_;
  int result_;
};

class Sub : public ABA_SUB {
 public:
  Sub(ABA_MASTER& master, const Program& program, ABA_NONDUPLPOOL& pool)
      : ABA_SUB(master), program_(program), pool_(pool) {}
  Sub(const Sub& father, std::unique_ptr<ABA_BRANCHRULE> rule)
      : ABA_SUB(father.master(), father, std::move(rule)),
        program_(father.program_),
        pool_(father.pool_) {}

 private:
  bool feasible() override {
    program_.inHook();
    if (!program_.holdsAt(xVal())) {
      if (program_.offersRows) offer(program_.rows);
      return false;
    }
    if (!integerFeasible()) return false;
    // The maximum matters: primalBound() throws when given a value worse than the one it holds.
    master().primalBound(std::max(master().primalBound(), program_.valueAt(xVal())));
    return true;
  }

  int improve(double&) override { return 0; }

  /// Claims success with a row that cuts nothing off.
  int separate() override {
    // The row has no coefficients and reads 0 <= 0. As the return is 1 whatever was found, it is
    // left to the caller to end the rounds.
    offer({DenseRow({}, 0)});
    constraintPoolSeparation(pool_, 0.001);
    return 1;
  }

  int generateBranchRules(BranchRules& rules) override {
    // Waits until the time is up and then returns no rules, just as a node without a free variable
    // does.
    while (program_.branchesTooSlowly) {
      if (!master().hasTimeLeft()) return 0;
    }
    for (int j = 0; j < std::ssize(actVar()); ++j) {
      if (!fsVarStat(j).free()) continue;
      rules.push_back(std::make_unique<Rule>(j, ABA_FSVARSTAT::SetToLowerBound));
      rules.push_back(std::make_unique<Rule>(j, ABA_FSVARSTAT::SetToUpperBound));
      // Two sons that must be fathomed at once, or the search would never end.
      rules.push_back(std::make_unique<Rule>(j, ABA_FSVARSTAT::Free, 1));
      // The variables before j are no longer free, so x_0 already has a status, and the opposite
      // one contradicts it.
      if (j > 0) rules.push_back(std::make_unique<Rule>(0, opposite(fsVarStat(0))));
      break;
    }
    return 0;
  }

  static ABA_FSVARSTAT opposite(ABA_FSVARSTAT status) {
    return status.atUpperBound() ? ABA_FSVARSTAT::SetToLowerBound : ABA_FSVARSTAT::SetToUpperBound;
  }

  std::unique_ptr<ABA_SUB> generateSon(std::unique_ptr<ABA_BRANCHRULE> rule) override {
    return std::make_unique<Sub>(*this, std::move(rule));
  }

  void offer(const std::vector<DenseRow>& rows) {
    NewConstraints copies;
    for (const DenseRow& row : rows) copies.push_back(std::make_unique<DenseRow>(row));
    addCons(copies, pool_);
  }

  const Program& program_;
  ABA_NONDUPLPOOL& pool_;
};

class Master : public ABA_MASTER {
 public:
  // `pool_` takes its size from `program_`, not from the moved-from argument, and so must stay
  // declared after it.
  explicit Master(Program program)
      : ABA_MASTER("program", 1e-7),
        program_(std::move(program)),
        pool_(program_.poolSize, false) {}

 private:
  void initializeParameters() override { readParameters(".myparameters"); }

  void initializeOptimization() override {
    out() << "set-up\n";
    NewConstraints rows;
    for (std::size_t i = 0; i < program_.nInitialRows; ++i) {
      rows.push_back(std::make_unique<DenseRow>(program_.rows[i]));
    }
    ABA_ACTIVE columns;
    for (double c : program_.objective) columns.push_back(std::make_unique<ABA_VARIABLE>(c));
    initializePools(std::move(rows), std::move(columns));
    // The offset shows in printed values and in the guarantee's percentage but not in
    // primalBound(): parity() prints 104 and returns 4.
    objectiveOffset(100);
  }

  std::unique_ptr<ABA_SUB> firstSub() override {
    return std::make_unique<Sub>(*this, program_, pool_);
  }
  void output() override { out() << "report\n"; }

  Program program_;
  ABA_NONDUPLPOOL pool_;
};

Program randomProgram(std::mt19937& generator) {
  const auto draw = [&](int low, int high) { return uniform(low, high, generator); };
  // With a least coefficient of 0 the origin satisfies each row. With -3 the right-hand side can
  // be negative too, and there may be no solution.
  const int n = draw(0, 10), leastCoefficient = -3 * draw(0, 1);
  Program program{awkwardWeights(n, generator)};
  for (int i = draw(0, 8); i > 0; --i) {
    std::vector<int> coefficients(n);
    for (int& c : coefficients) c = draw(0, 1) * draw(leastCoefficient, 5);
    program.rows.emplace_back(coefficients, draw(leastCoefficient, 8), draw(0, 3) > 0);
  }
  program.nInitialRows = draw(0, program.rows.size());
  program.poolSize = std::array{0, 1, 100}[draw(0, 2)];
  // In one case out of five the rows are not offered, and lazy ones take effect only through
  // feasible() saying no until branching settles the point.
  program.offersRows = draw(0, 4) > 0;
  return program;
}

/// Its relaxation is 4.5 at the root and in both sons, and its optimum 4.
Program parity() { return {std::vector(9, 1.0), {DenseRow(std::vector(9, 2), 9, false)}, 1}; }

/// Even values, so that rounding the bound does not close the gap of 1 in 8.
Program doubledParity() {
  Program program = parity();
  program.objective.assign(9, 2);
  return program;
}

using Layer = Sandbox;

TEST_F(Layer, AgreesWithEnumeration) {
  for (unsigned seed = 0; seed < 3000; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 generator(seed);
    const Program program = randomProgram(generator);
    const double optimum = program.optimumByEnumeration();
    Master solver(program);
    ASSERT_EQ(solver.optimize(), ABA_MASTER::Optimal);
    ASSERT_EQ(solver.dualBound(), solver.primalBound());
    // When both are -INFINITY the loop has to move on here, as their difference is NaN and would
    // fail the comparison below.
    if (solver.primalBound() == optimum) continue;
    ASSERT_LE(std::abs(solver.primalBound() - optimum),
              promisedPrecision(program.objective, optimum));
  }
}

TEST_F(Layer, ARunThatIsCutShortIsNotOptimalAndKeepsAValidBound) {
  // 1 in 108 is 0.93 percent: a guarantee of 1 is met by the root's gap, while 0.9 is not, and the
  // search has to run to its end.
  const std::pair<const char*, ABA_MASTER::STATUS> cases[] = {
      {"MaxCpuTime 0", ABA_MASTER::MaxCpuTime}, {"MaxCowTime 0", ABA_MASTER::MaxCowTime},
      {"MaxLevel 1", ABA_MASTER::MaxLevel},     {"MaxLevel 3", ABA_MASTER::MaxLevel},
      {"Guarantee 1", ABA_MASTER::Guaranteed},  // 1 in 108, with the offset
      {"Guarantee 0.9", ABA_MASTER::Optimal}};
  for (const auto& [limit, status] : cases) {
    writeParameters(limit);
    Master solver(doubledParity());
    EXPECT_EQ(solver.optimize(), status) << limit;
    EXPECT_GE(solver.dualBound(), status == ABA_MASTER::Optimal ? 8 : 9) << limit;
  }
}

TEST_F(Layer, AHookThatRunsOutOfTimeFathomsNothing) {
  writeParameters("MaxCpuTime 0.2");
  Program program = doubledParity();
  program.branchesTooSlowly = true;
  Master solver(program);
  EXPECT_EQ(solver.optimize(), ABA_MASTER::MaxCpuTime);
  // The empty rule list after the time-out must not pass for a finished node, or the bound would
  // drop below the relaxation's 9.
  EXPECT_GE(solver.dualBound(), 9);
}

TEST_F(Layer, TheBoundOfFractionalValuesIsNotRoundedDown) {
  writeParameters("MaxLevel 1");
  Program program = parity();
  program.objective.assign(9, 0.2);
  Master solver(program);
  EXPECT_EQ(solver.optimize(), ABA_MASTER::MaxLevel);
  // 4.5 * 0.2 = 0.9, while rounding down to a whole number would give 0, below the optimum of 0.8.
  EXPECT_NEAR(solver.dualBound(), 0.9, 1e-9);
}

TEST_F(Layer, SonsThatALimitLeavesUnscreenedCountInTheBound) {
  // The root's LP brings the gap down to 3 in 106, which is first noticed between its sons.
  writeParameters("Guarantee 3");
  Master solver(doubledParity());
  // Against a known value of 6 the gap is (109 - 106) / 106, or 2.8 percent, just inside the
  // guarantee of 3.
  solver.primalBound(6);
  EXPECT_EQ(solver.optimize(), ABA_MASTER::Guaranteed);
  EXPECT_GT(solver.nSub(), 1);
  EXPECT_EQ(solver.dualBound(), 9);
}

TEST_F(Layer, FindsAGainOfOneOnTheLargestExactValues) {
  for (double known : {std::ldexp(1, 43), 9e12 + 1, 1e13 - 2}) {
    // Both variables belong at 1, and no row stops them. A tolerance relative to 1e13, even one of
    // 1e-12, would swallow the gain of 1.
    Master solver({{known, 1}});
    solver.primalBound(known);
    EXPECT_EQ(solver.optimize(), ABA_MASTER::Optimal);
    EXPECT_EQ(solver.primalBound(), known + 1);
  }
}

TEST_F(Layer, RunsInsideAHookOfAnotherMasterAndLeavesRandAlone) {
  std::srand(7);
  const int expected = std::rand();
  // Seeding again rewinds the sequence, so the check of rand() below passes only if both solvers
  // leave its state as it was.
  std::srand(7);
  Program outer = parity();
  outer.inHook = [] {
    Master inner({{1, 2}, {DenseRow({1, 1}, 1)}});
    EXPECT_EQ(inner.optimize(), ABA_MASTER::Optimal);
    EXPECT_EQ(inner.primalBound(), 2);
  };
  Master solver(outer);
  EXPECT_EQ(solver.optimize(), ABA_MASTER::Optimal);
  EXPECT_EQ(solver.primalBound(), 4);
  EXPECT_EQ(std::rand(), expected);
  solver.primalBound(4);
  EXPECT_THAT([&] { solver.primalBound(3); }, failsWith("worse"));
}

TEST_F(Layer, EachOutputLevelShowsMore) {
  const auto outputAt = [&](const std::string& level) {
    writeParameters("OutputLevel " + level);
    return printedBy([] { Master(parity()).optimize(); });
  };
  EXPECT_EQ(outputAt("Silent"), "");
  EXPECT_THAT(outputAt("Statistics"),
              AllOf(ContainsRegex("Status +: Optimal\nBest value : 104\nBound +: 104\n.*report"),
                    Not(HasSubstr("set-up"))));
  EXPECT_THAT(outputAt("Full"), ContainsRegex("set-up.*Best value.*report"));
}

TEST_F(Layer, NamesWhatIsWrongWithItsParameters) {
  const auto run = [] { Master(parity()).optimize(); };
  for (const std::string line :
       {"OutputLevel Loud", "MaxCpuTime 1:00", "MaxCpuTime -1", "MaxCowTime nan", "MaxLevel 1.5",
        "MaxLevel 99999999999", "Guarantee", "TailOffNLp 1 2", "TailOffPercent 1e999"}) {
    writeParameters(line);
    EXPECT_THAT(run, failsWith(line.substr(0, line.find(' ')) + " in file .myparameters")) << line;
  }
  // With nothing set in the parameter file, the settings must come from .abacus. Each step then
  // takes away something needed sooner: the entry, the file, and the variable that leads to it.
  writeParameters("");
  write(".abacus", "# MaxCpuTime 1\n");
  EXPECT_THAT(run, failsWith("MaxCpuTime could not be found"));
  std::filesystem::remove(".abacus");
  EXPECT_THAT(run, failsWith("/.abacus could not be read"));
  unsetenv("ABACUS_DIR");
  EXPECT_THAT(run, failsWith("ABACUS_DIR"));
}

}  // namespace

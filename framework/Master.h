#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "framework/Constraint.h"
#include "framework/Containers.h"
#include "framework/CutLoop.h"
#include "framework/LpSub.h"
#include "framework/OpenSubs.h"
#include "framework/ParameterTable.h"
#include "framework/Sub.h"
#include "framework/Timer.h"
#include "framework/Variable.h"

/// Maximises over 0/1 columns by branch and cut. A problem supplies the hooks.
///
/// `Optimal` is proved: with whole objective values below 1e13 no solution is better than the
/// primal bound, and otherwise none by more than a relative 1e-9. Masters share no state, so one
/// may run inside a hook of another.
class ABA_MASTER : public ParameterTable {
 public:
  enum STATUS {
    Optimal = 0,
    Error,
    Unprocessed,
    Processing,
    Guaranteed,
    MaxLevel,
    MaxCpuTime,
    MaxCowTime,
    ExceptionFathom
  };
  enum OUTLEVEL { Silent, Statistics, Full };

  ABA_MASTER(ABA_STRING problemName, double machineEps);
  virtual ~ABA_MASTER() = default;

  /// Reads the parameters, sets the problem up, searches the tree and reports. Call it once.
  STATUS optimize();

  /// The value of the best known solution. A lower value than the present one is fatal.
  double primalBound() const { return primalBound_; }
  void primalBound(double value);
  double lowerBound() const { return primalBound_; }
  bool betterPrimal(double value) const { return value > primalBound_; }

  /// No solution is better than this. A higher value than the present one is fatal.
  double dualBound() const { return dualBound_; }
  void dualBound(double value);

  /// A level set before optimize() holds over the parameter OutputLevel.
  void outLevel(OUTLEVEL level) { outLevel_ = level; }

  /// The stream for the hooks. It shows at the level Full, and for `output` at Statistics too.
  std::ostream& out() { return out_; }
  std::ostream& err();

  /// A cutting loop ends once so many LPs have lowered the bound by less than so many percent.
  int tailOffNLp() const { return tailOff_.nLp; }
  void tailOffNLp(int nLp) { tailOff_.nLp = nLp; }
  double tailOffPercent() const { return tailOff_.percent; }
  void tailOffPercent(double percent) { tailOff_.percent = percent; }

  /// False from the moment that a time limit is met, and cheap enough for an inner loop. A hook
  /// that can run long asks this, which also keeps the progress lines coming. At a no it may return
  /// at once: its subproblem is then left unsolved, whatever it returns.
  bool hasTimeLeft() {
    if (clockTick() != tickOfLastLook_) lookAtClocks();
    return !interrupted_;
  }
  TimeCheck timeCheck() {
    return [this] { return hasTimeLeft(); };
  }

  double machineEps() const { return machineEps_; }
  const ABA_ACTIVE& variables() const { return variables_; }
  long nSub() const { return nSub_; }
  long nLp() const { return lp_ ? lp_->nSolved() : 0; }

 protected:
  /// Called after ".abacus" has been read and before its keys are used, so it can override them.
  virtual void initializeParameters() {}
  /// Must call initializePools().
  virtual void initializeOptimization() = 0;
  virtual std::unique_ptr<ABA_SUB> firstSub() = 0;
  /// Called after the search, before anything is reported.
  virtual void terminateOptimization() {}
  /// Called last, after the closing statistics.
  virtual void output() {}

  /// The path of ".abacus", if the variable ABACUS_DIR is set.
  static std::optional<std::string> ownParameterFile();

  /// Hands over the columns and the rows of the first LP.
  void initializePools(NewConstraints constraints, ABA_ACTIVE variables);

  /// Promises that the value of every solution is a whole number, and no more than the objective
  /// gives it. Without this the values count as whole if all objective coefficients are.
  void objInteger(bool promised) { objInteger_ = promised; }

  /// A constant that the progress lines, the closing statistics and the gap add to both bounds.
  void objectiveOffset(double offset) { objectiveOffset_ = offset; }

 private:
  friend class ABA_SUB;

  static constexpr double INFINITE = std::numeric_limits<double>::infinity();

  void readOwnParameters();
  void takeOwnParameters();
  template <class Value>
  Value requiredParameter(const std::string& name) const;
  template <class Number>
  Number parameterFrom(Number least, const std::string& name) const;

  void search();
  void process(ABA_SUB& sub);
  void openSurvivors(ABA_SUB::Sons& sons);
  void abandon(const ABA_SUB& sub, STATUS reason);

  /// A subproblem whose bound is at most this holds nothing worth finding.
  double cutoff() const;
  /// Looks at all limits of the run. Not for the hooks, which may be about to close the gap.
  bool mayContinue();
  /// Looks at the time limits, and reports progress when that is due.
  void lookAtClocks();
  void interrupt(STATUS reason);
  void updateDualBound();
  double gapPercent() const;

  void printProgress();
  void printStatistics() const;

  ABA_STRING problemName_;
  double machineEps_;
  std::optional<OUTLEVEL> outLevel_;
  std::ostream out_{nullptr};

  double maxCpuTime_ = 0;
  double maxCowTime_ = 0;
  int maxLevel_ = 0;
  double guarantee_ = 0;
  CutLoop::TailOff tailOff_;

  ABA_ACTIVE variables_;
  std::vector<SharedConstraint> initialRows_;
  std::optional<ABA_LPSUB> lp_;
  bool objInteger_ = false;
  double objectiveOffset_ = 0;

  STATUS status_ = Unprocessed;
  bool interrupted_ = false;
  double primalBound_ = -INFINITE;
  double dualBound_ = INFINITE;
  double abandonedBound_ = -INFINITE;  // over the subproblems that were left unsolved
  OpenSubs openSubs_;
  const ABA_SUB* currentSub_ = nullptr;
  long nSub_ = 0;
  CutLoop::TreeEffort treeEffort_;

  double cpuStart_ = 0;
  double wallStart_ = 0;
  double nextProgress_ = 0;
  long tickOfLastLook_ = 0;
  std::optional<CpuBudget> cpuBudget_;
};

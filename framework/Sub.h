#pragma once

#include <memory>
#include <span>
#include <vector>

#include "framework/BranchRule.h"
#include "framework/Constraint.h"
#include "framework/CutLoop.h"
#include "framework/LpSub.h"
#include "framework/Pool.h"
#include "framework/Variable.h"

class ABA_MASTER;

/// A node of the enumeration tree, and its cutting loop. A problem supplies the hooks.
class ABA_SUB {
 public:
  using Sons = std::vector<std::unique_ptr<ABA_SUB>>;

  /// The root, with the master's initial rows.
  explicit ABA_SUB(ABA_MASTER& master);

  /// A son, which does not refer to its father afterwards.
  ABA_SUB(ABA_MASTER& master, const ABA_SUB& father, std::unique_ptr<ABA_BRANCHRULE> branchRule);

  virtual ~ABA_SUB() = default;

  /// The root has level 1.
  int level() const { return level_; }

  /// No solution in this subtree that beats the primal bound is better than this.
  double dualBound() const { return dualBound_; }

  /// Roughly the memory that so many waiting sons like this one take together.
  std::size_t bytesOfFamily(std::size_t nSons) const;

  const ABA_ACTIVE& actVar() const;
  const ABA_VARIABLE& variable(int i) const { return *actVar()[i]; }

  // The rest is for the hooks and the branching rule.

  /// The status of a variable in this subproblem.
  ABA_FSVARSTAT fsVarStat(int i) const { return fsVarStat_[i]; }

  /// Sets a variable within this subtree. Returns 1 if that contradicts its global status, and
  /// otherwise 0. A contradiction with its status here leaves the subproblem empty.
  int set(int i, ABA_FSVARSTAT newStatus);

  const ABA_LPSUB& lp() const;
  std::span<const double> xVal() const { return lp().xVal(); }

 protected:
  /// Called after each LP that does not prune the subproblem. True says that the LP solution
  /// solves the problem and that the primal bound accounts for it. Rows queued here take the
  /// solution for one that violates the formulation itself, and keep the cutting loop going.
  virtual bool feasible() = 0;

  /// Called when `feasible` says no. Nonzero says that `primalValue` is the value of a solution.
  virtual int improve(double& primalValue) = 0;

  /// Called after `improve`, unless the subproblem is about to branch. Only the rows that it
  /// queues count, not its result.
  virtual int separate() = 0;

  /// Between them, the sons must keep every solution that is better than the primal bound, and
  /// each must have fewer free variables. No rules, or a result other than 0, fathom.
  virtual int generateBranchRules(BranchRules& rules) = 0;

  virtual std::unique_ptr<ABA_SUB> generateSon(std::unique_ptr<ABA_BRANCHRULE> rule) = 0;

  ABA_MASTER& master() const { return master_; }

  /// Whether every LP value lies within the machine epsilon of 0 or 1.
  bool integerFeasible() const;

  /// Moves the rows into the pool and queues them for the LP, a duplicate by its stored twin.
  /// Once the time is up, it drops them.
  void addCons(NewConstraints& constraints, ABA_NONDUPLPOOL& pool);

  /// Queues the pool's rows that are violated by more than `minViolation` and are neither in the
  /// LP nor queued, and returns their number.
  int constraintPoolSeparation(const ABA_NONDUPLPOOL& pool, double minViolation);

 private:
  friend class ABA_MASTER;

  enum class Outcome {
    Fathomed,
    ToBranch,
    Interrupted,  // by a limit of the whole run
    LpFailed
  };

  /// Applies the branching rule and tightens the bound, without an LP. False if that fathoms.
  bool screen();
  /// Runs the cutting loop, and generates the sons if that ends with ToBranch.
  Outcome optimize(Sons& sons);

  bool activate();
  Outcome cutting();
  bool cutOnce(CutLoop& loop);
  Outcome branching(Sons& sons);
  void runHeuristics();
  bool prunable() const;

  ABA_MASTER& master_;
  int level_;
  double dualBound_;
  std::shared_ptr<const ABA_LPSUB::WarmStart> warmStart_;  // the father's, and later the sons'
  std::unique_ptr<ABA_BRANCHRULE> branchRule_;             // until it is applied
  std::vector<ABA_FSVARSTAT> fsVarStat_;
  bool contradictory_ = false;
  bool rowsOffered_ = false;
};

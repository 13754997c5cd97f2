#pragma once

#include <span>
#include <vector>

#include "framework/Constraint.h"
#include "framework/DualBound.h"
#include "framework/FreeModel.h"
#include "framework/Lp.h"
#include "framework/Variable.h"

/// The LP relaxation of the subproblem in hand. One object serves all subproblems of a master.
///
/// It holds many more rows than Clp gets to see: the rest wait in a queue, which the sons inherit.
/// Before every solve the duals are repaired over all of them. Often that prunes the subproblem,
/// and otherwise it tells which rows are worth a place in the LP.
class ABA_LPSUB {
 public:
  using BasisStatus = ABA_LP::BasisStatus;

  struct Row {
    SharedConstraint constraint;
    double dual = 0;
    bool inLp = true;
    BasisStatus status = BasisStatus::Basic;
    // These two order the queue.
    bool satisfied = false;
    float rank = 0;
  };

  /// What a subproblem starts from.
  struct WarmStart {
    std::vector<Row> rows;
    std::vector<double> x;  ///< empty for the root
  };

  enum class Result {
    Solved,     ///< xVal() is the optimum
    Pruned,     ///< proved to have no point above the cutoff
    TimeLimit,  ///< stopped early, with a valid bound()
    Failed      ///< Clp gave no usable answer
  };

  ABA_LPSUB(const ABA_ACTIVE& variables, TimeCheck hasTimeLeft);

  /// Takes up a subproblem, whose `status` must last until unload(). Returns false if the inherited
  /// duals, repaired, prove that it has no point above the cutoff.
  bool load(const WarmStart& start, std::span<ABA_FSVARSTAT> status, double cutoff);
  void unload();

  /// For the sons.
  WarmStart warmStart();

  Result solve(double cutoff);

  /// The last solution, by variable, and its objective value.
  std::span<const double> xVal() const { return xVal_; }
  double value() const;
  /// A proved upper bound on the LP's optimum.
  double bound() const { return dualBound_.value(); }
  long nSolved() const { return nSolved_; }

  /// Both set the free variables that all points above the cutoff agree on, by the reduced costs.
  /// To 1 go only variables that the last solution has there.
  void setToZeroByReducedCosts(double cutoff);
  void setToOneByReducedCosts(double cutoff);

  /// Offers a row to the LP. False if it is in the LP or the queue already.
  bool queue(const SharedConstraint& row);

  /// Drops the dynamic rows of the LP, and leaves the queue as it is.
  void dropDynamicRows();

  /// Moves the rows that the last solution leaves slack from the LP to the queue.
  void removeSlackRows();

  /// Moves the rows that the last solution violates most from the queue to the LP. False if it
  /// violates none.
  bool addViolatedRows();

 private:
  bool restrictRows();
  bool prunedByDuals(double cutoff);
  bool prunedByRepairedDuals(double cutoff);
  std::vector<double> duals() const;
  std::span<Row> rankQueue();
  void rank(Row& row) const;

  void guessBasis();
  void selectRows();
  void loadBasis();
  Result runClp(double cutoff);
  void readSolution();

  const ABA_ACTIVE& variables_;
  std::span<ABA_FSVARSTAT> status_;
  std::vector<Row> rows_;  // the LP's and the queue's
  std::vector<BasisStatus> columnStatus_;
  bool hasBasis_ = false;
  std::vector<double> xVal_;
  std::vector<double> guess_;  // at the next solution; empty before the root's first

  FreeModel free_;    // over all of rows_
  LpModel clpModel_;  // over those in the LP
  ABA_LP lp_;
  DualBound dualBound_;
  long nSolved_ = 0;
};

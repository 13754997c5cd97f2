#include "framework/LpSub.h"

#include <algorithm>
#include <cmath>
#include <ranges>

#include "framework/DualRepair.h"

namespace {

// Above Clp's feasibility tolerance, so that a row that enters the LP makes it move.
constexpr double MIN_VIOLATION = 1e-6;

// Values this close to a bound are noise around it.
constexpr double ZERO_TOLERANCE = 1e-9;

// The repair leaves a guess this close to a bound for a column that is not basic.
constexpr double GUESS_TOLERANCE = 0.01;

// The length of the queue, and the rows that enter the LP in one round for being violated. More
// enter for their repaired duals.
constexpr int MIN_QUEUE_LENGTH = 20;
constexpr int QUEUED_ROWS_PER_COLUMN = 10;
constexpr int MIN_ROWS_ADDED = 5;
constexpr int COLUMNS_PER_ROW_ADDED = 10;

// In the queue, each free column of a row makes up for so much slack: long rows stay useful.
constexpr double LENGTH_BONUS = 0.03;

auto inLp(std::vector<ABA_LPSUB::Row>& rows) {
  return rows | std::views::filter(&ABA_LPSUB::Row::inLp);
}

}  // namespace

ABA_LPSUB::ABA_LPSUB(const ABA_ACTIVE& variables, TimeCheck hasTimeLeft)
    : variables_(variables),
      columnStatus_(variables.size()),
      xVal_(variables.size()),
      free_(variables),
      lp_(std::move(hasTimeLeft)) {}

bool ABA_LPSUB::load(const WarmStart& start, std::span<ABA_FSVARSTAT> status, double cutoff) {
  status_ = status;
  rows_ = start.rows;
  guess_ = start.x;
  hasBasis_ = false;
  if (!restrictRows() || prunedByDuals(cutoff) || prunedByRepairedDuals(cutoff)) return false;
  setToZeroByReducedCosts(cutoff);
  return true;
}

void ABA_LPSUB::unload() {
  for (Row& row : rows_) row.constraint->active_ = false;
  rows_.clear();
  status_ = {};
}

ABA_LPSUB::WarmStart ABA_LPSUB::warmStart() {
  rankQueue();
  WarmStart start{rows_, xVal_};
  // A son's own repaired duals tell which rows its LP needs.
  for (Row& row : start.rows) row.inLp &= !row.constraint->dynamic();
  return start;
}

// Bounds

/// Builds the model over the free variables, and drops the rows that it has no use for. False if a
/// row cannot be satisfied.
bool ABA_LPSUB::restrictRows() {
  free_.reset(status_);
  bool satisfiable = true;
  std::erase_if(rows_, [&](const Row& row) {
    const FreeModel::RowState state = free_.addRow(row.constraint->row());
    satisfiable &= state != FreeModel::RowState::Unsatisfiable;
    row.constraint->active_ = state == FreeModel::RowState::Binding;
    return !row.constraint->active_;
  });
  return satisfiable;
}

std::vector<double> ABA_LPSUB::duals() const {
  std::vector<double> y(rows_.size());
  std::ranges::transform(rows_, y.begin(), &Row::dual);
  return y;
}

/// All pruning comes down to this.
bool ABA_LPSUB::prunedByDuals(double cutoff) {
  dualBound_ = free_.boundBy(duals());
  return bound() <= cutoff;
}

bool ABA_LPSUB::prunedByRepairedDuals(double cutoff) {
  if (guess_.empty()) return false;
  std::vector<double> x(free_.nCol()), y = duals();
  for (int column = 0; column < free_.nCol(); ++column)
    x[column] = guess_[free_.variableOf(column)];
  repairDuals(free_.model(), cutoff - free_.valueOfOnes(), x, y);
  for (int column = 0; column < free_.nCol(); ++column)
    guess_[free_.variableOf(column)] = x[column];
  for (std::size_t i = 0; i < rows_.size(); ++i) rows_[i].dual = y[i];
  return prunedByDuals(cutoff);
}

void ABA_LPSUB::setToZeroByReducedCosts(double cutoff) {
  for (int column = 0; column < free_.nCol(); ++column) {
    if (dualBound_.valueWithColumnAtOne(column) <= cutoff) {
      status_[free_.variableOf(column)] = ABA_FSVARSTAT::SetToLowerBound;
    }
  }
}

void ABA_LPSUB::setToOneByReducedCosts(double cutoff) {
  for (int column = 0; column < free_.nCol(); ++column) {
    const int j = free_.variableOf(column);
    if (xVal_[j] == 1 && dualBound_.valueWithColumnAtZero(column) <= cutoff) {
      status_[j] = ABA_FSVARSTAT::SetToUpperBound;
    }
  }
}

// Solving

ABA_LPSUB::Result ABA_LPSUB::solve(double cutoff) {
  if (!restrictRows()) return Result::Pruned;
  if (!hasBasis_) {
    guessBasis();
  } else if (prunedByRepairedDuals(cutoff)) {
    return Result::Pruned;
  }
  ++nSolved_;
  selectRows();

  lp_.initialize(clpModel_);
  lp_.allowShortCuts();
  loadBasis();
  if (std::isfinite(cutoff)) lp_.cutoff(cutoff - free_.valueOfOnes());
  if (const Result result = runClp(cutoff); result != Result::Failed) return result;

  // The duals do not bear Clp out. Once more, from scratch and to the end.
  lp_.initialize(clpModel_);
  return runClp(cutoff);
}

/// After branching, the repaired duals are a better guide than the father's basis.
void ABA_LPSUB::guessBasis() {
  for (std::size_t j = 0; j < guess_.size(); ++j) {
    columnStatus_[j] = guess_[j] < GUESS_TOLERANCE       ? BasisStatus::AtLowerBound
                       : guess_[j] > 1 - GUESS_TOLERANCE ? BasisStatus::AtUpperBound
                                                         : BasisStatus::Basic;
  }
  for (Row& row : rows_) row.status = row.dual > 0 ? BasisStatus::AtUpperBound : BasisStatus::Basic;
  hasBasis_ = true;
}

/// Lets the rows with a positive dual into the LP, and builds the model for Clp.
void ABA_LPSUB::selectRows() {
  const LpModel& all = free_.model();
  clpModel_.clear();
  clpModel_.objective = all.objective;
  clpModel_.lowerBound = all.lowerBound;
  clpModel_.upperBound = all.upperBound;
  for (int i = 0; i < all.nRow(); ++i) {
    Row& row = rows_[i];
    row.inLp |= row.dual > 0;
    if (!row.inLp) continue;
    row.constraint->lastUsed_ = nSolved_;
    clpModel_.addRow(all.row(i), ABA_CSENSE::Less, all.rhs[i]);
  }
}

void ABA_LPSUB::loadBasis() {
  for (int column = 0; column < free_.nCol(); ++column) {
    lp_.columnStatus(column, columnStatus_[free_.variableOf(column)]);
  }
  int i = 0;
  for (const Row& row : inLp(rows_)) lp_.rowStatus(i++, row.status);
}

ABA_LPSUB::Result ABA_LPSUB::runClp(double cutoff) {
  const ABA_LP::OPTSTAT status = lp_.optimize(ABA_LP::Dual);
  int i = 0;
  for (Row& row : rows_) row.dual = row.inLp ? lp_.yVal(i++) : 0;
  if (prunedByDuals(cutoff)) return Result::Pruned;
  if (status == ABA_LP::TimeLimit) return Result::TimeLimit;
  if (status != ABA_LP::Optimal) {
    return provesInfeasibility(clpModel_, lp_.infeasibilityRay()) ? Result::Pruned : Result::Failed;
  }
  readSolution();
  return Result::Solved;
}

void ABA_LPSUB::readSolution() {
  int i = 0;
  for (Row& row : inLp(rows_)) row.status = lp_.rowStatus(i++);
  std::ranges::transform(status_, xVal_.begin(), &ABA_FSVARSTAT::atUpperBound);
  for (int column = 0; column < free_.nCol(); ++column) {
    const int j = free_.variableOf(column);
    const double x = lp_.xVal(column);
    xVal_[j] = x < ZERO_TOLERANCE ? 0 : x > 1 - ZERO_TOLERANCE ? 1 : x;
    columnStatus_[j] = lp_.columnStatus(column);
  }
  guess_ = xVal_;
}

double ABA_LPSUB::value() const {
  double sum = 0;
  for (std::size_t j = 0; j < xVal_.size(); ++j) sum += variables_[j]->obj() * xVal_[j];
  return sum;
}

// The queue

bool ABA_LPSUB::queue(const SharedConstraint& row) {
  if (row->active_) return false;
  row->active_ = true;
  rows_.push_back({.constraint = row, .inLp = false});
  return true;
}

void ABA_LPSUB::dropDynamicRows() {
  std::erase_if(rows_, [](const Row& row) {
    row.constraint->active_ = !row.inLp || !row.constraint->dynamic();
    return !row.constraint->active_;
  });
}

void ABA_LPSUB::removeSlackRows() {
  for (Row& row : rows_) {
    if (row.status == BasisStatus::Basic && row.constraint->dynamic()) row.inLp = false;
  }
}

bool ABA_LPSUB::addViolatedRows() {
  const int limit = MIN_ROWS_ADDED + free_.nCol() / COLUMNS_PER_ROW_ADDED;
  int added = 0;
  for (Row& row : rankQueue()) {
    if (row.satisfied || added == limit) break;
    row.inLp = true;
    ++added;
  }
  return added > 0;
}

/// Sorts the queue behind the LP's rows, and cuts its tail off.
std::span<ABA_LPSUB::Row> ABA_LPSUB::rankQueue() {
  const auto queued = std::ranges::stable_partition(rows_, &Row::inLp);
  for (Row& row : queued) rank(row);
  const auto key = [](const Row& row) { return std::pair(row.satisfied, row.rank); };

  const auto length = std::min<std::ptrdiff_t>(
      std::ssize(queued), MIN_QUEUE_LENGTH + QUEUED_ROWS_PER_COLUMN * free_.nCol());
  const auto tail = queued.begin() + length;
  std::ranges::nth_element(queued, tail, {}, key);
  std::ranges::sort(queued.begin(), tail, {}, key);
  std::for_each(tail, rows_.end(), [](Row& row) { row.constraint->active_ = false; });
  rows_.erase(tail, rows_.end());
  return std::span(rows_).last(length);
}

void ABA_LPSUB::rank(Row& row) const {
  const ABA_ROW& entries = row.constraint->row();
  double slack = entries.rhs();
  int length = 0;
  for (int i = 0; i < entries.nnz(); ++i) {
    slack -= entries.coeff(i) * xVal_[entries.support(i)];
    length += status_[entries.support(i)].free();
  }
  row.satisfied = slack >= -MIN_VIOLATION;
  row.rank = static_cast<float>((slack - LENGTH_BONUS * length) / std::max(entries.rhs(), 1.0));
}

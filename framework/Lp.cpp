/*
 * Hands an LpModel to Clp and translates the answers back. initialize() turns the rows into
 * columns, scales the costs, negates them for a maximisation, and loads the result; the cutoff
 * goes in, and the values and duals come out, through that same scale. Since initialize() also
 * resets the basis, the cutoff and the short cuts, these are set after it and before optimize(),
 * and the results are read last.
 */
#include "framework/Lp.h"

#include <ClpEventHandler.hpp>
#include <ClpSimplex.hpp>
#include <CoinError.hpp>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Clp's tolerances are absolute, 1e-7. With the largest cost scaled to about 2 to this power, it
// tells apart costs that differ by a relative 1e-13, and its own rounding errors stay below that.
constexpr int COST_EXPONENT = 20;

constexpr int CLP_NO_PERTURBATION = 100;
constexpr int CLP_DUAL_LIMIT_REACHED = 1;  // a secondary status
constexpr int CLP_STOPPED_BY_EVENT = 5;    // a status

// Special options for the many short dual solves of a tree, whose answers are checked anyway.
constexpr unsigned CLP_ALWAYS_CREATE_RAY = 32 | 2097152;
constexpr unsigned CLP_NO_MATRIX_CHECKS = 128;
constexpr unsigned CLP_IN_BRANCH_AND_BOUND = 1024;
constexpr unsigned CLP_NO_FINAL_FACTORIZATION = 2048;
constexpr unsigned CLP_FEWER_OPTIMALITY_CHECKS = 4096;
constexpr unsigned CLP_SHORT_CUTS = CLP_ALWAYS_CREATE_RAY | CLP_NO_MATRIX_CHECKS |
                                    CLP_IN_BRANCH_AND_BOUND | CLP_NO_FINAL_FACTORIZATION |
                                    CLP_FEWER_OPTIMALITY_CHECKS;

/// A power of two, so that scaling by it is exact.
int scalingExponent(const std::vector<double>& objective) {
  double largest = 0;
  for (double coefficient : objective) largest = std::max(largest, std::abs(coefficient));
  // With a largest cost of 5, ilogb gives 2 and the exponent is 18, so 5 becomes 1310720, which
  // lies between 2^20 and 2^21. An objective of zeros has no usable logarithm and stays unscaled.
  return largest == 0 ? 0 : COST_EXPONENT - std::ilogb(largest);
}

ClpSimplex::Status toClp(ABA_LP::BasisStatus status) {
  if (status == ABA_LP::BasisStatus::Basic) return ClpSimplex::basic;
  return status == ABA_LP::BasisStatus::AtUpperBound ? ClpSimplex::atUpperBound
                                                     : ClpSimplex::atLowerBound;
}

/// Clp's own time limit would know only one of the clocks, and give no turn to the progress lines.
class TimeWatch : public ClpEventHandler {
 public:
  explicit TimeWatch(TimeCheck hasTimeLeft) : hasTimeLeft_(std::move(hasTimeLeft)) {}

  int event(Event what) override {
    constexpr int STOP = 0;
    // Clp goes on after a negative answer and stops at 0, which optimize() then finds as
    // CLP_STOPPED_BY_EVENT. The callback is asked only at the end of an iteration; other events
    // get Clp's default answer.
    return what == endOfIteration && !hasTimeLeft_() ? STOP : ClpEventHandler::event(what);
  }
  ClpEventHandler* clone() const override { return new TimeWatch(*this); }

 private:
  TimeCheck hasTimeLeft_;
};

}  // namespace

/// Clp always minimises here, the objective scaled and, for a maximisation, negated.
struct ABA_LP::Engine {
  ClpSimplex clp;
  // Both are set by initialize() along with the costs, so a cutoff converted before that call
  // would be in the scale of the previous program.
  int exponent = 0;
  double sign = 1;

  // The program in the form that Clp loads, kept for its memory.
  std::vector<CoinBigIndex> columnStart;
  std::vector<int> rowIndex;
  std::vector<double> coefficients, cost, rowLower;

  double toCost(double value) const { return sign * std::ldexp(value, exponent); }
  // The sign is 1 or -1 and undoes itself, so only the exponent is reversed.
  double fromCost(double value) const { return sign * std::ldexp(value, -exponent); }

  void transpose(const LpModel& model) {
    // Counted two places ahead, so that filling moves each start into its own place.
    columnStart.assign(model.nCol() + 2, 0);
    // If column 0 has two entries and column 1 has one, the counts are 0 0 2 1 and their sums 0 0
    // 2 3. Filling advances the second and third place to 0 2 3 3, so the columns start at 0 and 2
    // and end at 3.
    for (const LpModel::Entry& entry : model.entries) ++columnStart[entry.column + 2];
    std::partial_sum(columnStart.begin(), columnStart.end(), columnStart.begin());
    rowIndex.resize(model.entries.size());
    coefficients.resize(model.entries.size());
    for (int i = 0; i < model.nRow(); ++i) {
      // Going row by row leaves the row indices within each column in ascending order.
      for (const LpModel::Entry& entry : model.row(i)) {
        const CoinBigIndex position = columnStart[entry.column + 1]++;
        rowIndex[position] = i;
        coefficients[position] = entry.coeff;
      }
    }
  }
};

ABA_LP::ABA_LP(TimeCheck hasTimeLeft) : engine_(std::make_unique<Engine>()) {
  ClpSimplex& clp = engine_->clp;
  clp.setLogLevel(0);
  clp.scaling(0);
  const TimeWatch watch(std::move(hasTimeLeft));
  clp.passInEventHandler(&watch);  // Clp keeps a clone
}

ABA_LP::~ABA_LP() = default;

void ABA_LP::initialize(const LpModel& model) {
  Engine& engine = *engine_;
  engine.exponent = scalingExponent(model.objective);
  engine.sign = model.sense == ABA_OPTSENSE::Min ? 1 : -1;
  engine.cost.clear();
  for (double coefficient : model.objective) engine.cost.push_back(engine.toCost(coefficient));
  engine.rowLower.clear();
  for (int i = 0; i < model.nRow(); ++i) {
    // An equality has its right-hand side as both bounds. Any other sense gets no lower bound and
    // is loaded as less-or-equal.
    engine.rowLower.push_back(model.rowSense[i] == ABA_CSENSE::Equal ? model.rhs[i]
                                                                     : -COIN_DBL_MAX);
  }
  engine.transpose(model);

  ClpSimplex& clp = engine.clp;
  clp.loadProblem(model.nCol(), model.nRow(), engine.columnStart.data(), engine.rowIndex.data(),
                  engine.coefficients.data(), model.lowerBound.data(), model.upperBound.data(),
                  engine.cost.data(), engine.rowLower.data(), model.rhs.data());
  clp.setPerturbation(CLP_NO_PERTURBATION);
  // The engine is reused, so the options and the limit of the last solve must go.
  // ABA_LPSUB::solve() relies on this when it repeats a failed solve without short cuts or cutoff.
  clp.setSpecialOptions(0);
  clp.setDualObjectiveLimit(COIN_DBL_MAX);
}

void ABA_LP::initialize(ABA_OPTSENSE sense, const ABA_ARRAY<double>& obj,
                        const ABA_ARRAY<double>& lBound, const ABA_ARRAY<double>& uBound,
                        const ABA_ARRAY<ABA_ROW>& rows) {
  LpModel model;
  model.sense = sense;
  model.objective = obj;
  model.lowerBound = lBound;
  model.upperBound = uBound;
  for (const ABA_ROW& row : rows) {
    std::vector<LpModel::Entry> entries;
    for (int i = 0; i < row.nnz(); ++i) entries.push_back({row.support(i), row.coeff(i)});
    model.addRow(entries, row.sense(), row.rhs());
  }
  initialize(model);
}

void ABA_LP::columnStatus(int column, BasisStatus status) {
  engine_->clp.setColumnStatus(column, toClp(status));
}

void ABA_LP::rowStatus(int row, BasisStatus status) {
  engine_->clp.setRowStatus(row, toClp(status));
}

// For a maximisation with cutoff 10, the limit is -10 times the scale: the dual simplex method
// raises the minimised cost towards it as the bound on the maximum falls to 10.
void ABA_LP::cutoff(double value) { engine_->clp.setDualObjectiveLimit(engine_->toCost(value)); }

void ABA_LP::allowShortCuts() { engine_->clp.setSpecialOptions(CLP_SHORT_CUTS); }

ABA_LP::OPTSTAT ABA_LP::optimize(METHOD method) {
  ClpSimplex& clp = engine_->clp;
  try {
    method == Primal ? clp.primal() : clp.dual();
  } catch (const CoinError&) {
    return Error;
  }
  if (clp.isProvenOptimal()) return Optimal;
  // Clp reports a dual solve that reached the objective limit as primal infeasible too, and only
  // the secondary status tells the two apart.
  if (clp.isProvenPrimalInfeasible()) {
    return clp.secondaryStatus() == CLP_DUAL_LIMIT_REACHED ? CutOff : Infeasible;
  }
  return clp.status() == CLP_STOPPED_BY_EVENT ? TimeLimit : Error;
}

double ABA_LP::value() const { return engine_->fromCost(engine_->clp.objectiveValue()); }

double ABA_LP::xVal(int column) const { return engine_->clp.primalColumnSolution()[column]; }

double ABA_LP::yVal(int row) const {
  // The rows are not scaled, so a dual has the scale of the costs alone. In a maximisation the
  // sign makes the dual of a tight less-or-equal row positive, as DualBound needs it.
  return engine_->fromCost(engine_->clp.dualRowSolution()[row]);
}

ABA_LP::BasisStatus ABA_LP::columnStatus(int column) const {
  const ClpSimplex::Status status = engine_->clp.getColumnStatus(column);
  if (status == ClpSimplex::basic) return BasisStatus::Basic;
  // Clp's other nonbasic statuses, such as fixed, count as AtLowerBound.
  return status == ClpSimplex::atUpperBound ? BasisStatus::AtUpperBound : BasisStatus::AtLowerBound;
}

ABA_LP::BasisStatus ABA_LP::rowStatus(int row) const {
  return engine_->clp.getRowStatus(row) == ClpSimplex::basic ? BasisStatus::Basic
                                                             : BasisStatus::AtUpperBound;
}

std::vector<double> ABA_LP::infeasibilityRay() const {
  // Clp allocates the ray with new[] and leaves it to the caller to free.
  const std::unique_ptr<double[]> ray(engine_->clp.infeasibilityRay());
  if (!ray) return {};
  return {ray.get(), ray.get() + engine_->clp.numberRows()};
}

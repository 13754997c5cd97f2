/*
 * Gathers the rows that are tight at the LP solution once and hands the same rows to a new solver
 * for each modulus, whose combinations become general constraints. The bounds come in only for
 * variables at 0 or 1, since those of a fractional variable are not tight. applyRanking() rates
 * what the cut buffer holds at the time of the call, so it belongs after separate().
 */
#include "separation/StableSetModKSeparator.h"

#include <cmath>
#include <iostream>
#include <string>

#include "core/Constraints.h"
#include "separation/ModkSeparator.h"

namespace {

constexpr int MAX_ROWS = 10000;
constexpr int theKs[] = {2, 3, 5, 7};

// A row or a bound is tight within this.
constexpr double eps = 1e-7;

/// Takes the perturbation out of a unit weight.
double unperturbed(double coefficient) {
  // So 1.0000005 becomes 1 and -0.9999995 becomes -1, while 2.0000005 stays as it is.
  const double size = std::abs(coefficient);
  return 0.999999 < size && size < 1.000001 ? std::copysign(1.0, coefficient) : coefficient;
}

}  // namespace

StableSetModKSeparator::StableSetModKSeparator(const StableSetLPSolution& solution,
                                               const Graph& theGraph)
    : ABA_SEPARATOR(MAX_ROWS),
      lpSolution(solution),
      nVariables(theGraph.numberOfNodes()),
      itsGraph(theGraph) {}

void StableSetModKSeparator::separate() {
  const std::vector<ABA_ROW> rows = tightRows();
  if (rows.empty()) {
    std::cout << "\n\t\tNo constraints with slack 0." << std::endl;
    return;
  }
  for (int K : theKs) separateModulo(K, rows);
}

/// A clique is restricted to its vertices with a positive value, which still form a clique.
std::vector<ABA_ROW> StableSetModKSeparator::tightRows() const {
  const std::span<const double> solutionVal = lpSolution.zVal();
  const ABA_NONDUPLPOOL& pool = lpSolution.stableSetMaster().cliqueCutPool();
  std::vector<ABA_ROW> rows;
  for (int i = 0; i < pool.number(); ++i) {
    const ABA_CONSTRAINT& clique = *pool.slot(i).conVar();
    if (std::abs(clique.slack(solutionVal)) > eps) continue;
    const ABA_ROW& row = clique.row();
    ABA_ROW& restricted = rows.emplace_back();
    restricted.rhs(clique.rhs());
    for (int k = 0; k < row.nnz(); ++k) {
      if (solutionVal[row.support(k)] >= eps) restricted.insert(row.support(k), row.coeff(k));
    }
  }
  for (int j = 0; j < nVariables; ++j) {
    if (solutionVal[j] <= eps) {
      // The bound x_j >= 0, turned round to fit the form of the other rows.
      rows.push_back(ABA_ROW({j}, {-1}, ABA_CSENSE::Less, 0));
    } else if (solutionVal[j] >= 1 - eps) {
      rows.push_back(ABA_ROW({j}, {1}, ABA_CSENSE::Less, 1));
    }
  }
  return rows;
}

void StableSetModKSeparator::separateModulo(int K, const std::vector<ABA_ROW>& rows) {
  StableSetMaster& master = lpSolution.stableSetMaster();
  ModkSeparator solver(K, rows, nVariables, master.timeCheck());
  const int num = solver.separate(nVariables);
  itsGraph.log().write("\n* Mod :" + std::to_string(K) + "\n");
  while (auto cut = solver.getCut()) {
    // Asked after the cut is fetched, so a cut that arrives too late is dropped with the rest.
    if (!master.hasTimeLeft()) break;
    if (cut->variables.empty()) continue;
    cutFound(std::make_unique<GeneralConstraint>(std::move(cut->variables),
                                                 std::move(cut->coefficients), cut->rhs, itsGraph));
  }
  master.out() << "\tMod " << K << ":\t" << num << std::endl;
}

void StableSetModKSeparator::applyRanking(ABA_BUFFER<double>& rank) {
  for (const auto& cut : cutBuffer()) {
    double product = 0, rowSquares = 0, objectiveSquares = 0;
    for (const auto& variable : lpSolution.stableSetMaster().variables()) {
      const double o = unperturbed(variable->obj()), c = cut->coeff(*variable);
      product += c * o;
      rowSquares += c * c;
      objectiveSquares += o * o;
    }
    // A row parallel to the objective gets 0, one at a right angle 1, an opposite one 2. With four
    // variables of weight 1, the row x_0 + x_1 has the product 2 and the lengths 1.414 and 2,
    // which gives 1 - 0.707 = 0.293.
    rank.push_back(1 - product / (std::sqrt(rowSquares) * std::sqrt(objectiveSquares)));
  }
}

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "framework/Containers.h"
#include "framework/LpModel.h"
#include "framework/Row.h"
#include "framework/Timer.h"

/// A linear program in the hands of Clp. Its answers are as good as floating point makes them:
/// whoever needs certainty checks them through the duals.
class ABA_LP {
 public:
  enum METHOD { Primal = 0, Dual };
  enum OPTSTAT { Optimal = 0, Infeasible, CutOff, TimeLimit, Error };
  /// A row that is not basic is AtUpperBound.
  enum class BasisStatus : std::uint8_t { AtLowerBound, Basic, AtUpperBound };

  /// Asks after every simplex iteration, and at a no ends the solve with TimeLimit.
  explicit ABA_LP(TimeCheck hasTimeLeft = noTimeLimit);
  ~ABA_LP();

  /// Replaces the program, and starts from the slack basis, with no cutoff and no short cuts.
  void initialize(const LpModel& model);
  void initialize(ABA_OPTSENSE sense, const ABA_ARRAY<double>& obj, const ABA_ARRAY<double>& lBound,
                  const ABA_ARRAY<double>& uBound, const ABA_ARRAY<ABA_ROW>& rows);

  /// The statuses need not form a basis.
  void columnStatus(int column, BasisStatus status);
  void rowStatus(int row, BasisStatus status);

  /// Lets the dual simplex method end with CutOff once the optimum is known to be no better.
  void cutoff(double value);
  /// Spares Clp some of the checks of its own work.
  void allowShortCuts();

  OPTSTAT optimize(METHOD method);

  double value() const;
  double xVal(int column) const;
  /// The rate at which value() grows with the row's right-hand side.
  double yVal(int row) const;
  BasisStatus columnStatus(int column) const;
  BasisStatus rowStatus(int row) const;

  /// After Infeasible: multipliers of the rows that should add up to a contradiction, up to their
  /// common sign. Empty if Clp has none.
  std::vector<double> infeasibilityRay() const;

 private:
  struct Engine;
  std::unique_ptr<Engine> engine_;
};

/// A stand-alone LP.
using ABA_CPLEXIF = ABA_LP;

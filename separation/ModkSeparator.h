#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framework/Row.h"
#include "framework/Timer.h"
#include "separation/IntegerCut.h"

/// Derives mod-K cuts from less-or-equal rows with whole numbers. It looks for multipliers from 0
/// to K - 1 that make every coefficient of the rows' sum divisible by K and leave the remainder
/// K - 1 on the right. Dividing by K and rounding the right-hand side down then gains the most.
class ModkSeparator {
 public:
  /// A modulus other than 2, 3, 5 and 7 is fatal. The rows must outlive the object.
  ModkSeparator(int modfac, std::span<const ABA_ROW> rows, int nVariables, TimeCheck timeCheck);

  /// Solves the congruences, and returns the number of cuts: at most `nMaxCuts`, which is at least
  /// 1, and 0 if there is no solution or no time to find one. Call it once.
  int separate(int nMaxCuts);

  /// The next cut, if one is left.
  std::optional<IntegerCut> getCut();

  /// The number of 1 bits.
  static unsigned hweight(unsigned w);

 private:
  using Residue = std::uint8_t;
  using Equation = std::vector<Residue>;

  struct Multiplier {
    int row;
    int value;
  };

  Residue reduced(double number) const;
  Residue entry(int q, int p) const { return CongruenceSystem[q][Cols[p]]; }

  int eliminate();
  bool findPivot(int i);
  int firstNonzeroPosition(int q, int from) const;
  void subtractFromRows(int i, int first, int last);
  bool solvable(int rank) const;
  std::vector<Multiplier> solution(int rank, unsigned pattern) const;

  TimeCheck hasTimeLeft;
  int K;
  std::vector<Residue> Ord;  // the inverses modulo K
  std::span<const ABA_ROW> inputRows;
  int nVar;
  int nCon;
  // An equation for each variable and one for the right-hand side; a column for each input row, and
  // last the equations' own right-hand side.
  int nRows;
  int nCols;
  std::vector<Equation> CongruenceSystem;
  std::vector<int> Cols;  // the columns in the order of the elimination
  std::vector<std::vector<Multiplier>> GeneratedCuts;
  int nCutsLeft = 0;
};

#include "separation/ModkSeparator.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iostream>
#include <limits>
#include <numeric>

#include "framework/FatalError.h"

namespace {

constexpr double MAX_WALL_SECONDS = 240;

// No count of cuts reaches 2 to this power, so later free multipliers stay 0.
constexpr int PATTERN_BITS = std::numeric_limits<int>::digits;

constexpr int NO_POSITION = -1;

std::vector<std::uint8_t> inversesModulo(int modulus) {
  if (modulus == 2) return {0, 1};
  if (modulus == 3) return {0, 1, 2};
  if (modulus == 5) return {0, 1, 3, 2, 4};
  if (modulus == 7) return {0, 1, 4, 5, 2, 3, 6};
  std::cout << modulus << " is not a supported modulo factor\n";
  fatal();
}

/// Free of branches and divisions, so that the compiler does many entries at once.
void addModulo(std::span<std::uint8_t> target, std::span<const std::uint8_t> summand,
               std::uint8_t modulus) {
  for (std::size_t i = 0; i < target.size(); ++i) {
    const std::uint8_t sum = target[i] + summand[i];
    target[i] = std::min<std::uint8_t>(sum, sum - modulus);
  }
}

}  // namespace

ModkSeparator::ModkSeparator(int modfac, std::span<const ABA_ROW> rows, int nVariables,
                             TimeCheck timeCheck)
    : hasTimeLeft(std::move(timeCheck)),
      K(modfac),
      Ord(inversesModulo(modfac)),
      inputRows(rows),
      nVar(nVariables),
      nCon(static_cast<int>(rows.size())),
      nRows(nVar + 1),
      nCols(nCon + 1),
      Cols(nCols) {
  // For a large graph, clearing the memory alone takes seconds.
  while (std::ssize(CongruenceSystem) < nRows) {
    if (!hasTimeLeft()) return;
    CongruenceSystem.emplace_back(nCols);
  }
  for (int i = 0; i < nCon; ++i) {
    const ABA_ROW& row = rows[i];
    for (int k = 0; k < row.nnz(); ++k) CongruenceSystem[row.support(k)][i] = reduced(row.coeff(k));
    CongruenceSystem[nVar][i] = reduced(row.rhs());
  }
  CongruenceSystem[nVar][nCon] = K - 1;
  std::iota(Cols.begin(), Cols.end(), 0);
}

ModkSeparator::Residue ModkSeparator::reduced(double number) const {
  const int remainder = static_cast<int>(number) % K;
  return remainder < 0 ? remainder + K : remainder;
}

int ModkSeparator::separate(int nMaxCuts) {
  if (!hasTimeLeft()) return 0;
  std::swap(CongruenceSystem.front(), CongruenceSystem.back());
  const int rank = eliminate();
  if (!solvable(rank)) return 0;
  for (int i = rank - 1; i > 0 && hasTimeLeft(); --i) subtractFromRows(i, 0, i);

  const unsigned nPatterns = 1u << std::min(nCon - rank, PATTERN_BITS);
  const double start = wallSeconds();
  for (unsigned t = 0; t < std::min<unsigned>(nPatterns, nMaxCuts); ++t) {
    // A system that was left half solved gets no further than this.
    if (!hasTimeLeft() || wallSeconds() - start > MAX_WALL_SECONDS) break;
    GeneratedCuts.push_back(solution(rank, t));
  }
  nCutsLeft = static_cast<int>(GeneratedCuts.size());
  return nCutsLeft;
}

/// Brings the system to echelon form with pivots of 1, and returns their number.
int ModkSeparator::eliminate() {
  int i = 0;
  for (; i < std::min(nRows, nCon) && hasTimeLeft() && findPivot(i); ++i) {
    if (const Residue inverse = Ord[entry(i, i)]; inverse != 1) {
      const Equation once = CongruenceSystem[i];
      for (int times = 1; times < inverse; ++times) addModulo(CongruenceSystem[i], once, K);
    }
    subtractFromRows(i, i + 1, nRows);
  }
  return i;
}

/// Brings a nonzero entry to (i, i): from its column if there is one, else the first by rows.
bool ModkSeparator::findPivot(int i) {
  for (int q = i; q < nRows; ++q) {
    if (entry(q, i) == 0) continue;
    std::swap(CongruenceSystem[i], CongruenceSystem[q]);
    return true;
  }
  for (int q = i; q < nRows; ++q) {
    const int p = firstNonzeroPosition(q, i + 1);
    if (p == NO_POSITION) continue;
    std::swap(CongruenceSystem[i], CongruenceSystem[q]);
    std::swap(Cols[i], Cols[p]);
    return true;
  }
  return false;
}

int ModkSeparator::firstNonzeroPosition(int q, int from) const {
  // Many equations are all 0, which is quicker to see in the order of memory.
  const Equation& equation = CongruenceSystem[q];
  if (std::reduce(equation.begin(), equation.end() - 1, Residue{0}, std::bit_or<Residue>()) == 0) {
    return NO_POSITION;
  }
  for (int p = from; p < nCon; ++p) {
    if (entry(q, p) != 0) return p;
  }
  return NO_POSITION;
}

/// Clears position i of the equations `first` to `last` - 1 with multiples of equation i.
void ModkSeparator::subtractFromRows(int i, int first, int last) {
  std::vector<Equation> multiples = {CongruenceSystem[i]};
  for (int q = first; q < last; ++q) {
    if (entry(q, i) == 0) continue;
    const std::size_t times = K - entry(q, i);
    while (multiples.size() < times) {
      multiples.push_back(multiples.back());
      addModulo(multiples.back(), multiples.front(), K);
    }
    addModulo(CongruenceSystem[q], multiples[times - 1], K);
  }
}

bool ModkSeparator::solvable(int rank) const {
  return std::all_of(CongruenceSystem.begin() + rank, CongruenceSystem.end(),
                     [](const Equation& equation) { return equation.back() == 0; });
}

/// The nonzero multipliers of the solution whose free multipliers are the bits of `pattern`.
std::vector<ModkSeparator::Multiplier> ModkSeparator::solution(int rank, unsigned pattern) const {
  std::vector<Multiplier> multipliers;
  for (; pattern != 0; pattern &= pattern - 1) {
    multipliers.push_back({Cols[rank + std::countr_zero(pattern)], 1});
  }
  const std::size_t nFree = multipliers.size();
  for (int l = 0; l < rank; ++l) {
    int value = CongruenceSystem[l].back();
    for (std::size_t d = 0; d < nFree; ++d) value -= CongruenceSystem[l][multipliers[d].row];
    if (reduced(value) != 0) multipliers.push_back({Cols[l], reduced(value)});
  }
  return multipliers;
}

std::optional<IntegerCut> ModkSeparator::getCut() {
  if (nCutsLeft == 0) return std::nullopt;
  const std::vector<Multiplier>& oldestLeft = GeneratedCuts[GeneratedCuts.size() - nCutsLeft];
  --nCutsLeft;
  std::vector<double> sums(nVar);
  double rhsSum = 0;
  for (const auto [i, u] : oldestLeft) {
    const ABA_ROW& row = inputRows[i];
    for (int k = 0; k < row.nnz(); ++k) sums[row.support(k)] += u * row.coeff(k);
    rhsSum += u * row.rhs();
  }
  IntegerCut cut;
  for (int v = 0; v < nVar; ++v) cut.add(v, static_cast<int>(sums[v] / K));
  cut.rhs = static_cast<int>(std::floor(rhsSum / K));
  return cut;
}

unsigned ModkSeparator::hweight(unsigned w) { return std::popcount(w); }

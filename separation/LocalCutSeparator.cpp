/*
 * Builds at most one cutting plane in a chain of steps, each feeding the next. A subgraph is grown
 * from vertices whose LP value is not 0 or 1, its stable sets are listed as bit masks, and an LP
 * over them yields duals that are scaled to whole numbers. Once `nodes` is sorted, masks, points,
 * duals and row are indexed by position in it, and separate() turns the row's positions back into
 * vertices at the end.
 */
#include "separation/LocalCutSeparator.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/Constraints.h"
#include "framework/FatalError.h"
#include "framework/Lp.h"

namespace {

constexpr int MAX_ROWS = 500;

// A round of growth takes one neighbour in 4 cases of 10, and otherwise two.
constexpr int STEP_DRAW_RANGE = 10;
constexpr int MAX_DRAW_FOR_SINGLE_STEP = 3;

constexpr double MAX_MULTIPLIER = 1000000.0;
constexpr double MAX_DUAL = 100000000;

// A number this close below a whole one is rounded up, and any other down.
constexpr double ROUNDING_TOLERANCE = 0.001;

bool contains(LocalCutSeparator::StableSet set, int d) { return (set >> d) & 1; }

bool fitsInt(double number) { return std::abs(number) <= INT_MAX; }

bool holdsFor(const IntegerCut& cut, LocalCutSeparator::StableSet set) {
  // Several coefficients near the limit of int would overflow an int.
  long long sum = 0;
  for (std::size_t i = 0; i < cut.variables.size(); ++i) {
    if (contains(set, cut.variables[i])) sum += cut.coefficients[i];
  }
  return sum <= cut.rhs;
}

}  // namespace

LocalCutSeparator::LocalCutSeparator(const StableSetLPSolution& solution, const Graph& theGraph)
    : ABA_SEPARATOR(MAX_ROWS), lpSolution(solution), itsGraph(theGraph) {}

void LocalCutSeparator::separate() {
  if (!getPartitialGraph()) {
    stableSetMaster().out() << "Local cut separation: Subgraph could not be computed." << std::endl;
    return;
  }
  const std::vector<StableSet> allSolutions = enumerateStableSets();
  const std::vector<double> innerPoint = centroid(allSolutions);
  const auto duals = separatingDuals(allSolutions, innerPoint);
  if (!duals) return;
  auto cut = roundedCut(*duals, innerPoint, allSolutions, stableSetMaster().machineEps());
  if (!cut) return;
  // Positions ascend and `nodes` is sorted, so the variables stay ascending. The row holds for the
  // whole graph too, since a stable set of the graph meets the subgraph in one of the listed sets.
  for (int& variable : cut->variables) variable = nodes[variable];
  cutFound(
      std::make_unique<GeneralConstraint>(cut->variables, cut->coefficients, cut->rhs, itsGraph));
}

// The subgraph

/// Grows the subgraph depth first, and backtracks along the order in which it was collected.
bool LocalCutSeparator::getPartitialGraph() {
  collectFractionalNodes();
  if (fractionalValue.empty()) return false;
  int sizeOfGraph = targetSize();
  int node = startFromNewSeed();

  while (numberOfNodes() < sizeOfGraph) {
    if (!stableSetMaster().hasTimeLeft()) return false;
    // Two neighbours may come at once, so the subgraph can end one vertex above the target, at 16
    // instead of 15.
    if (addNeighboursOf(node)) {
      node = nodes.back();
    } else if (const int position = positionOf(node); position > 0) {
      node = nodes[position - 1];
    } else if (numberOfNodes() >= MIN_NUMBER_OF_NODES) {
      // Since the last addition, the walk back has tried every collected vertex down to the first,
      // so no candidate touches the subgraph.
      break;
    } else if (std::ssize(fractionalValue) < MIN_NUMBER_OF_NODES) {
      return false;
    } else {
      // Must be read first, because startFromNewSeed() cuts `nodes` down to one vertex.
      const bool seedWasIsolated = numberOfNodes() == 1;
      node = startFromNewSeed();
      if (seedWasIsolated) sizeOfGraph = targetSize();
    }
  }
  // Only now, because backtracking needs the order of collection.
  std::ranges::sort(nodes);
  return true;
}

void LocalCutSeparator::collectFractionalNodes() {
  const double eps = stableSetMaster().machineEps();
  for (int v = 0; v < itsGraph.numberOfNodes(); ++v) {
    const double x = lpSolution.zVal()[v];
    if (x < -eps || (eps < x && x < 1 - eps) || x > 1 + eps) fractionalValue.push_back({v, x});
  }
  // The smallest value ends at the back, where startFromNewSeed() takes it.
  std::stable_sort(fractionalValue.begin(), fractionalValue.end());
}

int LocalCutSeparator::targetSize() const {
  return std::min(static_cast<int>(fractionalValue.size()), MAX_NUMBER_OF_NODES);
}

/// The seed is the candidate of smallest LP value.
int LocalCutSeparator::startFromNewSeed() {
  nodes = {fractionalValue.back().inode};
  fractionalValue.pop_back();
  return nodes.front();
}

/// Takes one or two candidates adjacent to `node`, searching from a random place. False if none.
bool LocalCutSeparator::addNeighboursOf(int node) {
  const StableSetMaster& master = stableSetMaster();
  const int maxNum = master.getRandomNumber(STEP_DRAW_RANGE) > MAX_DRAW_FOR_SINGLE_STEP ? 2 : 1;
  const int indexOne = master.getRandomNumber(static_cast<int>(fractionalValue.size()));
  int cnt = 0;
  for (int i = 0; i < std::ssize(fractionalValue) && cnt < maxNum; ++i) {
    // Until the first take the list keeps its length, so the scan meets each candidate once, and a
    // count of 0 proves that `node` has no neighbour left. After a take the later ones move up, so
    // one may be passed over; it stays a candidate.
    const auto candidate = fractionalValue.begin() + (indexOne + i) % std::ssize(fractionalValue);
    if (!itsGraph.adjacent(node, candidate->inode)) continue;
    nodes.push_back(candidate->inode);
    fractionalValue.erase(candidate);
    ++cnt;
  }
  return cnt > 0;
}

int LocalCutSeparator::positionOf(int node) const {
  const auto position = std::ranges::find(nodes, node);
  if (position == nodes.end()) {
    fatal("LocalCutSeparator::getPartitialGraph()\n", "node could not be found");
  }
  return static_cast<int>(position - nodes.begin());
}

// The auxiliary LP

/// In the order of the binary numbers whose leading digit is the first vertex, the empty set last.
std::vector<LocalCutSeparator::StableSet> LocalCutSeparator::enumerateStableSets() const {
  // Each step adds vertex d to the sets found so far that hold none of its neighbours. These sets
  // have only positions above d, so only those neighbours matter. For the path 0-1-2 the list
  // grows from {0} to {0, 4}, {0, 4, 2} and {0, 4, 2, 1, 5}, and is then rotated to {4, 2, 1, 5,
  // 0}.
  std::vector<StableSet> sets = {0};
  for (int d = numberOfNodes() - 1; d >= 0; --d) {
    StableSet neighbours = 0;
    for (int other = d + 1; other < numberOfNodes(); ++other) {
      neighbours |= StableSet{itsGraph.adjacent(nodes[d], nodes[other])} << other;
    }
    for (std::size_t i = 0, without = sets.size(); i < without; ++i) {
      if ((sets[i] & neighbours) == 0) sets.push_back(sets[i] | 1u << d);
    }
  }
  std::ranges::rotate(sets, sets.begin() + 1);
  return sets;
}

std::vector<double> LocalCutSeparator::centroid(const std::vector<StableSet>& allSolutions) const {
  // The empty set and every single vertex are among the sets, so the point lies strictly inside
  // their hull. For the path 0-1-2 it is (0.4, 0.2, 0.4).
  const double coeff = 1.0 / allSolutions.size();
  std::vector<double> innerPoint(numberOfNodes());
  for (StableSet set : allSolutions) {
    for (int d = 0; d < numberOfNodes(); ++d) innerPoint[d] += contains(set, d) * coeff;
  }
  return innerPoint;
}

/// Seen from the inner point, writes the LP solution as a sum of stable sets with the least total
/// multiplier. Nothing if that is at most 1, for then the solution lies in their convex hull.
std::optional<std::vector<double>> LocalCutSeparator::separatingDuals(
    const std::vector<StableSet>& allSolutions, const std::vector<double>& innerPoint) const {
  const int N = static_cast<int>(allSolutions.size());
  ABA_ARRAY<ABA_ROW> allConstraints;
  // Row d asks that the sets, each less the inner point and times its multiplier, add up to the LP
  // solution less the inner point. If the multipliers total less than 1, the inner point takes the
  // remaining weight.
  for (int d = 0; d < numberOfNodes(); ++d) {
    ABA_ROW row({}, {}, ABA_CSENSE::Equal, lpSolution.zVal()[nodes[d]] - innerPoint[d]);
    row.realloc(N);
    for (int j = 0; j < N; ++j) row.insert(j, contains(allSolutions[j], d) - innerPoint[d]);
    allConstraints.push_back(std::move(row));
  }

  ABA_CPLEXIF lp;
  lp.initialize(ABA_OPTSENSE::Min, ABA_ARRAY<double>(N, 1.0), ABA_ARRAY<double>(N, 0.0),
                ABA_ARRAY<double>(N, MAX_MULTIPLIER), allConstraints);
  if (lp.optimize(ABA_LP::Primal) != ABA_LP::Optimal) {
    fatal("ERROR in LocalCutSeparator::separate().\n", "LP could not be dolved to optimality.");
  }
  if (lp.value() <= 1 + stableSetMaster().machineEps()) return std::nullopt;
  std::vector<double> duals;
  for (int d = 0; d < numberOfNodes(); ++d) duals.push_back(lp.yVal(d));
  return duals;
}

// The cut

std::optional<IntegerCut> LocalCutSeparator::roundedCut(const std::vector<double>& duals,
                                                        const std::vector<double>& innerPoint,
                                                        const std::vector<StableSet>& allSolutions,
                                                        double eps) {
  std::vector<int> accepted;
  for (int d = 0; d < std::ssize(duals); ++d) {
    if (eps <= std::abs(duals[d]) && std::abs(duals[d]) < MAX_DUAL) accepted.push_back(d);
  }
  if (accepted.empty())
    fatal("ERROR in LocalCutSeparator::separate().\nAll dual variables are zero.");

  double gcd = std::abs(duals[accepted[0]]);
  for (std::size_t i = 1; i < accepted.size(); ++i) {
    const double dual = duals[accepted[i]];
    gcd = i == 1 ? calculateGCD(gcd, dual, eps) : calculateGCD(dual, gcd, eps);
  }

  IntegerCut cut;
  // The duals y stand for the row y*z <= 1 + y*p, with p the inner point; all of it is divided by
  // the gcd. Four pairwise adjacent vertices at LP value 0.5 have p = 0.2 and duals of 5 each, so
  // the gcd is 5, the coefficients are 1, and the right-hand side is 1/5 + 4 * 0.2 = 1.
  double rhsConstraint = 1 / gcd;
  for (int d : accepted) {
    const double t = duals[d] / gcd;
    // 2.9995 becomes 3, 2.4 becomes 2 and -1.5 becomes -2. A result of 0 adds no term.
    const double dualMult = std::ceil(t) - (std::ceil(t) - t > ROUNDING_TOLERANCE ? 1 : 0);
    if (!fitsInt(dualMult)) return std::nullopt;
    cut.add(d, static_cast<int>(dualMult));
    rhsConstraint += dualMult * innerPoint[d];
  }
  // The left side is whole for every stable set, so rounding down loses none; the tolerance keeps
  // 0.99999 from becoming 0.
  rhsConstraint = std::floor(rhsConstraint + ROUNDING_TOLERANCE);
  if (!fitsInt(rhsConstraint)) return std::nullopt;
  cut.rhs = static_cast<int>(rhsConstraint);

  const auto holds = [&](StableSet set) { return holdsFor(cut, set); };
  // Rounded coefficients and omitted duals can tilt the row, so it is tested against every set.
  if (!std::ranges::all_of(allSolutions, holds)) return std::nullopt;
  return cut;
}

double LocalCutSeparator::calculateGCD(double a, double b, double eps) {
  // All at once, what subtracting the smaller number leaves while the larger exceeds it by `eps`.
  const auto reduce = [&](double larger, double smaller) {
    const double remainder = std::fmod(larger, smaller);
    // A remainder of up to `eps` counts as 0, and adding the smaller number keeps the result from
    // vanishing, so fmod never divides by 0 later. From 6 and 4 come 2 and 4, then 2 and 2, which
    // ends the loop.
    return remainder > eps ? remainder : remainder + smaller;
  };
  a = std::abs(a);
  b = std::abs(b);
  while (a > b + eps || b > a + eps) {
    if (b < a) {
      a = reduce(a, b);
    } else {
      b = reduce(b, a);
    }
  }
  return a;
}

/*
 * Runs a branch and cut search from the parameters to the closing report. search() takes one
 * subproblem at a time from openSubs_, and process() drops it, abandons it or puts its surviving
 * sons there. primalBound_ rises with better solutions, while updateDualBound() derives dualBound_
 * from the subproblems that are open, in hand or abandoned. Limits only set interrupted_ and
 * status_, even from within a hook through hasTimeLeft(), and the loops stop when they next look.
 */
#include "framework/Master.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "framework/FatalError.h"
#include "framework/Format.h"

namespace {

// Below this, Clp's duals are fine enough to tell whole values apart.
constexpr double MAX_EXACT_VALUE = 1e13;

// A whole value is beaten by 1 or not at all. The rest keeps Clp's cutoff clear of the many LPs
// whose optimum is exactly 1 more.
constexpr double WHOLE_TOLERANCE = 1 - 1.0 / 1024;

// Half of the precision promised for other values.
constexpr double RELATIVE_TOLERANCE = 5e-10;

constexpr double SECONDS_BETWEEN_PROGRESS_LINES = 1;

// Indexed by STATUS, so the order must be that of the enum.
constexpr const char* STATUS_NAMES[] = {"Optimal",    "Error",      "Unprocessed",
                                        "Processing", "Guaranteed", "MaxLevel",
                                        "MaxCpuTime", "MaxCowTime", "ExceptionFathom"};

std::string twoDecimals(double value) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(2) << value;
  return text.str();
}

}  // namespace

ABA_MASTER::ABA_MASTER(ABA_STRING problemName, double machineEps)
    : problemName_(std::move(problemName)), machineEps_(machineEps) {}

ABA_MASTER::STATUS ABA_MASTER::optimize() {
  status_ = Processing;
  cpuStart_ = cpuSeconds();
  wallStart_ = wallSeconds();
  nextProgress_ = wallStart_ + SECONDS_BETWEEN_PROGRESS_LINES;

  readOwnParameters();
  initializeParameters();
  takeOwnParameters();
  // Reading the parameters has already used some of the time. lookAtClocks() dereferences this
  // budget, so hasTimeLeft() may be asked only from here on.
  cpuBudget_.emplace(maxCpuTime_ - (cpuSeconds() - cpuStart_));

  if (outLevel_ == Full) out_.rdbuf(std::cout.rdbuf());
  initializeOptimization();
  search();
  terminateOptimization();

  if (outLevel_ != Silent) {
    printStatistics();
    out_.rdbuf(std::cout.rdbuf());
  }
  output();
  return status_;
}

std::ostream& ABA_MASTER::err() { return std::cerr; }

void ABA_MASTER::primalBound(double value) {
  if (value < primalBound_) fatal("ABA_MASTER::primalBound(): the bound would get worse.");
  primalBound_ = value;
}

void ABA_MASTER::dualBound(double value) {
  if (value > dualBound_) fatal("ABA_MASTER::dualBound(): the bound would get worse.");
  dualBound_ = value;
}

void ABA_MASTER::initializePools(NewConstraints constraints, ABA_ACTIVE variables) {
  for (auto& row : constraints) initialRows_.push_back(std::move(row));
  // The LP keeps a reference to variables_, so the columns must be in place before it is built.
  variables_ = std::move(variables);
  lp_.emplace(variables_, timeCheck());
}

// Parameters

std::optional<std::string> ABA_MASTER::ownParameterFile() {
  const char* directory = std::getenv("ABACUS_DIR");
  if (!directory) return std::nullopt;
  return std::string(directory) + "/.abacus";
}

void ABA_MASTER::readOwnParameters() {
  const auto path = ownParameterFile();
  if (!path) {
    fatal("Environment variable ABACUS_DIR not found. It names the directory of the file .abacus.");
  }
  readParameters(*path);
}

template <class Value>
Value ABA_MASTER::requiredParameter(const std::string& name) const {
  Value value{};
  if (getParameter(name, value)) fatal("Parameter ", name, " could not be found in file .abacus.");
  return value;
}

template <class Number>
Number ABA_MASTER::parameterFrom(Number least, const std::string& name) const {
  const auto value = requiredParameter<Number>(name);
  if (value < least) rejectParameter(name, "at least " + formatValue(least));
  return value;
}

void ABA_MASTER::takeOwnParameters() {
  const std::map<std::string, OUTLEVEL> levels = {
      {"Silent", Silent}, {"Statistics", Statistics}, {"Full", Full}};
  const auto level = levels.find(requiredParameter<std::string>("OutputLevel"));
  if (level == levels.end()) rejectParameter("OutputLevel", "Silent, Statistics or Full");
  if (!outLevel_) outLevel_ = level->second;

  maxCpuTime_ = parameterFrom(0.0, "MaxCpuTime");
  maxCowTime_ = parameterFrom(0.0, "MaxCowTime");
  maxLevel_ = parameterFrom(1, "MaxLevel");
  guarantee_ = parameterFrom(0.0, "Guarantee");
  // These replace whatever tailOffNLp() and tailOffPercent() set before, so a hook's own values
  // last only from initializeOptimization() on.
  tailOff_.nLp = parameterFrom(0, "TailOffNLp");
  tailOff_.percent = parameterFrom(0.0, "TailOffPercent");
}

// The tree

void ABA_MASTER::search() {
  // With 0/1 columns, whole coefficients make the objective value whole. A promise made through
  // objInteger() is kept either way.
  objInteger_ |= std::ranges::all_of(
      variables_, [](const auto& column) { return column->obj() == std::floor(column->obj()); });

  nSub_ = 1;
  ABA_SUB::Sons root;
  root.push_back(firstSub());
  openSubs_.insert(std::move(root));
  while (!interrupted_) {
    const std::unique_ptr<ABA_SUB> sub = openSubs_.select(cutoff());
    if (!sub) break;
    // select() has removed it from openSubs_, so updateDualBound() has to count its bound
    // separately.
    currentSub_ = sub.get();
    process(*sub);
    currentSub_ = nullptr;
  }
  updateDualBound();
  // An abandoned subproblem or a limit has changed status_, so Optimal is left for a tree that was
  // searched to its end. If that finds no solution, both bounds are minus infinity.
  if (status_ == Processing) status_ = Optimal;
}

void ABA_MASTER::process(ABA_SUB& sub) {
  ABA_SUB::Sons sons;
  switch (sub.optimize(sons)) {
    case ABA_SUB::Outcome::Fathomed:
      return;
    case ABA_SUB::Outcome::Interrupted:
      return abandon(sub, status_);
    case ABA_SUB::Outcome::LpFailed:
      err() << "The LP of a subproblem could not be solved." << std::endl;
      // The search goes on with the other subproblems, here and at MaxLevel, but can no longer end
      // as Optimal.
      return abandon(sub, Error);
    case ABA_SUB::Outcome::ToBranch:
      return sub.level() < maxLevel_ ? openSurvivors(sons) : abandon(sub, MaxLevel);
  }
}

/// Screening all sons at once gives each a bound of its own, by which the most promising is chosen.
void ABA_MASTER::openSurvivors(ABA_SUB::Sons& sons) {
  const long nSons = std::ssize(sons);
  // After an interruption the remaining sons stay unscreened, so that their bounds still count.
  // Until the insertion the father, still currentSub_, stands for them in the dual bound.
  std::erase_if(sons, [&](const auto& son) { return mayContinue() && !son->screen(); });
  nSub_ += nSons;
  openSubs_.insert(std::move(sons));
}

// The subtree may still hold better solutions, so its bound must go on limiting how far dualBound_
// can fall.
void ABA_MASTER::abandon(const ABA_SUB& sub, STATUS reason) {
  abandonedBound_ = std::max(abandonedBound_, sub.dualBound_);
  status_ = reason;
}

// With whole values and a primal bound of 10 this is about 10.999, so a bound of 11 survives. With
// other values and a primal bound of 200 it is 200.0000001.
double ABA_MASTER::cutoff() const {
  // Further down, an infinite size would turn the sum into NaN.
  if (primalBound_ == -INFINITE) return -INFINITE;
  const double size = std::abs(primalBound_);
  if (!objInteger_ || size >= MAX_EXACT_VALUE) return primalBound_ + RELATIVE_TOLERANCE * size;
  // For large values the first sum rounds to the next whole number, which must not be cut off.
  return std::min(primalBound_ + WHOLE_TOLERANCE, std::nextafter(primalBound_ + 1, -INFINITE));
}

bool ABA_MASTER::mayContinue() {
  lookAtClocks();
  if (guarantee_ > 0 && !interrupted_) {
    updateDualBound();
    if (gapPercent() <= guarantee_) interrupt(Guaranteed);
  }
  return !interrupted_;
}

void ABA_MASTER::lookAtClocks() {
  tickOfLastLook_ = clockTick();
  if (interrupted_) return;
  const double now = wallSeconds();
  if (now >= nextProgress_ && outLevel_ != Silent) printProgress();
  if (cpuBudget_->spent()) {
    interrupt(MaxCpuTime);
  } else if (now - wallStart_ >= maxCowTime_) {
    interrupt(MaxCowTime);
  }
}

void ABA_MASTER::interrupt(STATUS reason) {
  status_ = reason;
  interrupted_ = true;
}

void ABA_MASTER::updateDualBound() {
  double bound = std::max(abandonedBound_, openSubs_.bound());
  if (currentSub_) bound = std::max(bound, currentSub_->dualBound_);
  if (bound <= cutoff()) {
    dualBound_ = primalBound_;
  } else {
    // The slack of 1/1024 matches the cutoff: 11.9995 still counts as 12, while 11.99 goes down to
    // 11. The minimum keeps the bound from rising again.
    dualBound_ =
        std::min(dualBound_, objInteger_ ? std::floor(bound + 1 - WHOLE_TOLERANCE) : bound);
  }
}

double ABA_MASTER::gapPercent() const {
  // Comes first because the difference of two equal infinities would be NaN.
  if (dualBound_ == primalBound_) return 0;
  if (primalBound_ == -INFINITE) return INFINITE;
  // The offset cancels out in the difference but not in the divisor: bounds of 200 and 210 are 5 %
  // apart, and with an offset of 50 only 4 %.
  return 100 * (dualBound_ - primalBound_) / std::abs(primalBound_ + objectiveOffset_);
}

// Reports

void ABA_MASTER::printProgress() {
  const double now = wallSeconds();
  nextProgress_ = now + SECONDS_BETWEEN_PROGRESS_LINES;
  updateDualBound();
  // The one in hand is no longer in openSubs_, but not done either.
  const long nOpen = openSubs_.number() + 1;
  std::cout << std::setw(8) << twoDecimals(now - wallStart_) << " s   done " << nSub_ - nOpen
            << "   open " << nOpen  //
            << "   best " << formatValue(primalBound_ + objectiveOffset_) << "   bound "
            << formatValue(dualBound_ + objectiveOffset_)  //
            << "   gap " << twoDecimals(gapPercent()) << " %" << std::endl;
}

void ABA_MASTER::printStatistics() const {
  std::cout << "\nProblem    : " << problemName_  //
            << "\nStatus     : " << STATUS_NAMES[status_]
            << "\nBest value : " << formatValue(primalBound_ + objectiveOffset_)
            << "\nBound      : " << formatValue(dualBound_ + objectiveOffset_)
            << "\nGap        : " << twoDecimals(gapPercent()) << " %"
            << "\nTime       : " << twoDecimals(cpuSeconds() - cpuStart_) << " s CPU, "
            << twoDecimals(wallSeconds() - wallStart_) << " s wall" << std::endl;
}

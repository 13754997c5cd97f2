/*
 * Takes one node of the tree from its father's warm start to an outcome. `activate` applies the
 * branching rule and loads the node into the master's LP, `cutting` solves that LP and shows each
 * solution to the hooks through `cutOnce`, and `branching` saves the final LP state for the sons.
 * The nodes work on the same LP object in turn, so `screen` and `optimize` unload it before they
 * return. `dualBound_` never rises, and a node is fathomed once it is down to the master's cutoff.
 */
#include "framework/Sub.h"

#include <algorithm>

#include "framework/Master.h"

ABA_SUB::ABA_SUB(ABA_MASTER& master) : master_(master), level_(1), dualBound_(master.dualBound()) {
  ABA_LPSUB::WarmStart start;
  for (const SharedConstraint& row : master.initialRows_) start.rows.push_back({row});
  warmStart_ = std::make_shared<const ABA_LPSUB::WarmStart>(std::move(start));
  for (const auto& column : actVar()) fsVarStat_.push_back(column->fsVarStat());
}

ABA_SUB::ABA_SUB(ABA_MASTER& master, const ABA_SUB& father,
                 std::unique_ptr<ABA_BRANCHRULE> branchRule)
    : master_(master),
      level_(father.level_ + 1),
      dualBound_(father.dualBound_),
      warmStart_(father.warmStart_),
      branchRule_(std::move(branchRule)),
      fsVarStat_(father.fsVarStat_) {}

// The warm start counts once because the sons share it by pointer, whereas each son has its own
// copy of the statuses.
std::size_t ABA_SUB::bytesOfFamily(std::size_t nSons) const {
  return std::span(warmStart_->rows).size_bytes() + std::span(warmStart_->x).size_bytes() +
         nSons * (sizeof(*this) + std::span(fsVarStat_).size_bytes());
}

const ABA_ACTIVE& ABA_SUB::actVar() const { return master_.variables(); }

const ABA_LPSUB& ABA_SUB::lp() const { return *master_.lp_; }

// The first status that is not free stays. Setting a variable to 1 after it was set to 0 here
// returns 0 and changes nothing but `contradictory_`, which makes `activate` fathom the node.
int ABA_SUB::set(int i, ABA_FSVARSTAT newStatus) {
  if (variable(i).fsVarStat().contradiction(newStatus)) return 1;
  contradictory_ |= fsVarStat_[i].contradiction(newStatus);
  if (fsVarStat_[i].free()) fsVarStat_[i] = newStatus;
  return 0;
}

bool ABA_SUB::integerFeasible() const {
  const double eps = master_.machineEps();
  return std::ranges::all_of(xVal(), [&](double x) { return x <= eps || x > 1 - eps; });
}

void ABA_SUB::addCons(NewConstraints& constraints, ABA_NONDUPLPOOL& pool) {
  // Set even if the time is up and the rows are dropped: that the hook had rows to offer already
  // tells `cutOnce` that the LP solution was refused.
  rowsOffered_ |= !constraints.empty();
  for (auto& row : constraints) {
    if (master_.hasTimeLeft()) master_.lp_->queue(pool.insert(std::move(row)));
  }
  constraints.clear();
}

int ABA_SUB::constraintPoolSeparation(const ABA_NONDUPLPOOL& pool, double minViolation) {
  int queued = 0;
  for (int slot : pool.violatedSlots(xVal(), minViolation)) {
    queued += master_.lp_->queue(pool.slot(slot).conVar());
  }
  return queued;
}

bool ABA_SUB::screen() {
  const bool alive = activate();
  master_.lp_->unload();
  return alive;
}

ABA_SUB::Outcome ABA_SUB::optimize(Sons& sons) {
  Outcome outcome = activate() ? cutting() : Outcome::Fathomed;
  if (outcome == Outcome::ToBranch) outcome = branching(sons);
  master_.lp_->unload();
  return outcome;
}

/// False if the subproblem is fathomed before any LP.
bool ABA_SUB::activate() {
  if (prunable()) return false;
  // Moving the rule out means that it is applied once; a later `activate` finds null and relies on
  // the statuses already set.
  if (const auto rule = std::move(branchRule_); rule && rule->extract(*this) != 0) return false;
  // Must follow the rule, since `set` reports a contradiction within the subtree only through this
  // flag.
  if (contradictory_ || !master_.lp_->load(*warmStart_, fsVarStat_, master_.cutoff())) return false;
  dualBound_ = std::min(dualBound_, lp().bound());
  return true;
}

ABA_SUB::Outcome ABA_SUB::cutting() {
  CutLoop loop(level_ == 1, master_.tailOff_, master_.treeEffort_);
  while (master_.mayContinue()) {
    const ABA_LPSUB::Result result = master_.lp_->solve(master_.cutoff());
    if (result == ABA_LPSUB::Result::Pruned) return Outcome::Fathomed;
    if (result == ABA_LPSUB::Result::Failed) return Outcome::LpFailed;
    dualBound_ = std::min(dualBound_, lp().bound());
    // The bound was still worth taking; `mayContinue` now decides whether to solve again or to
    // stop.
    if (result == ABA_LPSUB::Result::TimeLimit) continue;

    loop.record(lp().bound(), master_.cutoff());
    const bool lpChanged = cutOnce(loop);
    // Comes before the test of `lpChanged`, so that an interrupted round is not mistaken for one
    // that found nothing and calls for branching.
    if (master_.interrupted_) break;
    if (!lpChanged) return prunable() ? Outcome::Fathomed : Outcome::ToBranch;
  }
  return Outcome::Interrupted;
}

/// Shows the LP solution to the hooks. True if the LP has changed and is to be solved again.
bool ABA_SUB::cutOnce(CutLoop& loop) {
  rowsOffered_ = false;
  const bool solved = feasible();
  // Saved now because `separate` may call `addCons` too, which sets the same flag.
  const bool refused = rowsOffered_;
  if (!solved) runHeuristics();
  // Not even a solution fathoms by itself: Clp may have overlooked a slightly better one.
  if (prunable()) return false;

  ABA_LPSUB& relaxation = *master_.lp_;
  relaxation.setToZeroByReducedCosts(master_.cutoff());
  if (!refused) relaxation.setToOneByReducedCosts(master_.cutoff());
  if (solved || !loop.startRound(refused, master_.cutoff())) return false;

  separate();
  // The initial rows are in no pool, where a branching rule could make use of them. While the
  // hooks are still completing the formulation, they will find again those that matter.
  if (refused && relaxation.nSolved() == 1) relaxation.dropDynamicRows();
  // Rows that leave while the bound stands still could come and go for ever.
  if (loop.progressed()) relaxation.removeSlackRows();
  return relaxation.addViolatedRows();
}

void ABA_SUB::runHeuristics() {
  double value = 0;
  if (improve(value) != 0 && master_.betterPrimal(value)) master_.primalBound(value);
}

ABA_SUB::Outcome ABA_SUB::branching(Sons& sons) {
  ++master_.treeEffort_.branchings;
  BranchRules rules;
  const int result = generateBranchRules(rules);
  // Hooks cut short may leave no rules. Without this test first, that would count as fathomed and
  // lose the subtree.
  if (master_.interrupted_) return Outcome::Interrupted;
  if (result != 0 || rules.empty()) return Outcome::Fathomed;
  // Replaced before any son is generated, because the sons copy this pointer.
  warmStart_ = std::make_shared<const ABA_LPSUB::WarmStart>(master_.lp_->warmStart());
  for (auto& rule : rules) {
    if (!master_.hasTimeLeft()) return Outcome::Interrupted;
    sons.push_back(generateSon(std::move(rule)));
  }
  return Outcome::ToBranch;
}

bool ABA_SUB::prunable() const { return dualBound_ <= master_.cutoff(); }

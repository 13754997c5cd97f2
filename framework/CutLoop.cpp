#include "framework/CutLoop.h"

#include <algorithm>
#include <cmath>

namespace {

// A bound has moved if it fell by a share of itself, or by a share of its distance from the cutoff,
// which a large constant in both leaves as it is. Every move is a new least bound, so there cannot
// be moves for ever, and the limit on rounds without one ends every loop, whatever the hooks do.
constexpr double MIN_PROGRESS = 1e-9;
constexpr double MIN_PROGRESS_OF_GAP = 1e-6;
constexpr int MAX_STALLED_ROUNDS = 10;

// The share of what is still needed to prune that must have been closed: by the root's last rounds,
// and by a son's last round before a cheap one and before a costly one.
constexpr int ROOT_ROUNDS = 3;
constexpr double ROOT_SHARE = 0.02;
constexpr double SON_SHARE_IF_REFUSED = 0.3;
constexpr double SON_SHARE = 0.5;

// Below the root, a search through all separators costs as much as many branchings. Its rows serve
// the whole tree, though, so it gets a steady part of the effort.
constexpr int BRANCHINGS_PER_SEPARATION = 10;

}  // namespace

void CutLoop::record(double bound, double cutoff) {
  const double step =
      std::min(MIN_PROGRESS * std::abs(bound), MIN_PROGRESS_OF_GAP * (bound - cutoff));
  const bool moved = bounds_.empty() || bound < bounds_.back() - step;
  stalledRounds_ = moved ? 0 : stalledRounds_ + 1;
  bounds_.push_back(bounds_.empty() ? bound : std::min(bound, bounds_.back()));
}

bool CutLoop::startRound(bool refused, double cutoff) {
  if (stalledRounds_ > MAX_STALLED_ROUNDS) return false;
  if (refused) return root_ || closesGap(1, SON_SHARE_IF_REFUSED, cutoff);

  // What the cheap rounds achieved says nothing about the separators that have not run yet.
  if (separatedInFull_) {
    const bool paying =
        root_ ? closesGap(ROOT_ROUNDS, ROOT_SHARE, cutoff) : closesGap(1, SON_SHARE, cutoff);
    if (!paying || tailingOff()) return false;
  }
  if (!root_) {
    if (effort_.branchings < BRANCHINGS_PER_SEPARATION * (effort_.separations + 1)) return false;
    ++effort_.separations;
  }
  separatedInFull_ = true;
  return true;
}

bool CutLoop::tailingOff() const {
  if (tailOff_.nLp == 0 || std::ssize(bounds_) <= tailOff_.nLp) return false;
  const double before = bounds_.rbegin()[tailOff_.nLp];
  return 100 * (before - bounds_.back()) < tailOff_.percent * std::abs(before);
}

/// True also while there have not been so many rounds.
bool CutLoop::closesGap(int rounds, double share, double cutoff) const {
  if (std::ssize(bounds_) <= rounds) return true;
  return bounds_.rbegin()[rounds] - bounds_.back() >= share * (bounds_.back() - cutoff);
}

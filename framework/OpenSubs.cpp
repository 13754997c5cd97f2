/*
 * Keeps the waiting subproblems in families of sons and chooses the next one. insert() sets
 * diving_, so the following select() stays with the newest family. A select() with no new sons
 * since the last one goes by the best bound, unless memory is short.
 */
#include "framework/OpenSubs.h"

#include <algorithm>
#include <limits>

namespace {

// While the waiting subproblems take more than this, the search goes depth first.
constexpr long MAX_MEGABYTES = 32;

}  // namespace

void OpenSubs::insert(ABA_SUB::Sons sons) {
  if (sons.empty()) return;
  // select() pops from the back. Sons A, B and C with bounds 5, 7 and 7 end up as A, C, B, so B
  // goes first.
  std::ranges::reverse(sons);
  std::ranges::stable_sort(sons, {}, [](const auto& son) { return son->dualBound(); });
  const double bound = sons.back()->dualBound();
  const std::size_t bytes = sons.back()->bytesOfFamily(sons.size());
  families_.push_back({std::move(sons), bound, bytes});
  diving_ = true;
}

std::unique_ptr<ABA_SUB> OpenSubs::select(double cutoff) {
  // The bound is that of the best son, so the others are at or below the cutoff too.
  std::erase_if(families_, [&](const Family& family) { return family.bound <= cutoff; });
  if (families_.empty()) return nullptr;

  auto family = families_.rbegin();
  if (!diving_ && !shortOfMemory()) {
    family = std::ranges::max_element(families_.rbegin(), families_.rend(), {}, &Family::bound);
  }
  diving_ = false;

  std::unique_ptr<ABA_SUB> sub = std::move(family->sons.back());
  family->sons.pop_back();
  if (family->sons.empty()) {
    families_.erase(std::next(family).base());
  } else {
    family->bound = family->sons.back()->dualBound();
  }
  return sub;
}

long OpenSubs::number() const {
  long count = 0;
  for (const Family& family : families_) count += std::ssize(family.sons);
  return count;
}

double OpenSubs::bound() const {
  double best = -std::numeric_limits<double>::infinity();
  for (const Family& family : families_) best = std::max(best, family.bound);
  return best;
}

bool OpenSubs::shortOfMemory() const {
  std::size_t bytes = 0;
  for (const Family& family : families_) bytes += family.bytes;
  return bytes > static_cast<std::size_t>(MAX_MEGABYTES) << 20;
}

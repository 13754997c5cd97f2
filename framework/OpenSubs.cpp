#include "framework/OpenSubs.h"

#include <algorithm>
#include <limits>

namespace {

// With more than this waiting, the search goes depth first, which needs no further memory.
constexpr long MAX_WAITING = 5000;

}  // namespace

void OpenSubs::insert(std::unique_ptr<ABA_SUB> sub, double bound) {
  waiting_.push_back({bound, std::move(sub)});
  diving_ = true;
}

std::unique_ptr<ABA_SUB> OpenSubs::select(double cutoff) {
  std::erase_if(waiting_, [&](const Waiting& waiting) { return waiting.bound <= cutoff; });
  if (waiting_.empty()) return nullptr;

  auto next = waiting_.rbegin();
  if (!diving_ && number() <= MAX_WAITING) {
    next = std::ranges::max_element(waiting_.rbegin(), waiting_.rend(), {}, &Waiting::bound);
  }
  diving_ = false;
  std::unique_ptr<ABA_SUB> sub = std::move(next->sub);
  waiting_.erase(std::next(next).base());
  return sub;
}

double OpenSubs::bound() const {
  if (waiting_.empty()) return -std::numeric_limits<double>::infinity();
  return std::ranges::max_element(waiting_, {}, &Waiting::bound)->bound;
}

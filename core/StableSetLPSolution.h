#pragma once

#include <span>

#include "core/StableSetMaster.h"
#include "framework/Separator.h"
#include "framework/Sub.h"

/// What a separator is given: the LP values by current index, their subproblem and the master.
class StableSetLPSolution : public ABA_LPSOLUTION {
 public:
  StableSetLPSolution(StableSetMaster& master, const ABA_SUB& sub, std::span<const double> xVal)
      : ABA_LPSOLUTION(xVal), master_(master), m_sub(sub) {}

  StableSetMaster& stableSetMaster() const { return master_; }
  const ABA_SUB& sub() const { return m_sub; }

 private:
  StableSetMaster& master_;
  const ABA_SUB& m_sub;
};

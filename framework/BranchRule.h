#pragma once

#include <memory>

#include "framework/Containers.h"

class ABA_SUB;

/// What sets a son apart from its father.
class ABA_BRANCHRULE {
 public:
  virtual ~ABA_BRANCHRULE() = default;

  /// Applies the rule to the son, before its first LP. A result other than 0 fathoms the son.
  virtual int extract(ABA_SUB& sub) = 0;
};

using BranchRules = ABA_BUFFER<std::unique_ptr<ABA_BRANCHRULE>>;

#pragma once

#include <vector>

#include "framework/BranchRule.h"

/// Sets one vertex to 1 and a list of vertices to 0.
class StableSetBranchRule : public ABA_BRANCHRULE {
 public:
  StableSetBranchRule(int node, std::vector<int> nodes)
      : setToOne(node), setToZero(std::move(nodes)) {}

  int extract(ABA_SUB& sub) override;

 private:
  int setToOne;
  std::vector<int> setToZero;
};

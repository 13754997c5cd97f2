#pragma once

#include <memory>
#include <vector>

#include "framework/Sub.h"

/// The subproblems that wait, and the order in which they are taken: down from son to best son
/// until one is fathomed, which finds good solutions, and then on from the best bound.
class OpenSubs {
 public:
  /// The sons of one father. Of those with equal bounds, the first is taken first.
  void insert(ABA_SUB::Sons sons);

  /// Takes the next subproblem whose bound is above `cutoff`. Null if none is left.
  std::unique_ptr<ABA_SUB> select(double cutoff);

  long number() const;

  /// The best bound, or minus infinity.
  double bound() const;

 private:
  struct Family {
    ABA_SUB::Sons sons;  // the best last
    double bound;        // of that one
    std::size_t bytes;
  };

  bool shortOfMemory() const;

  std::vector<Family> families_;  // the newest last
  bool diving_ = false;
};

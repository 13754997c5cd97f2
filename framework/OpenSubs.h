#pragma once

#include <memory>
#include <vector>

#include "framework/Sub.h"

/// The subproblems that wait, and the order in which they are taken: down from son to son until one
/// is fathomed, which finds good solutions, and then on from the best bound.
class OpenSubs {
 public:
  void insert(std::unique_ptr<ABA_SUB> sub, double bound);

  /// Drops the subproblems whose bound is at most `cutoff` and takes the next. Null if none is
  /// left.
  std::unique_ptr<ABA_SUB> select(double cutoff);

  long number() const { return std::ssize(waiting_); }

  /// The best bound, or minus infinity.
  double bound() const;

 private:
  struct Waiting {
    double bound;
    std::unique_ptr<ABA_SUB> sub;
  };

  std::vector<Waiting> waiting_;  // the newest last
  bool diving_ = false;
};

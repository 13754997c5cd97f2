#pragma once

#include <vector>

/// Decides whether a subproblem gets another round of cuts, or branches.
class CutLoop {
 public:
  /// So many LPs must lower the bound by so many percent. 0 LPs ask for nothing.
  struct TailOff {
    int nLp = 0;
    double percent = 0;
  };

  /// Counted over all subproblems of a master.
  struct TreeEffort {
    long branchings = 0;
    long separations = 0;  ///< below the root, of solutions that `feasible` had no rows against
  };

  CutLoop(bool root, const TailOff& tailOff, TreeEffort& effort)
      : root_(root), tailOff_(tailOff), effort_(effort) {}

  /// The bound of each LP, which is above the cutoff.
  void record(double bound, double cutoff);

  /// Whether the last LP lowered the bound.
  bool progressed() const { return stalledRounds_ == 0; }

  /// Whether to separate the last solution. `refused` says that `feasible` had rows against it,
  /// which makes the round cheap and all but sure to pay.
  bool startRound(bool refused, double cutoff);

 private:
  bool tailingOff() const;
  bool closesGap(int rounds, double share, double cutoff) const;

  bool root_;
  TailOff tailOff_;
  TreeEffort& effort_;
  std::vector<double> bounds_;  // after each LP, the best so far
  int stalledRounds_ = 0;
  bool separatedInFull_ = false;
};

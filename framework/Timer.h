#pragma once

/// CPU seconds that the process has used. Costs a system call.
double cpuSeconds();

/// Wall seconds since some fixed moment. Many times cheaper than cpuSeconds().
double wallSeconds();

/// A stopwatch for CPU time.
class ABA_CPUTIMER {
 public:
  void start(bool reset = true);
  void stop();

  long centiSeconds() const;
  long seconds() const { return centiSeconds() / 100; }

 private:
  double accumulated_ = 0;
  double startedAt_ = 0;
  bool running_ = false;
};

/// An allowance of CPU seconds that starts at construction, cheap enough to ask in an inner loop.
class CpuBudget {
 public:
  explicit CpuBudget(double seconds);

  /// Whether the CPU time used is no longer below the allowance.
  bool spent();

  /// A lower bound on the CPU seconds left, which is positive unless the budget is spent.
  double secondsLeft();

 private:
  double cpuDeadline_;
  // One thread cannot use CPU time faster than the wall clock runs, so the costly clock need not
  // be read before this moment.
  double earliestWallDeadline_;
};

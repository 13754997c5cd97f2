#pragma once

#include <functional>

/// CPU seconds that the process has used. Costs a system call.
double cpuSeconds();

/// Wall seconds since some fixed moment. Many times cheaper than cpuSeconds().
double wallSeconds();

/// A number that changes every few milliseconds of wall time. Cheaper still, by as much again.
long clockTick();

/// What long work asks now and then, to return early at a no. After one no, every answer is no.
using TimeCheck = std::function<bool()>;

inline bool noTimeLimit() { return true; }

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

 private:
  double cpuDeadline_;
  // One thread cannot use CPU time faster than the wall clock runs, so the costly clock need not
  // be read before this moment.
  double earliestWallDeadline_;
};

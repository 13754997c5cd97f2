/*
 * Reads the CPU and wall clocks, and builds on them a stopwatch and a CPU allowance that mostly
 * asks the cheap wall clock.
 */
#include "framework/Timer.h"

#include <chrono>
#include <ctime>

double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

long clockTick() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return now.tv_sec * std::nano::den + now.tv_nsec;
}

void ABA_CPUTIMER::start(bool reset) {
  // Banks the stretch in progress, so that `start(false)` on a running watch loses nothing.
  stop();
  if (reset) accumulated_ = 0;
  startedAt_ = cpuSeconds();
  running_ = true;
}

void ABA_CPUTIMER::stop() {
  if (running_) accumulated_ += cpuSeconds() - startedAt_;
  running_ = false;
}

long ABA_CPUTIMER::centiSeconds() const {
  return static_cast<long>(100 * (accumulated_ + (running_ ? cpuSeconds() - startedAt_ : 0)));
}

CpuBudget::CpuBudget(double seconds)
    : cpuDeadline_(cpuSeconds() + seconds), earliestWallDeadline_(wallSeconds() + seconds) {}

bool CpuBudget::spent() {
  const double now = wallSeconds();
  if (now < earliestWallDeadline_) return false;
  const double left = cpuDeadline_ - cpuSeconds();
  // With 10 s allowed and 4 s used after 10 wall seconds, 6 are left, so the CPU clock rests until
  // wall second 16.
  earliestWallDeadline_ = now + left;
  return left <= 0;
}

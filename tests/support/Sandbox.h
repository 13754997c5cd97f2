#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/StableSetLPSolution.h"
#include "core/StableSetMaster.h"
#include "framework/FatalError.h"
#include "tests/support/TestGraph.h"

/// Runs a test in an empty directory of its own that holds the shipped parameter files, and with
/// the process-wide values of the solver reset.
class Sandbox : public testing::Test {
 protected:
  Sandbox();
  ~Sandbox() override;

  static void write(const std::string& name, const std::string& text);
  static std::string read(const std::string& name);

  /// The shipped parameters, silent, and with these lines after them.
  static void writeParameters(const std::string& overrides);

  /// As "instance" and "weights".
  static void writeInstance(const TestGraph& graph);

  /// Sets `master` up on the graph, and stops it before its first LP. The set-up preprocesses small
  /// graphs of a density below 0.2 or above 0.8.
  void setUpMaster(const TestGraph& graph, const std::string& overrides = "");

  /// A solution of the root of `master`.
  const StableSetLPSolution& solutionAt(const std::vector<double>& x);

  /// What has been logged since the last call, or since the set-up.
  std::string newLogText();

  /// The standard output of `action`.
  template <class Action>
  static std::string printedBy(Action action) {
    testing::internal::CaptureStdout();
    action();
    return testing::internal::GetCapturedStdout();
  }

  std::unique_ptr<StableSetMaster> master;

 private:
  std::filesystem::path directory_, previousDirectory_;
  std::unique_ptr<ABA_SUB> root_;
  std::unique_ptr<StableSetLPSolution> solution_;
  std::size_t logLength_ = 0;
};

/// Matches a function that throws a FatalError with this in its message.
inline auto failsWith(const std::string& text) {
  return testing::ThrowsMessage<FatalError>(testing::HasSubstr(text));
}

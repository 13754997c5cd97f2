#pragma once

#include "core/InstanceReader.h"
#include "tests/support/Sandbox.h"

/// For tests that need a graph, but no master and so no preprocessing.
class GraphFixture : public Sandbox {
 protected:
  Graph& load(const TestGraph& testGraph) {
    writeInstance(testGraph);
    graph_ = readStableSetInputData(InstanceFile("instance"), log);
    graph_->initializeTranslator();
    return *graph_;
  }

  InequalityLog log{"graph.log"};

 private:
  std::unique_ptr<Graph> graph_;
};

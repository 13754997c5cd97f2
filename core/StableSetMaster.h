#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Clique.h"
#include "core/Graph.h"
#include "core/InequalityLog.h"
#include "core/Random.h"
#include "core/StableSetStatistics.h"
#include "framework/Master.h"
#include "framework/Pool.h"
#include "framework/Timer.h"

class EdgeProjection;
struct InstanceFile;

/// One run of the solver on one instance. It owns all that the subproblems share.
class StableSetMaster : public ABA_MASTER {
 public:
  enum class Run { Main, Nested };

  /// Empties the log and reads the instance. A name that begins with neither "/" nor "./" is
  /// looked up in the directory `Tarvik_DIR`. The main run refuses, before it writes anything,
  /// output names that would overwrite an input or each other.
  StableSetMaster(const char* problemName, const char* theInequalitiesFileName,
                  const char* theSmallGraphName, Run run = Run::Main);
  ~StableSetMaster() override;

  std::unique_ptr<ABA_SUB> firstSub() override;

  const Graph& graph() const { return *itsGraph; }

  // The pools exist once the set-up has left a graph with vertices.
  ABA_NONDUPLPOOL& cycleCutPool() { return *cycleCutPool_; }
  ABA_NONDUPLPOOL& cliqueCutPool() { return *cliqueCutPool_; }
  ABA_NONDUPLPOOL& rankCutPool() { return *rankCutPool_; }
  ABA_NONDUPLPOOL& generalCutPool() { return *generalCutPool_; }

  /// The best stable set of the preprocessed graph: current indices, ascending.
  std::vector<int>& getSolution() { return bestSolution; }

  /// The vertices that preprocessing put into the set, by input number.
  void pushFixedNode(int node) { fixedInStableSet.push_back(node); }
  void sortFixedNodes();
  int fixedNodesToOne() const { return static_cast<int>(fixedInStableSet.size()); }

  const std::string& getSmallGraphName() const { return smallGraphName; }
  /// The log of the nested runs.
  std::string getSmallGraphLogName() const { return smallGraphName + "Ineq.txt"; }

  int getRandomNumber(int bound) const { return ::getRandomNumber(bound); }

  void printTime();
  void startTimer() { myCPUTimer.start(false); }
  void stopTimer() { myCPUTimer.stop(); }

  // The parameters of ".myparameters", set when optimize() starts.
  double m_timeLimitForImprovementHeuristic = 0;
  double m_timeLimitForMaxCliqueSep = 0;
  double m_minAbsViolationCycle = 0;
  double m_minAbsViolationClique = 0;
  bool m_PoolSeparation = false;
  bool m_oddCycleSeparation = false;
  bool m_CliqueHeuristicsSeparation = false;
  bool m_EdgeProjection = false;
  bool m_ModKCutsSeparation = false;
  bool m_LocalCutSeparation = false;
  bool m_maxCliqueSeparation = false;
  bool m_showBestStableSet = false;

 private:
  static constexpr const char* PARAMETER_FILE = ".myparameters";

  void refuseToOverwrite(const InstanceFile& instance, const std::string& logPath) const;

  // In SetUp.cpp
  void initializeParameters() override;
  void initializeOptimization() override;
  double preprocess();
  ABA_ACTIVE createColumns();
  NewConstraints coverByCliques() const;
  void createCutPools();

  // In Report.cpp
  void terminateOptimization() override;
  void output() override;
  void reportCuts();
  void reportHeuristics();
  void reportTree();
  void reportBestStableSet();

  std::string smallGraphName;
  std::unique_ptr<InequalityLog> itsLog;
  std::unique_ptr<Graph> itsGraph;
  Clique maxCliques;
  std::unique_ptr<EdgeProjection> theProjection;
  StableSetStatistics theStatistics;
  std::vector<int> fixedInStableSet;
  std::vector<int> bestSolution;
  std::unique_ptr<ABA_NONDUPLPOOL> cycleCutPool_, cliqueCutPool_, rankCutPool_, generalCutPool_;
  ABA_CPUTIMER myCPUTimer;
};

/*
 * Sets up a run from three names: it finds the instance, compares the output names with the
 * inputs, opens the log and reads the graph through it. The root subproblem then works on members
 * of this object, so the master has to outlive the tree.
 */
#include "core/StableSetMaster.h"

#include <algorithm>

#include "core/InstanceReader.h"
#include "core/SameFile.h"
#include "core/StableSetSub.h"
#include "framework/FatalError.h"
#include "separation/EdgeProjection.h"

namespace {

constexpr double MACHINE_EPS = 1e-7;
constexpr std::size_t MAX_SMALL_GRAPH_NAME = 255;

template <class... Pieces>
[[noreturn]] void constructionError(const Pieces&... pieces) {
  fatal("StableSetMASTER::StableSetMASTER(): ", pieces...);
}

// The null test has to come before the conversion, because a std::string must not be built from a
// null pointer. An empty name passes.
std::string required(const char* name, const char* description) {
  if (!name) constructionError(description, " is missing.");
  return name;
}

// "/data/g" and "./g" are taken as they stand. "g" and also "../g" go through the instance
// directory.
std::string instancePathOf(const std::string& problemName) {
  if (problemName.starts_with("/") || problemName.starts_with("./")) return problemName;
  const auto path = inInstanceDirectory(problemName);
  if (!path) constructionError("environment variable Tarvik_DIR not found.");
  return *path;
}

}  // namespace

StableSetMaster::StableSetMaster(const char* problemName, const char* theInequalitiesFileName,
                                 const char* theSmallGraphName, Run run)
    : ABA_MASTER(required(problemName, "problem name"), MACHINE_EPS) {
  const std::string instancePath = instancePathOf(problemName);
  const std::string logPath = required(theInequalitiesFileName, "inequalities file name");
  smallGraphName = required(theSmallGraphName, "small graph name");
  InstanceFile instance(instancePath);
  // This has to precede the log, whose opening would already have emptied an instance of the same
  // name. Nested runs skip it.
  if (run == Run::Main) refuseToOverwrite(instance, logPath);

  itsLog = std::make_unique<InequalityLog>(logPath);
  if (smallGraphName.size() > MAX_SMALL_GRAPH_NAME) {
    constructionError("small graph name is longer than ", MAX_SMALL_GRAPH_NAME, " characters.");
  }
  itsGraph = readStableSetInputData(std::move(instance), *itsLog);
}

// Defined here because the header only declares EdgeProjection, and unique_ptr needs the complete
// type to delete it.
StableSetMaster::~StableSetMaster() = default;

void StableSetMaster::refuseToOverwrite(const InstanceFile& instance,
                                        const std::string& logPath) const {
  struct File {
    const char* role;
    std::string path;
  };
  std::vector<File> taken = {{"instance", instance.path}, {"parameter file", PARAMETER_FILE}};
  if (const auto path = ownParameterFile()) taken.push_back({"parameter file", *path});
  if (const auto path = weightFileOf(instance)) taken.push_back({"weight file", *path});

  for (const File& written : {File{"inequality log", logPath}, File{"small graph", smallGraphName},
                              File{"small graph's log", getSmallGraphLogName()}}) {
    for (const File& other : taken) {
      if (!sameFile(written.path, other.path)) continue;
      constructionError("the ", written.role, " ", written.path, " would overwrite the ",
                        other.role, " ", other.path, ".");
    }
    // Each output joins the list after its own comparisons, so later outputs are held against it.
    // With the small graph "g", an inequality log "gIneq.txt" is refused on the third pass.
    taken.push_back(written);
  }
}

std::unique_ptr<ABA_SUB> StableSetMaster::firstSub() {
  return std::make_unique<StableSetSub>(*this, *itsGraph, maxCliques, theProjection.get(),
                                        theStatistics);
}

void StableSetMaster::sortFixedNodes() { std::ranges::sort(fixedInStableSet); }

void StableSetMaster::printTime() {
  out() << "Current time:" << myCPUTimer.seconds() << ":" << myCPUTimer.centiSeconds() % 100
        << std::endl;
}

/*
 * Gives each test a temporary working directory and a master that is ready for separation but has
 * solved no LP. The constructor enters the directory and resets global state, and the destructor
 * undoes the move and deletes everything. setUpMaster() writes the input files, lets optimize()
 * run until an exception stops it, and then fetches the root that solutionAt() needs. Log text is
 * read back from the file by remembering how far it was read.
 */
#include "tests/support/Sandbox.h"

#include <cstdlib>
#include <fstream>

#include "core/ProcessConstants.h"
#include "core/Random.h"

namespace fs = std::filesystem;

namespace {

struct SetUpDone {};

/// Leaves optimize() where the search would begin. A limit would stop the separators too.
class MasterWithoutSearch : public StableSetMaster {
 public:
  using StableSetMaster::StableSetMaster;
  std::unique_ptr<ABA_SUB> firstSub() override { throw SetUpDone(); }
};

}  // namespace

Sandbox::Sandbox() : previousDirectory_(fs::current_path()) {
  std::string name = fs::temp_directory_path() / "stable-set-test.XXXXXX";
  // mkdtemp() replaces the X's in place, so afterwards `name` is the path of the new directory.
  if (!mkdtemp(name.data())) throw std::runtime_error("cannot create " + name);
  directory_ = name;
  fs::current_path(directory_);
  fs::copy_file(CONFIG_DIRECTORY "/.abacus", ".abacus");
  writeParameters("");
  for (const char* variable : {"ABACUS_DIR", "Tarvik_DIR"}) setenv(variable, name.c_str(), 1);
  unsetenv("BRASTOW_INSTANCE_DIR");
  processConstants = {};
  restartRandomSequence();
}

Sandbox::~Sandbox() {
  // The master goes first, while the directory with its log still exists.
  master.reset();
  fs::current_path(previousDirectory_);
  fs::remove_all(directory_);
}

void Sandbox::write(const std::string& name, const std::string& text) {
  std::ofstream(name) << text;
}

std::string Sandbox::read(const std::string& name) {
  std::ostringstream text;
  text << std::ifstream(name).rdbuf();
  return text.str();
}

// The file is rebuilt from the shipped one, so overrides of an earlier call do not linger.
void Sandbox::writeParameters(const std::string& overrides) {
  write(".myparameters",
        read(CONFIG_DIRECTORY "/.myparameters") + "OutputLevel Silent\n" + overrides + "\n");
}

void Sandbox::writeInstance(const TestGraph& graph) {
  write("instance", graph.instanceText());
  write("weights", graph.weightText());
}

void Sandbox::setUpMaster(const TestGraph& graph, const std::string& overrides) {
  master.reset();
  writeInstance(graph);
  writeParameters(overrides);
  master = std::make_unique<MasterWithoutSearch>("instance", "log", "small");
  EXPECT_THROW(master->optimize(), SetUpDone);
  // The qualified call bypasses the override that throws, and so yields the real root.
  root_ = master->StableSetMaster::firstSub();
  master->graph().log().flush();
  // The set-up's own messages lie before this offset, so newLogText() skips them.
  logLength_ = read("log").size();
}

// Replaces the previous solution, so references from earlier calls become invalid.
const StableSetLPSolution& Sandbox::solutionAt(const std::vector<double>& x) {
  solution_ = std::make_unique<StableSetLPSolution>(*master, *root_, x);
  return *solution_;
}

std::string Sandbox::newLogText() {
  // Without the flush, text still in the buffer would be missing from the file.
  master->graph().log().flush();
  const std::string text = read("log").substr(logLength_);
  logLength_ += text.size();
  return text;
}

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <new>
#include <string>

#include "app/ExternalChecker.h"
#include "core/StableSetMaster.h"
#include "framework/FatalError.h"

namespace {

/// Clp allocates and frees its work areas for every LP. Left to itself, the C library hands them
/// back to the system each time, and that takes longer than the LP.
void keepFreedMemory() {
#ifdef __GLIBC__
  constexpr int KEPT_BYTES = 32 << 20;
  mallopt(M_TRIM_THRESHOLD, KEPT_BYTES);
  mallopt(M_MMAP_THRESHOLD, KEPT_BYTES);
#endif
}

/// The master ends with this call, so the log is closed and the memory free for the checker.
ABA_MASTER::STATUS solve(const char* inputFileName, const char* inequalitiesFileName,
                         const char* smallGraphFileName) {
  StableSetMaster stableSet(inputFileName, inequalitiesFileName, smallGraphFileName);
  return stableSet.optimize();
}

int solveAndCheck(const char* inputFileName, const char* inequalitiesFileName,
                  const char* smallGraphFileName) {
  const ABA_MASTER::STATUS status = solve(inputFileName, inequalitiesFileName, smallGraphFileName);

  const std::string rule(94, '-');
  std::cout << "\n\nCheck inequalities:\n" << rule << std::endl;
  const bool notValid = !checkerAccepts(inputFileName, inequalitiesFileName);
  std::cout << rule << "\n" << std::endl;

  if (notValid || status != ABA_MASTER::Optimal) {
    std::cout << "\nNOT OPTIMAL." << std::endl;
    return EXIT_FAILURE;
  }
  std::cout << "Optimality profen.\n" << std::endl;
  return EXIT_SUCCESS;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: " << (argc > 0 ? argv[0] : "solver") << " <instance> <inequalities>"
              << " <smallGraphName>" << std::endl;
    return EXIT_FAILURE;
  }
  keepFreedMemory();
  try {
    const int exitCode = solveAndCheck(argv[1], argv[2], argv[3]);
    // The master's report bypasses std::cout, but stdout remembers every write that has failed.
    if (!std::cout.flush() || std::ferror(stdout))
      fatal("The standard output could not be written.");
    return exitCode;
  } catch (const FatalError& error) {
    if (*error.what() != '\0') std::cerr << error.what() << std::endl;
  } catch (const std::bad_alloc&) {
    std::cerr << "Out of memory." << std::endl;
  }
  return EXIT_FAILURE;
}

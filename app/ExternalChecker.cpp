/*
 * Runs a separate checker process on an instance and a log, and reduces its outcome to accepted or
 * not. Two helpers read the environment to settle the program and the instance's directory. Every
 * failure to start it or to wait for it counts as a refusal.
 */
#include "app/ExternalChecker.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "core/InstanceReader.h"

namespace {

std::string checkerProgram() {
  const char* program = std::getenv("BRASTOW_PROGRAM");
  return program ? program : "./Brastow.exe";
}

std::string checkerInstanceDirectory(const std::string& inputFileName) {
  if (const char* directory = std::getenv("BRASTOW_INSTANCE_DIR")) return directory;
  // The name keeps its own prefix, so "./a.txt" becomes "././a.txt", which is the same file.
  if (inputFileName.starts_with("/")) return "/";
  if (inputFileName.starts_with("./")) return "./";
  return inInstanceDirectory("").value_or("");
}

}  // namespace

bool checkerAccepts(const std::string& inputFileName, const std::string& inequalitiesFileName) {
  std::string program = checkerProgram();
  std::string instance = checkerInstanceDirectory(inputFileName) + inputFileName;
  std::string log = inequalitiesFileName;
  char* const arguments[] = {program.data(), instance.data(), log.data(), nullptr};

  // Were this signal ignored, as our parent may have left it, the exit status would be lost.
  std::signal(SIGCHLD, SIG_DFL);
  pid_t checker = 0;
  // `posix_spawn` returns its error number instead of setting `errno`, so the message is built
  // from `error`.
  if (const int error = posix_spawn(&checker, arguments[0], nullptr, nullptr, arguments, environ)) {
    std::cerr << "The checker " << program << " could not be started: " << std::strerror(error)
              << "." << std::endl;
    return false;
  }
  int status = 0;
  while (waitpid(checker, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  // A checker killed by a signal has no exit status, so it refuses too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

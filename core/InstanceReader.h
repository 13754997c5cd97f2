#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Graph.h"
#include "core/InequalityLog.h"

/// An instance file in memory. It may be a pipe, which can be read only once.
struct InstanceFile {
  explicit InstanceFile(const std::string& fileName);

  std::string path;
  std::optional<std::string> text;  ///< nothing if the file could not be read
};

/// Reads an instance file and, if it is weighted, its weight file from the directory `Tarvik_DIR`.
/// Repeated edges count once. Whatever is missing or malformed is fatal.
std::unique_ptr<Graph> readStableSetInputData(InstanceFile instance, InequalityLog& log);

/// The path of the weight file that the instance names, however malformed it is otherwise.
std::optional<std::string> weightFileOf(const InstanceFile& instance);

/// The path of a file in the directory `Tarvik_DIR`, if that variable is set.
std::optional<std::string> inInstanceDirectory(const std::string& name);

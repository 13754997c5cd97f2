#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/Graph.h"
#include "core/InequalityLog.h"

/// Reads an instance file and, if it is weighted, its weight file from the directory `Tarvik_DIR`.
/// Repeated edges count once. Whatever is malformed is fatal.
std::unique_ptr<Graph> readStableSetInputData(const std::string& fileName, InequalityLog& log);

/// The path of the weight file that the instance names, however malformed it is otherwise.
std::optional<std::string> weightFileOf(const std::string& fileName);

/// The path of a file in the directory `Tarvik_DIR`, if that variable is set.
std::optional<std::string> inInstanceDirectory(const std::string& name);

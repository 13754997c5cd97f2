#pragma once

#include <string>

/// Runs the checker on the instance and the log, without a shell, and waits for it. True only if
/// it ended normally with exit status 0.
///
/// `BRASTOW_PROGRAM` names the program. `BRASTOW_INSTANCE_DIR` is put before the instance name;
/// without it the checker opens the file that the solver read.
bool checkerAccepts(const std::string& inputFileName, const std::string& inequalitiesFileName);

#pragma once

#include <span>
#include <string>
#include <string_view>

/// The file that lists every inequality of a run for the checker. Text is collected in memory and
/// appended in large pieces. Any failure to write is fatal, since the checker would accept a log
/// that lacks rows.
class InequalityLog {
 public:
  /// Creates or empties the file.
  explicit InequalityLog(std::string fileName);

  /// Writes what is left, as far as that works. A run that ends well has called flush().
  ~InequalityLog();

  InequalityLog(const InequalityLog&) = delete;
  InequalityLog& operator=(const InequalityLog&) = delete;

  const std::string& fileName() const { return fileName_; }

  void write(std::string_view text);

  /// Writes the line of a row. No `coefficients` stand for ones.
  void writeRow(std::span<const int> nodes, std::span<const int> coefficients, int rhs,
                std::span<const int> inputNumbers);

  void flush();

 private:
  bool writePending(const char* mode);
  void writePendingOrFail(const char* mode);

  std::string fileName_;
  std::string pending_;
};

/*
 * Collects the text of the inequalities in pending_ and appends it to the file once it reaches
 * FLUSH_SIZE. The file is opened and closed for each piece, so none stays open in between. The
 * constructor and flush() stop the run on failure, while the destructor ignores it.
 */
#include "core/InequalityLog.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>

#include "framework/FatalError.h"

namespace {

constexpr std::size_t FLUSH_SIZE = 1 << 18;
// The longest int, -2147483648, has 11 characters.
constexpr std::size_t MAX_NUMBER_LENGTH = 11;
// Two numbers plus the 5 characters of "  " and " x_".
constexpr std::size_t MAX_TERM_LENGTH = 2 * MAX_NUMBER_LENGTH + 5;

char* put(char* position, std::string_view text) {
  return std::copy(text.begin(), text.end(), position);
}

char* put(char* position, int number) {
  return std::to_chars(position, position + MAX_NUMBER_LENGTH, number).ptr;
}

}  // namespace

InequalityLog::InequalityLog(std::string fileName) : fileName_(std::move(fileName)) {
  writePendingOrFail("w");
}

InequalityLog::~InequalityLog() {
  if (!pending_.empty()) writePending("a");
}

void InequalityLog::write(std::string_view text) {
  pending_ += text;
  if (pending_.size() >= FLUSH_SIZE) flush();
}

void InequalityLog::writeRow(std::span<const int> nodes, std::span<const int> coefficients, int rhs,
                             std::span<const int> inputNumbers) {
  const std::size_t start = pending_.size();
  // Makes room for the longest possible row, with one extra term for the "  <  " and the
  // right-hand side, and cuts it back below. Input numbers 3 and 7 with rhs 1 and no coefficients
  // give "  1 x_3  1 x_7  <  1".
  pending_.resize(start + (nodes.size() + 1) * MAX_TERM_LENGTH);
  char* position = pending_.data() + start;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    position =
        coefficients.empty() ? put(position, "  1") : put(put(position, "  "), coefficients[i]);
    position = put(put(position, " x_"), inputNumbers[nodes[i]]);
  }
  position = put(put(position, "  <  "), rhs);
  pending_.resize(position - pending_.data());
  write("\n");
}

void InequalityLog::flush() { writePendingOrFail("a"); }

bool InequalityLog::writePending(const char* mode) {
  std::FILE* file = std::fopen(fileName_.c_str(), mode);
  bool written = file && std::fwrite(pending_.data(), 1, pending_.size(), file) == pending_.size();
  // Buffered text may reach the file only on closing, so a failure here counts as well.
  if (file && std::fclose(file) != 0) written = false;
  // Cleared even after a failure, so that no later call writes the same text again.
  pending_.clear();
  return written;
}

void InequalityLog::writePendingOrFail(const char* mode) {
  if (writePending(mode)) return;
  const char* reason = std::strerror(errno);
  fatal("InequalityLog: file ", fileName_, " could not be written: ", reason, ".");
}

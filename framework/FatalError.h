#pragma once

#include <sstream>
#include <stdexcept>

/// Ends the process with exit code 1. `main` writes the message, if there is one, and a line end
/// on the error stream.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Throws a FatalError whose message is the pieces, written one after another.
template <class... Pieces>
[[noreturn]] void fatal(const Pieces&... pieces) {
  std::ostringstream message;
  ((message << pieces), ...);
  throw FatalError(message.str());
}

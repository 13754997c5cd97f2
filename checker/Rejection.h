#pragma once

#include <stdexcept>

namespace checker {

/// The reason why a log is not accepted: a phrase without a full stop.
class Rejection : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace checker

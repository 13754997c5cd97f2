#pragma once

#include <iomanip>
#include <sstream>
#include <string>

/// An objective value, to as many digits as a double is sure to hold.
inline std::string formatValue(double value) {
  constexpr int SIGNIFICANT_DIGITS = 15;
  std::ostringstream text;
  text << std::setprecision(SIGNIFICANT_DIGITS) << value;
  return text.str();
}

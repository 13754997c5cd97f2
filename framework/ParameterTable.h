#pragma once

#include <map>
#include <string>

/// Names and values from parameter files: one pair to a line, "#" starts a comment.
class ParameterTable {
 public:
  /// Adds the file's pairs, which replace earlier ones of the same name. An unreadable file and a
  /// line that is not a pair are fatal.
  void readParameters(const std::string& fileName);

  /// Each returns 0 and sets `value` if the name is in the table, and otherwise returns 1 and
  /// leaves `value` alone. A value that is not of the type asked for is fatal.
  int getParameter(const std::string& name, std::string& value) const;
  int getParameter(const std::string& name, bool& value) const;
  int getParameter(const std::string& name, int& value) const;
  int getParameter(const std::string& name, double& value) const;

 protected:
  /// Ends the run because the value of `name`, which is in the table, is not as `expected`.
  [[noreturn]] void rejectParameter(const std::string& name, const std::string& expected) const;

 private:
  struct Entry {
    std::string value;
    std::string fileName;
  };

  template <class Number>
  int getNumber(const std::string& name, Number& value, const std::string& expected) const;

  std::map<std::string, Entry> entries_;
};

/*
 * Fills a table of texts from parameter files and converts an entry only when it is asked for. The
 * typed getParameter() calls go through the one for strings, which reports a missing name by 1,
 * while a value of the wrong form ends in rejectParameter().
 */
#include "framework/ParameterTable.h"

#include <fstream>
#include <sstream>

#include "framework/FatalError.h"

void ParameterTable::readParameters(const std::string& fileName) {
  std::ifstream file(fileName);
  for (std::string line; std::getline(file, line);) {
    // Without a "#", find() gives npos and substr() keeps the whole line.
    std::istringstream words(line.substr(0, line.find('#')));
    std::string name, value, surplus;
    if (!(words >> name)) continue;
    if (!(words >> value) || words >> surplus) {
      fatal("Parameter ", name, " in file ", fileName, " must have exactly one value.");
    }
    entries_[name] = {value, fileName};
  }
  // A file that did not open fails without reaching its end, so it is caught here too.
  if (!file.eof()) fatal("Parameter file ", fileName, " could not be read.");
}

int ParameterTable::getParameter(const std::string& name, std::string& value) const {
  const auto entry = entries_.find(name);
  if (entry == entries_.end()) return 1;
  value = entry->second.value;
  return 0;
}

int ParameterTable::getParameter(const std::string& name, bool& value) const {
  std::string text;
  if (getParameter(name, text)) return 1;
  if (text != "true" && text != "false") rejectParameter(name, "true or false");
  value = text == "true";
  return 0;
}

template <class Number>
int ParameterTable::getNumber(const std::string& name, Number& value,
                              const std::string& expected) const {
  std::string text;
  if (getParameter(name, text)) return 1;
  std::istringstream number(text);
  // The whole text must be used up: as an int, "0.5" stops at the point and is rejected, as is a
  // number out of range.
  if (!(number >> value) || !number.eof()) rejectParameter(name, expected);
  return 0;
}

int ParameterTable::getParameter(const std::string& name, int& value) const {
  return getNumber(name, value, "a whole number that fits 32 bits");
}

int ParameterTable::getParameter(const std::string& name, double& value) const {
  return getNumber(name, value, "a finite number");
}

void ParameterTable::rejectParameter(const std::string& name, const std::string& expected) const {
  const Entry& entry = entries_.at(name);
  fatal("Parameter ", name, " in file ", entry.fileName, " must be ", expected, ", not \"",
        entry.value, "\".");
}

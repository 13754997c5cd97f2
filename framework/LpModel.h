/*
 * Keeps a linear program in flat arrays, with the entries of all rows one after another. The
 * length of the objective sets the number of columns, so both bound arrays need that length too.
 */
#pragma once

#include <span>
#include <vector>

#include "framework/Row.h"

enum class ABA_OPTSENSE { Min, Max };

/// A linear program with bounded columns, stored by rows.
struct LpModel {
  struct Entry {
    int column;
    double coeff;
  };

  ABA_OPTSENSE sense = ABA_OPTSENSE::Max;
  std::vector<double> objective, lowerBound, upperBound;
  std::vector<ABA_CSENSE::SENSE> rowSense;
  std::vector<double> rhs;
  std::vector<Entry> entries;
  // Rows of 3 and 2 entries give 0 3 5: row i ends where row i + 1 starts.
  std::vector<int> rowStart = {0};

  int nCol() const { return static_cast<int>(objective.size()); }
  int nRow() const { return static_cast<int>(rhs.size()); }

  std::span<const Entry> row(int i) const {
    return {entries.data() + rowStart[i], entries.data() + rowStart[i + 1]};
  }

  void addRow(std::span<const Entry> newEntries, ABA_CSENSE::SENSE newSense, double newRhs) {
    entries.insert(entries.end(), newEntries.begin(), newEntries.end());
    rowStart.push_back(static_cast<int>(entries.size()));
    rowSense.push_back(newSense);
    rhs.push_back(newRhs);
  }

  /// Removes all columns and rows, and keeps the memory.
  void clear() {
    for (auto* values : {&objective, &lowerBound, &upperBound, &rhs}) values->clear();
    rowSense.clear();
    entries.clear();
    // The leading 0 has to stay, as the start of the next first row.
    rowStart.resize(1);
  }
};

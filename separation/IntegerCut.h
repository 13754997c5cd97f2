#pragma once

#include <vector>

/// A less-or-equal row with whole numbers: ascending variables and their coefficients, none 0.
struct IntegerCut {
  std::vector<int> variables;
  std::vector<int> coefficients;
  int rhs = 0;

  /// Appends a term, unless its coefficient is 0.
  void add(int variable, int coefficient) {
    if (coefficient == 0) return;
    variables.push_back(variable);
    coefficients.push_back(coefficient);
  }
};

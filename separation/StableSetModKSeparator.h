#pragma once

#include <vector>

#include "core/Graph.h"
#include "core/StableSetLPSolution.h"
#include "framework/Row.h"
#include "framework/Separator.h"

/// Mod-k cuts for k = 2, 3, 5 and 7 over the rows that the LP solution meets with equality: those
/// of the clique pool, and the bounds. A sum of tight rows is tight, so rounding it down cuts the
/// solution off, and no cut is tested.
class StableSetModKSeparator : public ABA_SEPARATOR {
 public:
  StableSetModKSeparator(const StableSetLPSolution& solution, const Graph& theGraph);

  /// Writes its own header to the log and its own console line for each modulus.
  void separate() override;

  /// Appends for each row of the cut buffer 1 less the cosine of its angle with the objective.
  void applyRanking(ABA_BUFFER<double>& rank);

 private:
  std::vector<ABA_ROW> tightRows() const;
  void separateModulo(int K, const std::vector<ABA_ROW>& rows);

  const StableSetLPSolution& lpSolution;
  int nVariables;
  const Graph& itsGraph;
};

#pragma once

// The four families of rows. Constructing a row writes its line to the inequality log, whatever
// becomes of the row, so no row can reach an LP without the checker seeing it.

#include <vector>

#include "core/Graph.h"
#include "framework/Constraint.h"

/// A less-or-equal row over distinct vertices, given by current index.
class VertexConstraint : public ABA_CONSTRAINT {
 public:
  int getSize() const { return static_cast<int>(nodes.size()); }
  bool isInConstraint(int node) const;

  unsigned hashKey() const override { return thisHashKey; }
  /// Compares the vertex sets, and neither coefficients nor right-hand sides.
  bool equal(const ABA_CONSTRAINT& cv) const override;
  double coeff(const ABA_VARIABLE& var) const override;
  int genRow(ABA_ROW& row) const override;

 protected:
  static constexpr unsigned HASH_OFFSET = 1265;

  /// No `theCoefficients` stand for ones.
  VertexConstraint(std::vector<int> theNodes, std::vector<int> theCoefficients, int rhs,
                   const Graph& theGraph, unsigned hashOffset = HASH_OFFSET, bool dynamic = true);

 private:
  int coefficientAt(std::size_t i) const { return coefficients.empty() ? 1 : coefficients[i]; }
  unsigned calculateHashKey(unsigned offset) const;

  std::vector<int> nodes;
  std::vector<int> coefficients;
  unsigned thisHashKey;
};

/// At most one vertex of a clique.
class CliqueConstraint : public VertexConstraint {
 public:
  CliqueConstraint(std::vector<int> clique, const Graph& theGraph)
      : VertexConstraint(std::move(clique), {}, 1, theGraph) {}

  const char* name() const override { return "CliqueConstraint"; }
};

/// At most (k - 1) / 2 vertices of a cycle of odd length k. The row lists them ascending.
class OddCycleConstraint : public VertexConstraint {
 public:
  OddCycleConstraint(const std::vector<int>& oddCycle, const Graph& theGraph);

  const char* name() const override { return "OddCycleConstraint"; }
};

/// At most `rhs` of the vertices.
class RankConstraint : public VertexConstraint {
 public:
  RankConstraint(std::vector<int> theNodes, int rhs, const Graph& theGraph)
      : RankConstraint(std::move(theNodes), rhs, true, theGraph) {}
  RankConstraint(std::vector<int> theNodes, int rhs, bool dynamic, const Graph& theGraph)
      : VertexConstraint(std::move(theNodes), {}, rhs, theGraph, HASH_OFFSET, dynamic) {}

  const char* name() const override { return "RankConstraint"; }
};

/// Any whole coefficients, one for each vertex.
class GeneralConstraint : public VertexConstraint {
 public:
  GeneralConstraint(std::vector<int> vertices, std::vector<int> dualCoeff, int rhs,
                    const Graph& theGraph)
      : VertexConstraint(std::move(vertices), std::move(dualCoeff), rhs, theGraph) {}

  const char* name() const override { return "GeneralConstraint"; }
};

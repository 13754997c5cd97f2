/*
 * Builds the rows over vertices, logs each one as it is constructed, and answers what the LP
 * framework asks of a row: its entries, one variable's coefficient, and whether two rows are
 * equal. The hash key is computed once, in the constructor, and equal() tries it before it
 * compares vertices. Rows hold current vertex indices, and the log line gets the input file's
 * numbers.
 */
#include "core/Constraints.h"

#include <algorithm>

#include "core/Node.h"

namespace {

constexpr unsigned HASH_MODULUS = 9973;
constexpr unsigned CYCLE_HASH_OFFSET = 1;

std::vector<int> sorted(std::vector<int> nodes) {
  std::ranges::sort(nodes);
  return nodes;
}

}  // namespace

VertexConstraint::VertexConstraint(std::vector<int> theNodes, std::vector<int> theCoefficients,
                                   int rhs, const Graph& theGraph, unsigned hashOffset,
                                   bool dynamic)
    : ABA_CONSTRAINT(rhs, dynamic),
      nodes(std::move(theNodes)),
      coefficients(std::move(theCoefficients)),
      thisHashKey(calculateHashKey(hashOffset)) {
  // The vector parameters have been moved from, so this must read the members.
  theGraph.log().writeRow(nodes, coefficients, rhs, theGraph.inputNumbers());
}

bool VertexConstraint::isInConstraint(int node) const {
  return std::ranges::find(nodes, node) != nodes.end();
}

bool VertexConstraint::equal(const ABA_CONSTRAINT& cv) const {
  const auto& other = static_cast<const VertexConstraint&>(cv);
  if (other.thisHashKey != thisHashKey || other.getSize() != getSize()) return false;
  // Vertices are distinct, so with equal sizes it is enough to find this row's vertices in the
  // other.
  return nodes == other.nodes ||
         std::ranges::all_of(nodes, [&](int node) { return other.isInConstraint(node); });
}

double VertexConstraint::coeff(const ABA_VARIABLE& var) const {
  const auto entry = std::ranges::find(nodes, static_cast<const Node&>(var).nodeNumber());
  return entry == nodes.end() ? 0 : coefficientAt(entry - nodes.begin());
}

int VertexConstraint::genRow(ABA_ROW& row) const {
  row.realloc(row.nnz() + getSize());
  for (std::size_t i = 0; i < nodes.size(); ++i) row.insert(nodes[i], coefficientAt(i));
  row.sense(ABA_CSENSE::Less);
  row.rhs(rhs());
  return row.nnz();
}

// The key does not depend on the order of the vertices as long as the products fit in unsigned:
// with offset 1, {2, 4} gives 3 and then 15, {4, 2} gives 5 and then 15.
unsigned VertexConstraint::calculateHashKey(unsigned offset) const {
  unsigned key = 1;
  for (int node : nodes) key = (node + offset) * key % HASH_MODULUS;
  return key;
}

OddCycleConstraint::OddCycleConstraint(const std::vector<int>& oddCycle, const Graph& theGraph)
    : VertexConstraint(sorted(oddCycle), {}, static_cast<int>(oddCycle.size() - 1) / 2, theGraph,
                       CYCLE_HASH_OFFSET) {}

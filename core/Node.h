/*
 * Ties a column of the LP to its vertex, whose number is set once, at construction.
 */
#pragma once

#include "framework/Variable.h"

/// The column of one vertex.
class Node : public ABA_VARIABLE {
 public:
  Node(int nodesNumber, double objectiveCoefficient)
      : ABA_VARIABLE(objectiveCoefficient), numberOfNode(nodesNumber) {}

  int nodeNumber() const { return numberOfNode; }

 private:
  int numberOfNode;
};

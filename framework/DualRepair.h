#pragma once

// Duals that were optimal for the father, or before the last rows came, are seldom far from good
// ones. A few sweeps over the rows usually bring their bound close to the LP's optimum at a small
// part of the cost of a call to Clp, and for most sons that is enough to prune them.
//
// The sweeps are coordinate steps on the dual of the LP with a quadratic pull towards a point x,
// which moves on after each sweep (a proximal method). Nothing depends on their success: the result
// is judged by DualBound like any other multipliers.

#include <vector>

#include "framework/LpModel.h"

/// Tries to bring the bound of the multipliers `y` below `target`, and gives up once that is out of
/// reach. The model is a maximisation over less-or-equal rows, none empty, and columns in [0, 1].
/// `x` comes in as a guess at the optimum and goes out as a better one.
void repairDuals(const LpModel& model, double target, std::vector<double>& x,
                 std::vector<double>& y);

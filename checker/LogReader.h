// A log has three kinds of lines: blank ones, headers, which begin with "* ", and rows such as
//
//   2 x_1  -1 x_4  <  2
//
// in which "<" stands for "at most". The header "* Large Rank Inequality:" has no line end of its
// own, so a row may follow it on the same line.

#pragma once

#include "checker/Row.h"
#include "checker/TextReader.h"

namespace checker {

/// Reads the next row into `row`, with its terms as they are written. False at the end of the log.
///
/// Throws a `Rejection` for a line that cannot be read, a row without a line end, a vertex outside
/// the graph, and a number that does not fit an `int`.
bool readRow(TextReader& log, int numberOfVertices, Row& row);

}  // namespace checker

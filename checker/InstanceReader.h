#pragma once

#include "checker/Graph.h"
#include "checker/TextReader.h"

namespace checker {

/// Reads the header and the announced number of edges, and ignores whatever follows them. The
/// weight file is never opened: whether a row holds does not depend on it.
///
/// Throws a `Rejection` if the text is malformed.
Graph readInstance(TextReader& text);

}  // namespace checker

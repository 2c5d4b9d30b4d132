#pragma once

#include "bench/DataFile.h"

namespace liro::bench {

// The reference: reads a delimited, fixed-width or binary file once, in pieces of 1 MiB, into one array for
// each column, knowing its layout and size beforehand. Returns the seconds taken; throws on a wrong value.
double TimePlainLoop(const DataFile& file);

}  // namespace liro::bench

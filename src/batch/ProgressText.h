#pragma once
// The words a batch says about itself on standard error: the progress bar
// that a terminal shows while it runs, and the summary line at its end.

#include <cstddef>
#include <string>

#include "batch/BatchRun.h"

namespace velmora {

// One line of at most `width` characters: a bar, the runs done and their
// total, the time so far, an estimate of the time left, and the counts by
// status, as in
//   [####......] 412/1000 0:12 ~0:17 left  answered 400 timeout 10 memory 1 error 1
// The bar narrows, and at last the line is cut, to fit.
std::string ProgressLine(const TBatchProgress& progress, std::size_t width);

// "Batch: 1000 runs in 12.34 s; 990 answered, 6 timeout, 2 memory, 2 error"
std::string SummaryLine(const TBatchProgress& progress);

} // namespace velmora

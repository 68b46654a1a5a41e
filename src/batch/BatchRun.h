#pragma once
// Runs a batch: each job in a child process of its own, at most `Jobs` at
// once, each under the time-out and the memory bound. A child that crashes,
// hangs or passes a bound costs its own row and nothing else. The rows go
// to the sink in the jobs' order whatever order the children end in, each
// as soon as those before it are done.
//
// The memory bound counts each child's resident memory, the measure of its
// row's peak_mb. It holds twice: the child is told it (the solver
// interface's --memory), so that it stops by itself at the bound and says
// so; and the batch reads each child's resident memory every 10 ms and
// kills one that is past it, whatever it was doing (reading its file, say).
//
// Everything runs on the calling thread: one loop polls every child's
// output and end at once.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "batch/BatchJobs.h"
#include "batch/BatchRow.h"

namespace velmora {

struct TBatchLimits {
    double TimeoutSeconds = 60;
    std::size_t MemoryMb = 2048;
    std::size_t Jobs = 1;
};

struct TBatchProgress {
    std::size_t Done = 0;
    std::size_t Total = 0;
    std::array<std::size_t, kRowStatuses> ByStatus{}; // indexed by TRowStatus
    double Seconds = 0;                               // since the batch started
};

class TBatchSink {
public:
    virtual ~TBatchSink() = default;
    virtual void Row(const TBatchRow& row) = 0;
    // After each row, and a few times a second while runs go on.
    virtual void Progress(const TBatchProgress& progress) = 0;
};

// The words the program is started with for a job: the solver interface's
// -p TASK -f FILE [-a ARG], and the memory bound.
std::vector<std::string> SolverWords(const TBatchJob& job, std::size_t memoryMb);

// Runs the jobs with `program` (the solver interface's program: this one,
// in the command line's batch mode) and gives the progress at the end.
TBatchProgress RunBatch(const std::string& program, const TBatchPlan& jobs,
                        const TBatchLimits& limits, TBatchSink& sink);

} // namespace velmora

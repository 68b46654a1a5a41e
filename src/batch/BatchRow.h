#pragma once
// One row of a batch's table: a file and a task, how its run ended, its
// answer, its time and its peak memory, written as CSV with the columns
// file,task,argument,status,answer,seconds,peak_mb.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora {

enum class TRowStatus {
    Answered,
    Timeout, // killed at the time-out
    Memory,  // stopped or killed at the memory bound
    Error,   // with the message in the answer
};

inline constexpr std::size_t kRowStatuses = 4;

// "answered", "timeout", "memory", "error".
std::string_view StatusName(TRowStatus status);

struct TBatchRow {
    std::string File;
    std::string Task;
    std::string Argument; // a DC or DS task's query, else empty
    TRowStatus Status = TRowStatus::Error;
    std::string Answer;
    double Seconds = 0; // wall-clock time, from the start of the run to its end
    double PeakMb = 0;  // peak resident memory, from the run's resource usage
};

// The header line and a row's line, each ending in a line feed. A field
// that holds a comma, a quote or a line break is quoted, its quotes
// doubled.
std::string CsvHeader();
std::string CsvRow(const TBatchRow& row);

} // namespace velmora

#pragma once
// The runs of a batch: every instance with every task, in the order of the
// batch's rows (by file, then by task name). A DC or DS task asks about the
// argument given for every file, or else about the one named by the file
// beside the instance with ".arg" appended ("x.af.arg"), as the
// competition's benchmark sets ship them.

#include <optional>
#include <string>
#include <vector>

#include "solver/TaskNames.h"

namespace velmora {

struct TBatchJob {
    std::string File;
    TTask Task;
    std::string TaskName;
    std::string Argument; // the query argument of a DC or DS task
    // When not empty, the run cannot start, and its row is an error that
    // says why (a DC task without a query argument, say).
    std::string Refusal;
};

// `tasks` each once; `argument`, when given, is the query of every file.
std::vector<TBatchJob> PlanJobs(const std::vector<std::string>& instances,
                                const std::vector<TTask>& tasks,
                                const std::optional<std::string>& argument);

// The query argument named by the first line of `file` (its blanks and
// line end trimmed): none when there is no such file; the refusal when it
// cannot be read or names nothing.
struct TQueryArgument {
    std::optional<std::string> Argument;
    std::string Refusal;
};
TQueryArgument ReadQueryArgument(const std::string& file);

} // namespace velmora

#pragma once
// The runs of a batch: every instance with every task, in the order of the
// batch's rows (by file, then by task name). A DC or DS task asks about the
// argument given for every file, or else about the one named by the file
// beside the instance with ".arg" appended ("x.af.arg"), as the
// competition's benchmark sets ship them. A job is made when its run
// starts, so the batch holds its instances' names and no more: the memory
// it holds is counted by every run it starts until the run's program takes
// over.

#include <cstddef>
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

class TBatchPlan {
public:
    // `tasks` each once; `argument`, when given, is the query of every file.
    TBatchPlan(std::vector<std::string> instances, const std::vector<TTask>& tasks,
               std::optional<std::string> argument);

    std::size_t Size() const { return Instances.size() * Tasks.size(); }
    // The job at `index`, counting from 0 in the rows' order; it reads the
    // query argument's file when the task asks about one.
    TBatchJob Job(std::size_t index) const;

private:
    struct TNamedTask {
        std::string Name;
        TTask Task;
    };

    std::vector<std::string> Instances;
    std::vector<TNamedTask> Tasks; // by name
    std::optional<std::string> Argument;
};

// The query argument named by the first line of `file` (its blanks and
// line end trimmed): none when there is no such file; the refusal when it
// cannot be read or names nothing.
struct TQueryArgument {
    std::optional<std::string> Argument;
    std::string Refusal;
};
TQueryArgument ReadQueryArgument(const std::string& file);

} // namespace velmora

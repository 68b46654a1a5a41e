/*
 * Turns an index into a job, and finds the query argument for tasks that need one. The plan sorts
 * its tasks by name once, then works out the instance and task from the index at each call. An
 * argument given for the batch wins over the file beside the instance, which is not even looked at
 * then. Problems with that file become the job's refusal instead of an exception.
 */
#include "batch/BatchJobs.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/Trim.h"
#include "base/VisibleText.h"

namespace velmora {

namespace {

// An argument's name is a line; a longer file is no query.
constexpr std::size_t kMaxQueryBytes = std::size_t{64} << 10;

TBatchJob Job(const std::string& file, TTask task, const std::string& taskName,
              const std::optional<std::string>& argument) {
    TBatchJob job{file, task, taskName, {}, {}};
    if (!AsksAboutArgument(task.Problem))
        return job;
    if (argument) {
        job.Argument = *argument;
        return job;
    }
    const std::string queryFile = file + ".arg";
    TQueryArgument query = ReadQueryArgument(queryFile);
    if (query.Argument)
        job.Argument = std::move(*query.Argument);
    else if (!query.Refusal.empty())
        job.Refusal = std::move(query.Refusal);
    else
        job.Refusal = taskName.substr(0, 2) + " needs a query argument: there is no file " +
                      QuotedText(queryFile) + ", and no -a ARG";
    return job;
}

} // namespace

TBatchPlan::TBatchPlan(std::vector<std::string> instances, const std::vector<TTask>& tasks,
                       std::optional<std::string> argument)
    : Instances(std::move(instances)), Argument(std::move(argument)) {
    Tasks.reserve(tasks.size());
    for (TTask task : tasks)
        Tasks.push_back({TaskName(task), task});
    std::sort(Tasks.begin(), Tasks.end(),
              [](const TNamedTask& a, const TNamedTask& b) { return a.Name < b.Name; });
}

// `index` must be below Size(), which also rules out dividing by an empty task list. With 3 tasks,
// index 7 is instance 2 (7 / 3) with task 1 (7 % 3).
TBatchJob TBatchPlan::Job(std::size_t index) const {
    const TNamedTask& task = Tasks[index % Tasks.size()];
    return velmora::Job(Instances[index / Tasks.size()], task.Task, task.Name, Argument);
}

TQueryArgument ReadQueryArgument(const std::string& file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    // Both fields stay empty for a missing file, which lets the caller word its own refusal.
    if (status.type() == std::filesystem::file_type::not_found)
        return {};
    // Nor is a named pipe waited for.
    if (!std::filesystem::is_regular_file(status))
        return {std::nullopt, "cannot read " + QuotedText(file) + ": it is not a regular file"};
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return {std::nullopt, "cannot read " + QuotedText(file) + ": " + std::strerror(errno)};
    // One byte over the bound is asked for, so that a longer file shows itself without being read
    // whole.
    std::string text(kMaxQueryBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxQueryBytes)
        return {std::nullopt, QuotedText(file) + " is longer than a query argument's line"};
    // Without a line feed, find gives npos and substr takes the whole text; Trim also drops the
    // carriage return of a CRLF line.
    const std::string line(Trim(std::string_view(text).substr(0, text.find('\n'))));
    if (line.empty())
        return {std::nullopt, QuotedText(file) + " names no argument"};
    return {line, {}};
}

} // namespace velmora

// The parts of a batch that read what the file system and a child give it.
// The input is three lines and the rest: the names of the files to put in a
// fresh folder (words, "/" making subfolders), the text of each file's
// ".arg" beside it, and then the bytes a stand-in solver prints as its
// answer; the first byte chooses the task, the stride and how the answer is
// cut into reads. Checked: the instances are the created files with a
// theory file's name, each once and in order; the parts of a stride share
// none and miss none; a job asks about the .arg's first line or says why it
// cannot; the answer read in pieces is the answer read whole, and counts
// the witness lines as they are; a whole batch with the stand-in gives that
// answer in every row, in the jobs' order; a row written as CSV reads back
// as its fields; and the progress line keeps to its width.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "batch/BatchJobs.h"
#include "batch/BatchRow.h"
#include "batch/BatchRun.h"
#include "batch/Instances.h"
#include "batch/ProgressText.h"
#include "batch/SolverAnswer.h"
#include "solver/TaskNames.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace velmora;

constexpr std::size_t kMostFiles = 12;
constexpr std::size_t kLongestName = 60;

void Check(bool holds) {
    if (!holds)
        std::abort();
}

// The input's parts: three lines, then the answer.
struct TParts {
    std::uint8_t Choice = 0;
    std::string_view Names;
    std::string_view QueryText;
    std::string_view Answer;
};

std::string_view NextLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

TParts Split(std::string_view bytes) {
    TParts parts;
    parts.Choice = static_cast<std::uint8_t>(bytes[0]);
    bytes.remove_prefix(1);
    parts.Names = NextLine(bytes);
    parts.QueryText = NextLine(bytes);
    parts.Answer = bytes;
    return parts;
}

// The one scratch folder of this process, emptied for each input.
const fs::path& Scratch() {
    static const velmora::test::TempFolder scratch("velmora-batch-fuzz");
    return scratch.Path;
}

// A word as a relative path of plain parts, or empty when it has none.
fs::path RelativePath(std::string_view word) {
    fs::path path;
    while (!word.empty()) {
        const std::size_t slash = word.find('/');
        const std::string_view part = word.substr(0, slash);
        word = slash == std::string_view::npos ? std::string_view() : word.substr(slash + 1);
        if (part.empty() || part == "." || part == ".." || part.find('\0') != part.npos)
            continue;
        path /= std::string(part);
    }
    return path;
}

bool EndsLike(const std::string& name, std::string_view end) {
    if (name.size() <= end.size())
        return false;
    for (std::size_t i = 0; i < end.size(); ++i) {
        char c = name[name.size() - end.size() + i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != end[i])
            return false;
    }
    return true;
}

bool LooksLikeTheory(const std::string& name) {
    for (std::string_view end : {".af", ".i23", ".apx", ".tgf", ".txt"})
        if (EndsLike(name, end))
            return true;
    return false;
}

// Makes the named files; gives those that a batch must find.
std::set<std::string> MakeFiles(const fs::path& folder, std::string_view names) {
    std::set<std::string> expected;
    std::size_t made = 0;
    while (!names.empty() && made < kMostFiles) {
        const std::size_t blank = names.find(' ');
        const std::string_view word = names.substr(0, std::min(blank, kLongestName));
        names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
        const fs::path relative = RelativePath(word);
        if (relative.empty())
            continue;
        const fs::path path = folder / relative;
        std::error_code error;
        fs::create_directories(path.parent_path(), error);
        if (error || fs::exists(path, error))
            continue; // a file where a folder is asked for, or made before
        std::ofstream(path) << "p af 1\n";
        ++made;
        if (LooksLikeTheory(path.filename().string()))
            expected.insert(path.lexically_normal().string());
    }
    return expected;
}

void CheckInstances(const std::vector<std::string>& found, const std::set<std::string>& expected) {
    Check(std::set<std::string>(found.begin(), found.end()) == expected);
    Check(found.size() == expected.size());
    for (const std::string& file : found)
        Check(IsTheoryFileName(fs::path(file).filename().string()));
}

void CheckParts(const std::vector<std::string>& instances, std::size_t n) {
    std::multiset<std::string> taken;
    for (std::size_t k = 1; k <= n; ++k) {
        const auto part = PartOfText(std::to_string(k) + "/" + std::to_string(n));
        Check(part && part->K == k && part->N == n);
        for (const std::string& file : PartOf(instances, *part))
            taken.insert(file);
    }
    Check(taken == std::multiset<std::string>(instances.begin(), instances.end()));
    Check(!PartOfText(std::to_string(n + 1) + "/" + std::to_string(n)));
}

// Without the blanks and control characters at its ends.
std::string Trimmed(std::string_view line) {
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!line.empty() && blank(line.back()))
        line.remove_suffix(1);
    while (!line.empty() && blank(line.front()))
        line.remove_prefix(1);
    return std::string(line);
}

void CheckJobs(const TBatchPlan& plan, std::size_t instances, TTask task, std::string_view query) {
    Check(plan.Size() == instances);
    for (std::size_t i = 0; i < plan.Size(); ++i) {
        const TBatchJob job = plan.Job(i);
        Check(job.TaskName == TaskName(task));
        if (!AsksAboutArgument(task.Problem)) {
            Check(job.Argument.empty() && job.Refusal.empty());
            continue;
        }
        // Either the query's first line, trimmed, or why there is none.
        Check(job.Argument.empty() != job.Refusal.empty());
        if (!job.Argument.empty())
            Check(job.Argument == Trimmed(query));
    }
}

struct TRead {
    std::optional<std::string> Answer;
    std::string Error;
    std::size_t Witnesses = 0;
};

TRead ReadAnswer(TProblem problem, std::string_view output, std::size_t piece) {
    TSolverAnswer answer(problem);
    for (std::size_t at = 0; at < output.size(); at += piece)
        answer.Read(output.substr(at, piece));
    TRead read;
    read.Answer = answer.Answer(read.Error);
    read.Witnesses = answer.Extensions();
    return read;
}

std::size_t WitnessLines(std::string_view output) {
    std::size_t count = 0;
    for (std::size_t at = 0; at < output.size();) {
        if (output[at] == 'w')
            ++count;
        const std::size_t end = output.find('\n', at);
        at = end == std::string_view::npos ? output.size() : end + 1;
    }
    return count;
}

TRead CheckAnswer(TProblem problem, std::string_view output, std::size_t piece) {
    const TRead whole = ReadAnswer(problem, output, output.size() + 1);
    const TRead pieces = ReadAnswer(problem, output, piece);
    Check(whole.Answer == pieces.Answer && whole.Error == pieces.Error);
    Check(whole.Witnesses == pieces.Witnesses && whole.Witnesses == WitnessLines(output));
    Check(whole.Answer.has_value() == whole.Error.empty());
    return whole;
}

// A CSV line's fields, read as a spreadsheet would.
std::vector<std::string> CsvFields(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    Check(!quoted);
    return fields;
}

void CheckCsv(const TBatchRow& row) {
    std::string line = CsvRow(row);
    Check(line.ends_with('\n'));
    line.pop_back();
    const std::vector<std::string> fields = CsvFields(line);
    Check(fields.size() == 7);
    Check(fields[0] == row.File && fields[1] == row.Task && fields[2] == row.Argument);
    Check(fields[3] == StatusName(row.Status) && fields[4] == row.Answer);
}

class TRows : public TBatchSink {
public:
    void Row(const TBatchRow& row) override { Rows.push_back(row); }
    void Progress(const TBatchProgress& progress) override {
        Check(progress.Done <= progress.Total);
        Check(ProgressLine(progress, Width).size() <= Width);
    }

    std::size_t Width = 80;
    std::vector<TBatchRow> Rows;
};

// A batch of the first instances with a stand-in that prints `output`.
void CheckRun(const TBatchPlan& plan, const TRead& read, std::string_view output,
              std::size_t width) {
    const fs::path printed = Scratch() / "answer.out";
    std::ofstream(printed, std::ios::binary) << output;
    const fs::path solver = Scratch() / "solver";
    std::ofstream(solver) << "#!/bin/sh\nexec cat '" << printed.string() << "'\n";
    fs::permissions(solver, fs::perms::owner_all);
    TRows sink;
    sink.Width = width;
    // The bound is far above the stand-in's needs: a child is measured from
    // its fork, when it still holds the pages of this process, which the
    // sanitizers make some 280 MB.
    const TBatchProgress end = RunBatch(solver.string(), plan, {10, 4096, 2}, sink);
    if (end.Done != plan.Size() || sink.Rows.size() != plan.Size())
        std::fprintf(stderr, "%zu runs done, %zu rows, %zu jobs\n", end.Done, sink.Rows.size(),
                     plan.Size());
    Check(end.Done == plan.Size() && sink.Rows.size() == plan.Size());
    for (std::size_t i = 0; i < sink.Rows.size(); ++i) {
        const TBatchRow& row = sink.Rows[i];
        const TBatchJob job = plan.Job(i);
        bool holds = row.File == job.File && row.Task == job.TaskName;
        if (!job.Refusal.empty())
            holds = holds && row.Status == TRowStatus::Error && row.Answer == job.Refusal;
        else if (read.Answer)
            holds = holds && row.Status == TRowStatus::Answered && row.Answer == *read.Answer;
        else
            holds = holds && row.Status == TRowStatus::Error;
        if (!holds) // the row says how the stand-in's run ended
            std::fprintf(stderr, "row %zu: %s", i, CsvRow(row).c_str());
        Check(holds);
        CheckCsv(row);
    }
    Check(SummaryLine(end).find(std::to_string(plan.Size()) + " run") != std::string::npos);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const TParts parts = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<TTask> tasks = AllTasks();
    const TTask task = tasks[parts.Choice % tasks.size()];
    const std::size_t stride = 1 + parts.Choice / 64;

    const fs::path folder = Scratch() / "set";
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::set<std::string> expected = MakeFiles(folder, parts.Names);
    const std::vector<std::string> instances = FindInstances({folder.string()});
    CheckInstances(instances, expected);
    CheckParts(instances, stride);

    for (const std::string& file : instances)
        std::ofstream(file + ".arg", std::ios::binary) << parts.QueryText << '\n';
    const std::vector<std::string> first(
        instances.begin(), instances.begin() + std::min<std::size_t>(2, instances.size()));
    const TBatchPlan plan(first, {task}, std::nullopt);
    CheckJobs(plan, first.size(), task, parts.QueryText);

    const TRead read = CheckAnswer(task.Problem, parts.Answer, 1 + parts.Choice % 7);
    CheckRun(plan, read, parts.Answer, 20 + parts.Choice % 100);
    return 0;
}

/*
 * Runs the command line's batch mode from its words to its exit code. RunBatchMode reads the words
 * into a request, finds the instances and the program to start, and plans the jobs; RunJobs then
 * gives RunBatch a TBatchOutput, which writes the table's rows and draws the progress. Wrong usage
 * travels as UsageError and an unreadable path as TInstanceError, both caught in RunBatchMode,
 * while a failed table stream is caught in RunJobs.
 */
#include "cli/BatchMode.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sched.h>
#include <sys/ioctl.h>
#include <system_error>
#include <unistd.h>

#include "base/VisibleText.h"
#include "batch/BatchJobs.h"
#include "batch/BatchRun.h"
#include "batch/Instances.h"
#include "batch/ProgressText.h"
#include "cli/CommandLine.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "solver/TaskNames.h"

namespace velmora {

namespace {

// A time-out of more than eleven days is surely a slip.
constexpr double kMaxTimeoutSeconds = 1e6;
// Each run holds three descriptors in the batch.
constexpr std::size_t kMaxJobs = 256;
// A terminal's bar is drawn again at most this often.
constexpr auto kDrawEvery = std::chrono::milliseconds(100);

// Without Csv the table goes to the command line's output stream. The default part, 1 of 1, takes
// every instance.
struct TBatchRequest {
    std::vector<TTask> Tasks;
    std::vector<std::string> Paths;
    std::optional<std::string> Argument;
    std::optional<std::string> Csv;
    TPart Part;
    TBatchLimits Limits;
};

std::vector<TTask> TaskList(const std::string& names) {
    std::vector<TTask> tasks;
    std::vector<std::string> seen;
    // `<=` lets an empty name, as after a trailing comma, be looked up rather than passed over.
    // For "A,B" `start` is 0, then 2, then 4, which is past the size 3 and ends the loop.
    for (std::size_t start = 0; start <= names.size();) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        const std::string name = names.substr(start, comma - start);
        const std::optional<TTask> task = TaskOfName(name);
        if (!task)
            throw UsageError("unknown task " + QuotedText(name) +
                             " (\"velmora --problems\" lists the tasks)");
        if (std::find(seen.begin(), seen.end(), name) != seen.end())
            throw UsageError("the task " + QuotedText(name) + " is given twice");
        seen.push_back(name);
        tasks.push_back(*task);
        start = comma + 1;
    }
    return tasks;
}

double TimeoutArgument(const std::string& text) {
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // from_chars also reads "inf" and "nan"; a nan would pass both comparisons, as each is false
    // for it, so isfinite is needed.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(seconds) || seconds <= 0 || seconds > kMaxTimeoutSeconds)
        throw UsageError("the time-out " + QuotedText(text) +
                         " is not a number of seconds above 0 and up to 1000000");
    return seconds;
}

// The whole text must be the number: "4x" is refused although from_chars reads the 4.
std::size_t JobsArgument(const std::string& text) {
    std::size_t jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || jobs < 1 ||
        jobs > kMaxJobs)
        throw UsageError("--jobs " + QuotedText(text) + " is not a whole number from 1 to " +
                         std::to_string(kMaxJobs));
    return jobs;
}

// As many runs at once as this process may use cores: under a scheduler
// that gives it some of the machine's, those.
std::size_t CoresToUse() {
    cpu_set_t cores;
    // The call fails when the system's set of cores is larger than cpu_set_t can hold; the batch
    // then runs one job at a time. The clamp keeps the default within the range that --jobs
    // accepts.
    if (sched_getaffinity(0, sizeof cores, &cores) == 0)
        return std::clamp<std::size_t>(static_cast<std::size_t>(CPU_COUNT(&cores)), 1, kMaxJobs);
    return 1;
}

// `i` is passed on by reference, so the caller's loop goes on from wherever Value leaves it. The
// last branch takes whatever is left as --part, so a new option in IsBatchOption needs a branch of
// its own here.
void ReadOption(const std::string& option, TModeWords& words, std::size_t& i,
                TBatchRequest& request) {
    words.Once(option);
    const std::string& value = words.Value(i);
    if (option == "-p") {
        request.Tasks = TaskList(value);
    } else if (option == "--timeout") {
        request.Limits.TimeoutSeconds = TimeoutArgument(value);
    } else if (option == "--jobs") {
        request.Limits.Jobs = JobsArgument(value);
    } else if (option == "--memory") {
        request.Limits.MemoryMb = MemoryArgument(value);
    } else if (option == "--csv") {
        request.Csv = value;
    } else if (option == "-a") {
        request.Argument = value;
    } else { // --part
        const std::optional<TPart> part = PartOfText(value);
        if (!part)
            throw UsageError("--part " + QuotedText(value) + " is not K/N with 1 <= K <= N");
        request.Part = *part;
    }
}

bool IsBatchOption(const std::string& word) {
    for (const char* option : {"-p", "--timeout", "--jobs", "--memory", "--csv", "--part", "-a"})
        if (word == option)
            return true;
    return false;
}

// Called once all words are read, since options and paths may come in any order.
void CheckRequest(const TBatchRequest& request) {
    if (request.Tasks.empty())
        throw UsageError("--batch needs -p TASK[,TASK...]");
    if (request.Paths.empty())
        throw UsageError("--batch needs a file or folder of theories");
    // One task that asks about an argument is enough for -a to be accepted, even when others in
    // the list do not.
    const bool asks = std::any_of(request.Tasks.begin(), request.Tasks.end(),
                                  [](TTask task) { return AsksAboutArgument(task.Problem); });
    if (request.Argument && !asks)
        throw UsageError("-a goes with DC and DS tasks only");
}

TBatchRequest ReadBatchRequest(const std::vector<std::string>& args) {
    TBatchRequest request;
    // Set before the words are read, so that --jobs replaces it.
    request.Limits.Jobs = CoresToUse();
    TModeWords words(args);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // After "--" every word is a path, so "-- -x.af" names the file "-x.af". Before it, a lone
        // "-" counts as an option and is refused as unknown.
        if (optionsEnded || !word.starts_with("-"))
            request.Paths.push_back(word);
        else if (word == "--")
            optionsEnded = true;
        else if (word == "--batch")
            words.Once(word);
        else if (IsBatchOption(word))
            ReadOption(word, words, i, request);
        else
            throw UsageError("unknown option " + QuotedText(word) + " for --batch");
    }
    CheckRequest(request);
    return request;
}

// The table's rows on their stream as they come; the progress on a
// terminal.
class TBatchOutput : public TBatchSink {
public:
    TBatchOutput(std::ostream& table, std::ostream& err, bool terminal)
        : Table(table), Err(err), Terminal(terminal) {}

    void Row(const TBatchRow& row) override {
        // The stream may buffer, so a failed write can show at a later row, or only at the flush
        // in RunJobs.
        Table << CsvRow(row);
        if (!Table)
            throw TTableFailed();
    }

    void Progress(const TBatchProgress& progress) override {
        const auto now = std::chrono::steady_clock::now();
        // The interval does not hold back the last state: once Done reaches Total the bar is
        // drawn, however recent the one before.
        if (!Terminal || (now - Drawn < kDrawEvery && progress.Done < progress.Total))
            return;
        Drawn = now;
        // The line stops one column short, so the cursor does not wrap to a new row, from which
        // "\r" could not return to the bar. The escape sequence clears what a longer line before
        // left behind.
        Err << '\r' << ProgressLine(progress, TerminalWidth() - 1) << "\x1b[K" << std::flush;
    }

    // Wipes the bar first, so that the summary takes its place; without a terminal the summary is
    // all that is written.
    void End(const TBatchProgress& progress) {
        if (Terminal)
            Err << "\r\x1b[K";
        Err << SummaryLine(progress) << '\n';
    }

    // The table's stream failed: the batch ends.
    struct TTableFailed {};

private:
    static std::size_t TerminalWidth() {
        winsize size{};
        // A width under 20, which includes the 0 that some terminals report, is not used; this
        // also keeps the caller's `- 1` from wrapping.
        if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col >= 20)
            return size.ws_col;
        return 80;
    }

    std::ostream& Table;
    std::ostream& Err;
    const bool Terminal;
    std::chrono::steady_clock::time_point Drawn{};
};

// The program each run starts: "velmora" beside this one, which answers a
// solver task on an ICCMA'23, APX or TGF file without loading the rest of
// the command line, or else this program, whose solver interface answers
// the same.
std::optional<std::string> SolverProgram(std::ostream& err) {
    std::error_code error;
    // The link holds the path of the running executable, whatever name or folder it was started
    // from.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        err << "velmora: cannot find this program to run the batch with: " << error.message()
            << '\n';
        return std::nullopt;
    }
    const std::filesystem::path solver = self.parent_path() / "velmora";
    // access alone would also accept a folder, whose execute bit means that it may be entered.
    if (access(solver.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(solver, error))
        return solver.string();
    return self.string();
}

// A failed write of the header is not checked at once: the stream stays failed, so the first row
// or the check after the flush finds it.
int RunJobs(const TBatchRequest& request, const TBatchPlan& jobs, const std::string& program,
            std::ostream& table, const TCommandLine& line) {
    std::ostream& err = line.Err;
    TBatchOutput output(table, err, line.ErrIsTerminal);
    table << CsvHeader();
    try {
        // The summary is written only when RunBatch returns; a failed table skips it and leaves
        // just the error message.
        output.End(RunBatch(program, jobs, request.Limits, output));
    } catch (const TBatchOutput::TTableFailed&) {
        err << "velmora: cannot write the table\n";
        return kExitInputError;
    }
    // Rows still in the buffer reach their file here, so a disk that fills up at the very end is
    // reported too and not taken for success.
    table.flush();
    if (!table) {
        err << "velmora: cannot write the table\n";
        return kExitInputError;
    }
    return kExitOk;
}

} // namespace

bool WantsBatch(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--batch") != options.end();
}

// Looks only at the words before "--", so a file called "--batch" can be named after it without
// choosing this mode.
bool AsksForBatch(const std::vector<std::string>& args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    return WantsBatch({args.data(), static_cast<std::size_t>(end - args.begin())});
}

// The steps that can refuse the request come before any job starts, so a mistyped option or path
// costs no runs.
int RunBatchMode(const TCommandLine& line) {
    TBatchRequest request;
    try {
        request = ReadBatchRequest(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    std::vector<std::string> instances;
    try {
        instances = PartOf(FindInstances(request.Paths), request.Part);
    } catch (const TInstanceError& error) {
        line.Err << "velmora: " << error.what() << '\n';
        return kExitInputError;
    }
    const std::optional<std::string> program = SolverProgram(line.Err);
    if (!program)
        return kExitInputError;
    const TBatchPlan jobs(std::move(instances), request.Tasks, request.Argument);
    if (!request.Csv)
        return RunJobs(request, jobs, *program, line.Out, line);
    // Opened last because trunc empties the file: a usage error, an unreadable path or a missing
    // program leaves an earlier table as it was.
    std::ofstream csv(*request.Csv, std::ios::binary | std::ios::trunc);
    if (!csv) {
        line.Err << "velmora: cannot write " << QuotedText(*request.Csv) << ": "
                 << std::strerror(errno) << '\n';
        return kExitInputError;
    }
    return RunJobs(request, jobs, *program, csv, line);
}

// A const at namespace scope is private to its source file by default; `extern` lets other files
// refer to it.
extern const TMode kBatchMode{WantsBatch, RunBatchMode};

} // namespace velmora

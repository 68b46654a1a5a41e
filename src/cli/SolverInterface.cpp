// The argumentation competition's solver interface, so that benchmark
// harnesses can call the program unchanged:
//   velmora -p TASK -f FILE [-a ARG] [-fo FORMAT] [--memory MB]
//   velmora --problems
// TASK is a problem and a semantics, as in DC-CO, DS-PR, SE-ST, EE-PR or
// CE-ST. The file is in the ICCMA'23 format unless its extension (or -fo)
// names another. Answers follow the competition's 2023 rules: "YES" or "NO"
// for acceptance, with a witness line "w 1 2 5" after a credulous YES and a
// sceptical NO; one "w ..." line per extension for EE, the number for CE,
// and "w ..." or "NO" for SE.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "base/VisibleText.h"
#include "cli/InputFile.h"
#include "cli/ModeWords.h"
#include "cli/SolverInterface.h"
#include "cli/Usage.h"
#include "formats/TheoryFormat.h"
#include "model/Framework.h"
#include "run/MemoryGuard.h"
#include "solver/ArgGraph.h"
#include "solver/TaskNames.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

// How long listed extensions wait at most before they are written.
constexpr std::chrono::milliseconds kSendEvery{100};

struct TRequest {
    TProblem Problem = TProblem::Some;
    TSemantics Semantics = TSemantics::Grounded;
    std::string File;
    std::optional<std::string> Argument;
    std::optional<TFormat> Format;
    std::optional<std::size_t> MemoryBudget; // in bytes; none: the command line's
};

std::string ProblemList() {
    std::string list = "[";
    for (TTask task : AllTasks()) {
        if (list.size() > 1)
            list += ',';
        list += TaskName(task);
    }
    return list + "]\n";
}

// Throws UsageError for a task that is not PROBLEM-SEMANTICS.
void ReadTask(const std::string& name, TRequest& request) {
    const std::optional<TTask> task = TaskOfName(name);
    if (!task)
        throw UsageError("unknown task " + QuotedText(name) +
                         " (\"velmora --problems\" lists the tasks)");
    request.Problem = task->Problem;
    request.Semantics = task->Semantics;
}

TRequest ReadRequest(const std::vector<std::string>& args) {
    TRequest request;
    TModeWords words(args);
    bool taskGiven = false;
    bool fileGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "-p") {
            words.Once(option);
            ReadTask(words.Value(i), request);
            taskGiven = true;
        } else if (option == "-f") {
            words.Once(option);
            request.File = words.Value(i);
            fileGiven = true;
        } else if (option == "-a") {
            words.Once(option);
            request.Argument = words.Value(i);
        } else if (option == "--memory") {
            words.Once(option);
            request.MemoryBudget = MemoryArgument(words.Value(i)) << 20;
        } else if (option == "-fo") {
            words.Once(option);
            const std::string& name = words.Value(i);
            request.Format = FormatOfName(name);
            if (!request.Format)
                throw UsageError("unknown format " + QuotedText(name) +
                                 " (choose iccma, apx, tgf or notation)");
        } else {
            throw UsageError("unknown option " + QuotedText(option) + " for -p");
        }
    }
    if (!taskGiven)
        throw UsageError("-f goes with -p TASK");
    if (!fileGiven)
        throw UsageError("-p needs -f FILE");
    const bool acceptance =
        request.Problem == TProblem::Credulous || request.Problem == TProblem::Sceptical;
    if (acceptance && !request.Argument)
        throw UsageError("DC and DS tasks need -a ARGUMENT");
    if (!acceptance && request.Argument)
        throw UsageError("-a goes with DC and DS tasks only");
    return request;
}

// ICCMA'23 unless the extension names another format; notation files are
// taken by ".txt".
TFormat FormatOfSolverFile(const std::string& path) {
    const TFormat byName = FormatOfPath(path);
    if (byName != TFormat::Notation)
        return byName;
    const std::string extension = std::filesystem::path(path).extension().string();
    return extension == ".txt" || extension == ".TXT" ? TFormat::Notation : TFormat::Iccma;
}

// One query over the grounded, complete or stable formula of a framework
// smaller than this (arguments and attacks), whose solver takes a few
// megabytes, cannot grow far past what its input took, and starts no
// watcher thread: starting and ending one costs a small task more than its
// answer. Enumerations, counts and the searches over maximal extensions add
// clauses as they go and are watched at any size.
constexpr std::size_t kUnwatchedSize = 100'000;

TWatch WatchFor(const TRequest& request, const TFramework& framework) {
    const bool oneQuery =
        request.Problem != TProblem::Enumerate && request.Problem != TProblem::Count &&
        (request.Semantics == TSemantics::Grounded || request.Semantics == TSemantics::Complete ||
         request.Semantics == TSemantics::Stable);
    std::size_t size = framework.Names.size();
    for (const auto& attackers : framework.Attackers)
        size += attackers.size();
    return oneQuery && size < kUnwatchedSize ? TWatch::None : TWatch::Thread;
}

TFormat FormatOfRequest(const TRequest& request) {
    return request.Format ? *request.Format : FormatOfSolverFile(request.File);
}

void AppendWitness(std::string& text, const TFramework& framework, const TExtension& extension) {
    text += 'w';
    for (std::uint32_t arg : extension) {
        text += ' ';
        text += framework.Names[arg];
    }
    text += '\n';
}

// The answer to a task, written once it is complete (an enumeration writes
// its lines as they come), and how the solver's work ended.
struct TAnswer {
    std::string Text;
    TEnd End = TEnd::Complete;
};

// Long lists go out as they come: the first line at once, then each megabyte
// and whatever came in the last tenth of a second, so memory does not grow
// with the list. Once the output cannot be written, the list ends.
TAnswer Enumerate(const TArgGraph& graph, const TFramework& framework, TSemantics semantics,
                  const TRunControl& control, std::ostream& out) {
    TAnswer answer;
    auto sent = std::chrono::steady_clock::now() - kSendEvery;
    answer.End = EnumerateExtensions(graph, semantics, control, [&](const TExtension& extension) {
        AppendWitness(answer.Text, framework, extension);
        const auto now = std::chrono::steady_clock::now();
        if (answer.Text.size() >= (1U << 20) || now - sent >= kSendEvery) {
            out << answer.Text << std::flush;
            answer.Text.clear();
            sent = now;
        }
        return static_cast<bool>(out);
    });
    return answer;
}

TAnswer Solve(const TRequest& request, const TFramework& framework, std::uint32_t arg,
              const TRunControl& control, std::ostream& out) {
    const TArgGraph graph(framework);
    TAnswer answer;
    switch (request.Problem) {
    case TProblem::Enumerate:
        return Enumerate(graph, framework, request.Semantics, control, out);
    case TProblem::Count: {
        const TCount count = CountExtensions(graph, request.Semantics, control);
        return {count.Count.Decimal() + '\n', count.End};
    }
    case TProblem::Some: {
        const TSomeExtension some = SomeExtension(graph, request.Semantics, control);
        answer.End = some.End;
        if (some.Extension)
            AppendWitness(answer.Text, framework, *some.Extension);
        else
            answer.Text = "NO\n";
        return answer;
    }
    case TProblem::Credulous:
    case TProblem::Sceptical: {
        const TDecision decision = request.Problem == TProblem::Credulous
                                       ? Credulous(graph, request.Semantics, arg, control)
                                       : Sceptical(graph, request.Semantics, arg, control);
        answer = {decision.Accepted ? "YES\n" : "NO\n", decision.End};
        if (decision.Witness)
            AppendWitness(answer.Text, framework, *decision.Witness);
        return answer;
    }
    }
    return answer;
}

// The framework of the request's file and the position of its argument; none
// after telling `err` why.
// The file is read under `control`, whose memory guard counts the reading
// (TReadStopped when it stops it).
std::optional<TFramework> ReadSolverInput(const TRequest& request, TFrameworkReader read,
                                          std::uint32_t& arg, std::ostream& err,
                                          const TRunControl& control) {
    std::string reason;
    std::optional<std::string> text = ReadInputFile(request.File, reason, TPipes::Refuse);
    if (!text) {
        err << "velmora: cannot read \"" << request.File << "\": " << reason << '\n';
        return std::nullopt;
    }
    const TFormat format = FormatOfRequest(request);
    TFramework framework;
    try {
        framework = read(*text, format, control);
        text.reset(); // the framework holds it now
    } catch (const TFormatError& error) {
        err << "velmora: cannot read \"" << request.File << "\" as " << FormatTitle(format) << ": "
            << error.what() << '\n';
        return std::nullopt;
    }
    if (request.Argument) {
        const auto found =
            std::find(framework.Names.begin(), framework.Names.end(), *request.Argument);
        if (found == framework.Names.end()) {
            err << "velmora: \"" << request.File << "\" has no argument "
                << QuotedName(*request.Argument) << '\n';
            return std::nullopt;
        }
        arg = static_cast<std::uint32_t>(found - framework.Names.begin());
    }
    return framework;
}

} // namespace

bool WantsSolverInterface(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "-p") != options.end() ||
           std::find(options.begin(), options.end(), "--problems") != options.end();
}

int RunSolverInterface(const TCommandLine& line, TFrameworkReader read) {
    const std::vector<std::string>& args = line.Args;
    if (args.size() == 1 && args[0] == "--problems") {
        line.Out << ProblemList() << std::flush;
        return line.Out ? kExitOk : kExitInputError;
    }
    TRequest request;
    try {
        if (args.size() > 1 && std::find(args.begin(), args.end(), "--problems") != args.end())
            throw UsageError("--problems takes no other option");
        request = ReadRequest(args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    // The bound counts the reading of the file too: a guard comes first.
    const std::size_t budget = request.MemoryBudget.value_or(line.MemoryBudget);
    const TRunControl outer;
    std::uint32_t arg = 0;
    std::size_t spent = 0;
    std::optional<TFramework> framework;
    try {
        // The attack files' readers ask the guard for room as they go, which
        // needs no watcher; the notation's theory grows to many times its
        // text, and is watched.
        const bool notation = FormatOfRequest(request) == TFormat::Notation;
        const TMemoryGuard reading(budget, outer, 0, notation ? TWatch::Thread : TWatch::None);
        framework = ReadSolverInput(request, read, arg, line.Err, reading.Control());
        spent = reading.Used();
    } catch (const TReadStopped&) {
        return StoppedWhileReading(line.Err, budget, "no answer was found");
    }
    if (!framework)
        return kExitInputError;
    TMemoryGuard guard(budget, outer, spent, WatchFor(request, *framework));
    const TAnswer answer = Solve(request, *framework, arg, guard.Control(), line.Out);
    if (answer.End == TEnd::Stopped) {
        // The extensions an enumeration found are extensions; the rest have
        // no answer yet.
        const bool enumerate = request.Problem == TProblem::Enumerate;
        if (enumerate)
            line.Out << answer.Text << std::flush;
        line.Err << "velmora: stopped at the memory bound of " << (budget >> 20) << " MB "
                 << (enumerate ? "before the list was complete" : "before an answer was found")
                 << '\n';
        return kExitResultsCut;
    }
    line.Out << answer.Text;
    return Written(line.Out, line.Err, "answer") ? kExitOk : kExitInputError;
}

bool IsAttackFileTask(const std::vector<std::string>& args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    const std::span<const std::string> options(args.data(),
                                               static_cast<std::size_t>(end - args.begin()));
    // The modes that the dispatcher asks before the solver interface: help
    // takes one word, which is not -p, and a batch has its own option.
    if (!WantsSolverInterface(options) ||
        std::find(options.begin(), options.end(), "--batch") != options.end())
        return false;
    if (args.size() == 1)
        return true; // --problems
    try {
        return FormatOfRequest(ReadRequest(args)) != TFormat::Notation;
    } catch (const UsageError&) {
        return false; // the whole command line says what is wrong
    }
}

} // namespace velmora

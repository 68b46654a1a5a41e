#include "cli/SolverInterface.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/InputFile.h"
#include "cli/ReportMode.h"
#include "model/Framework.h"
#include "formats/TheoryFile.h"
#include "formats/TheoryFormat.h"
#include "run/AnalysisRun.h"
#include "run/MemoryGuard.h"
#include "solver/ArgGraph.h"
#include "solver/Tasks.h"

namespace velmora {

namespace {

// How long listed extensions wait at most before they are written.
constexpr std::chrono::milliseconds kSendEvery{100};

enum class TProblem { Enumerate, Count, Some, Credulous, Sceptical };

struct TNamedProblem {
    std::string_view Name;
    TProblem Problem;
};

constexpr TNamedProblem kProblems[] = {
    {"DC", TProblem::Credulous}, {"DS", TProblem::Sceptical}, {"SE", TProblem::Some},
    {"EE", TProblem::Enumerate}, {"CE", TProblem::Count},
};

struct TNamedSemantics {
    std::string_view Name;
    TSemantics Semantics;
};

constexpr TNamedSemantics kSemantics[] = {
    {"CO", TSemantics::Complete},    {"PR", TSemantics::Preferred}, {"ST", TSemantics::Stable},
    {"SST", TSemantics::SemiStable}, {"STG", TSemantics::Stage},    {"ID", TSemantics::Ideal},
    {"GR", TSemantics::Grounded},
};

struct TRequest {
    TProblem Problem = TProblem::Some;
    TSemantics Semantics = TSemantics::Grounded;
    std::string File;
    std::optional<std::string> Argument;
    std::optional<TFormat> Format;
};

std::string ProblemList() {
    std::string list = "[";
    for (const TNamedProblem& problem : kProblems)
        for (const TNamedSemantics& semantics : kSemantics) {
            if (list.size() > 1)
                list += ',';
            list += problem.Name;
            list += '-';
            list += semantics.Name;
        }
    return list + "]\n";
}

// Throws UsageError for a task that is not PROBLEM-SEMANTICS.
void ReadTask(const std::string& task, TRequest& request) {
    const std::size_t dash = task.find('-');
    const std::string_view problem = std::string_view(task).substr(0, dash);
    const std::string_view semantics =
        dash == std::string::npos ? std::string_view() : std::string_view(task).substr(dash + 1);
    bool problemKnown = false;
    for (const TNamedProblem& named : kProblems)
        if (named.Name == problem) {
            request.Problem = named.Problem;
            problemKnown = true;
        }
    bool semanticsKnown = false;
    for (const TNamedSemantics& named : kSemantics)
        if (named.Name == semantics) {
            request.Semantics = named.Semantics;
            semanticsKnown = true;
        }
    if (!problemKnown || !semanticsKnown)
        throw UsageError("unknown task \"" + task + "\" (\"velmora --problems\" lists the tasks)");
}

TRequest ReadRequest(const std::vector<std::string>& args) {
    TRequest request;
    bool taskGiven = false;
    bool fileGiven = false;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size())
            throw UsageError("option " + args[i] + " needs a value");
        return args[++i];
    };
    auto once = [](bool& given, const std::string& option) {
        if (given)
            throw UsageError("option " + option + " is given twice");
        given = true;
    };
    bool argumentGiven = false;
    bool formatGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "-p") {
            once(taskGiven, option);
            ReadTask(value(i), request);
        } else if (option == "-f") {
            once(fileGiven, option);
            request.File = value(i);
        } else if (option == "-a") {
            once(argumentGiven, option);
            request.Argument = value(i);
        } else if (option == "-fo") {
            once(formatGiven, option);
            const std::string& name = value(i);
            request.Format = FormatOfName(name);
            if (!request.Format)
                throw UsageError("unknown format \"" + name +
                                 "\" (choose iccma, apx, tgf or notation)");
        } else {
            throw UsageError("unknown option \"" + option + "\" for -p");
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

void AppendWitness(std::string& text, const TFramework& framework, const TExtension& extension) {
    text += 'w';
    for (std::uint32_t arg : extension) {
        text += ' ';
        text += framework.Names[arg];
    }
    text += '\n';
}

} // namespace

bool WantsSolverInterface(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false; // what follows are file names
        if (arg == "-p" || arg == "--problems")
            return true;
    }
    return false;
}

int RunSolverInterface(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "--problems") {
        out << ProblemList() << std::flush;
        return out ? kExitOk : kExitInputError;
    }
    TRequest request;
    try {
        if (args.size() > 1 && std::find(args.begin(), args.end(), "--problems") != args.end())
            throw UsageError("--problems takes no other option");
        request = ReadRequest(args);
    } catch (const UsageError& error) {
        return UsageFailed(error, err);
    }

    std::string reason;
    const std::optional<std::string> text = ReadInputFile(request.File, reason, TPipes::Refuse);
    if (!text) {
        err << "velmora: cannot read \"" << request.File << "\": " << reason << '\n';
        return kExitInputError;
    }
    const TFormat format = request.Format ? *request.Format : FormatOfSolverFile(request.File);
    TFramework framework;
    try {
        framework = ReadFramework(*text, format);
    } catch (const TFormatError& error) {
        err << "velmora: cannot read \"" << request.File << "\" as " << FormatTitle(format) << ": "
            << error.what() << '\n';
        return kExitInputError;
    }
    std::uint32_t arg = 0;
    if (request.Argument) {
        const auto found =
            std::find(framework.Names.begin(), framework.Names.end(), *request.Argument);
        if (found == framework.Names.end()) {
            err << "velmora: \"" << request.File << "\" has no argument "
                << QuotedName(*request.Argument) << '\n';
            return kExitInputError;
        }
        arg = static_cast<std::uint32_t>(found - framework.Names.begin());
    }

    const TArgGraph graph(framework);
    const TRunControl outer;
    TMemoryGuard guard(kMemoryBudget, outer);
    const TRunControl& control = guard.Control();
    std::string answer;
    TEnd end = TEnd::Finished;
    switch (request.Problem) {
    case TProblem::Enumerate: {
        // Long lists go out as they come: the first line at once, then each
        // megabyte and whatever came in the last tenth of a second, so
        // memory does not grow with the list. Once the output cannot be
        // written, the list ends.
        auto sent = std::chrono::steady_clock::now() - kSendEvery;
        end = EnumerateExtensions(graph, request.Semantics, control,
                                  [&](const TExtension& extension) {
                                      AppendWitness(answer, framework, extension);
                                      const auto now = std::chrono::steady_clock::now();
                                      if (answer.size() >= (1U << 20) || now - sent >= kSendEvery) {
                                          out << answer << std::flush;
                                          answer.clear();
                                          sent = now;
                                      }
                                      return static_cast<bool>(out);
                                  });
        break;
    }
    case TProblem::Count: {
        const TCount count = CountExtensions(graph, request.Semantics, control);
        end = count.End;
        answer = count.Count.get_str() + '\n';
        break;
    }
    case TProblem::Some: {
        const TSomeExtension some = SomeExtension(graph, request.Semantics, control);
        end = some.End;
        if (some.Extension)
            AppendWitness(answer, framework, *some.Extension);
        else
            answer = "NO\n";
        break;
    }
    case TProblem::Credulous:
    case TProblem::Sceptical: {
        const TDecision decision = request.Problem == TProblem::Credulous
                                       ? Credulous(graph, request.Semantics, arg, control)
                                       : Sceptical(graph, request.Semantics, arg, control);
        end = decision.End;
        answer = decision.Accepted ? "YES\n" : "NO\n";
        if (decision.Witness)
            AppendWitness(answer, framework, *decision.Witness);
        break;
    }
    }
    if (end == TEnd::Stopped) {
        // The extensions an enumeration found are extensions; the rest have
        // no answer yet.
        if (request.Problem == TProblem::Enumerate)
            out << answer << std::flush;
        err << "velmora: stopped at the memory bound of " << (kMemoryBudget >> 20) << " MB "
            << (request.Problem == TProblem::Enumerate ? "before the list was complete"
                                                       : "before an answer was found")
            << '\n';
        return kExitSolverStopped;
    }
    out << answer;
    return Written(out, err, "answer") ? kExitOk : kExitInputError;
}

} // namespace velmora

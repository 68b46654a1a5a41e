#include "cli/ReportMode.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <malloc.h>
#include <optional>
#include <sstream>
#include <system_error>

#include "cli/DrawMode.h"
#include "cli/InputFile.h"
#include "cli/ModeWords.h"
#include "cli/SolverInterface.h"
#include "base/Pane.h"
#include "model/Theory.h"
#include "formats/TheoryFile.h"
#include "base/Utf8.h"
#include "run/AnalysisRun.h"
#include "run/DepthText.h"
#include "run/MemoryGuard.h"
#include "run/RunSummary.h"

namespace velmora {

namespace {

constexpr const char* kVersion = "velmora 0.1.0";

constexpr const char* kHelp = R"(Usage: velmora                     open the window
       velmora --report [FILE]     print the analysis of a theory
       velmora --convert [FILE] --to FORMAT
                                   print the theory in another format
       velmora --draw [FILE] --to svg|png|pdf|dot [--color WHAT]
                                   draw the attack graph
       velmora -p TASK -f FILE [-a ARG] [-fo FORMAT]
                                   solve a task of the argumentation
                                   competition, as its solvers do
       velmora --problems          list those tasks
       velmora --help | --version

The theory is read from FILE, or from standard input when FILE is "-" or
absent, in the input notation: one statement per line or separated by
commas; the first word names an argument, the words after it its attackers
("a b c": b and c attack a). A named pipe that no program opens for writing
within 10 s is given up. After "--" a word is a file name even when it
begins with "-"; each option is given at most once.

A file's extension gives its format: .apx for APX, .tgf for TGF, .af or .i23
for ICCMA'23, anything else the input notation.
  --format NAME   read the input as notation, apx, tgf or iccma whatever
                  its name

Options of the drawing:
  --color WHAT    colour the arguments IN, OUT or neither by grounded,
                  preferred:N, semi-stable:N or stable:N (N from 1, in the
                  Extensions pane's order) or by a labeling as the panes
                  write it, such as 'a c (b)'
  --depth TEXT    the search depth of the run that finds the extensions

Options of the report:
  --pane NAME     print only the lines of one pane: rephrased, trace,
                  options or extensions
  --depth TEXT    the search depth, as typed into the depth field
                  (default 100)
  --no-trace      run with the trace switched off

The report ends standard error with a summary line: the number of preferred,
semi-stable and stable extensions, the run's time, and every limit that cut
the results, with what to do about it.

Exit status: 0 on success, 1 when the input cannot be read, the theory
cannot be written in the format asked for or the output cannot be written,
2 on bad usage, 3 when the report is written but a limit (the depth, the
defence combination bound, the ambiguous arguments, the memory bound, a
stop) cut its results, or when a conversion stopped at the memory bound
and wrote nothing.
)";

bool IsPaneName(const std::string& name) {
    return name == "rephrased" || name == "trace" || name == "options" || name == "extensions";
}

// Writes the lines through one buffer of modest size: a pane can hold more
// text than is worth copying whole.
void PrintPane(const MemoryPane& pane, std::ostream& out) {
    std::string buffer;
    for (const std::string& line : pane.Lines) {
        buffer += line;
        buffer += '\n';
        if (buffer.size() >= (1u << 20)) {
            out << buffer;
            buffer.clear();
        }
    }
    out << buffer;
}

} // namespace

TReportRequest ParseArguments(const std::vector<std::string>& args) {
    TReportRequest request;
    TModeWords words(args);
    bool report = false;
    bool convert = false;
    bool reportOption = false;
    bool optionsEnded = false; // after "--" every word is a file
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            TModeWords::File(arg, request.File);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--report" || arg == "--convert") {
            words.Once(arg);
            (arg == "--convert" ? convert : report) = true;
            words.FileAfter(i, request.File);
        } else if (arg == "--pane") {
            words.Once(arg);
            const std::string& name = words.Value(i);
            if (!IsPaneName(name))
                throw UsageError("unknown pane \"" + name +
                                 "\" (choose rephrased, trace, options or extensions)");
            request.PaneName = name;
            reportOption = true;
        } else if (arg == "--format") {
            words.Once(arg);
            request.Format = FormatArgument(words.Value(i));
        } else if (arg == "--to") {
            words.Once(arg);
            request.ConvertTo = FormatArgument(words.Value(i));
        } else if (arg == "--depth") {
            words.Once(arg);
            request.DepthText = DepthArgument(words.Value(i));
            reportOption = true;
        } else if (arg == "--no-trace") {
            words.Once(arg);
            request.ShowTrace = false;
            reportOption = true;
        } else {
            throw UsageError("unknown option \"" + arg + "\"");
        }
    }
    if (convert && report)
        throw UsageError("choose --report or --convert, not both");
    if (convert && !request.ConvertTo)
        throw UsageError("--convert needs --to FORMAT");
    if (!convert && request.ConvertTo)
        throw UsageError("--to goes with --convert");
    if (convert && reportOption)
        throw UsageError("--pane, --depth and --no-trace belong to the report, not to --convert");
    return request;
}

int UsageFailed(const UsageError& error, std::ostream& err) {
    err << "velmora: " << error.what() << "\nTry \"velmora --help\".\n";
    return kExitUsage;
}

bool Written(std::ostream& out, std::ostream& err, const std::string& what) {
    out.flush();
    if (!out)
        err << "velmora: cannot write the " << what << '\n';
    return static_cast<bool>(out);
}

bool WantsCommandLine(const std::vector<std::string>& args) {
    return !args.empty();
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    return RunCommandLine(args, in, out, err, kMemoryBudget);
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, std::size_t memoryBudget) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h" || args[0] == "--version")) {
        if (args[0] == "--version")
            out << kVersion << '\n';
        else
            out << kHelp;
        return Written(out, err, args[0] == "--version" ? "version" : "help") ? kExitOk
                                                                              : kExitInputError;
    }

    if (WantsSolverInterface(args))
        return RunSolverInterface(args, out, err);
    if (WantsDrawMode(args))
        return RunDrawMode(args, in, out, err);

    TReportRequest request;
    try {
        request = ParseArguments(args);
    } catch (const UsageError& error) {
        return UsageFailed(error, err);
    }

    // A conversion and a report keep to the memory bound of a run, counted
    // from before the input is read: a theory read whole costs many times
    // its text.
    const std::size_t residentAtStart = ResidentBytes();
    const TRunControl unstoppable;
    std::optional<TMemoryGuard> conversion;
    if (request.ConvertTo)
        conversion.emplace(memoryBudget, unstoppable);

    std::optional<std::string> text = ReadModeInput(request.File, in, err);
    if (!text)
        return kExitInputError;
    const TFormat format = InputFormat(request.Format, request.File);
    std::vector<std::string> lines;
    try {
        lines = ReadTheoryFile(*text, format);
        text.reset(); // the lines hold it now
        // Each line as the window reads it, so that a file is the same
        // theory in both.
        for (std::string& line : lines) {
            if (!IsUtf8(line))
                line = Latin1AsUtf8(line);
        }
    } catch (const TFormatError& error) {
        err << "velmora: cannot read " << InputName(request.File) << " as " << FormatTitle(format)
            << ": " << error.what() << '\n';
        return kExitInputError;
    }

    if (request.ConvertTo) {
        try {
            std::string file = WriteTheoryFile(lines, *request.ConvertTo, conversion->Control());
            lines = {};
            out << file;
        } catch (const TFormatError& error) {
            err << "velmora: " << error.what() << '\n';
            return kExitInputError;
        } catch (const TReadStopped&) {
            err << "velmora: the conversion was stopped at the memory bound of "
                << (memoryBudget >> 20) << " MB; nothing was written\n";
            return kExitResultsCut;
        }
        return Written(out, err, "theory") ? kExitOk : kExitInputError;
    }

    TTheory theory;
    TRunInput input;
    input.Lines = std::move(lines);
    input.DepthText = request.DepthText;
    input.ShowTrace = request.ShowTrace;
    input.MemoryBudget = memoryBudget;
    // What reading the input left behind, with what it freed given back.
    malloc_trim(0);
    const std::size_t resident = ResidentBytes();
    input.MemorySpentBefore = resident > residentAtStart ? resident - residentAtStart : 0;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    const TRunOutcome outcome = RunAnalysis(theory, input, panes);

    const std::pair<const char*, const MemoryPane*> order[] = {
        {"rephrased", &rephrased},
        {"trace", &trace},
        {"options", &options},
        {"extensions", &extensions},
    };
    for (const auto& [name, pane] : order) {
        if (request.PaneName) {
            if (*request.PaneName == name)
                PrintPane(*pane, out);
            continue;
        }
        out << '[' << name << "]\n";
        PrintPane(*pane, out);
    }
    const bool written = Written(out, err, "report");
    const TRunSummary summary = Summarize(outcome);
    err << summary.Text << '\n';
    if (!written)
        return kExitInputError;
    return summary.Warning ? kExitResultsCut : kExitOk;
}

} // namespace velmora

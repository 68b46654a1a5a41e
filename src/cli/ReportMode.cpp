#include "cli/ReportMode.h"

#include <malloc.h>
#include <ostream>

#include "base/Pane.h"
#include "base/VisibleText.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/MemoryGuard.h"
#include "run/RunSummary.h"

namespace velmora {

namespace {

bool IsPaneName(const std::string& name) {
    return name == "rephrased" || name == "trace" || name == "options" || name == "extensions";
}

// Writes the lines through one buffer of modest size: a pane can hold more
// text than is worth copying whole. On a terminal a name's control
// characters are shown as escapes, never sent raw: they would move the
// cursor, change colours or clear the screen.
void PrintPane(const MemoryPane& pane, std::ostream& out, bool terminal) {
    std::string buffer;
    for (const std::string& line : pane.Lines) {
        if (terminal)
            buffer += VisibleText(line);
        else
            buffer += line;
        buffer += '\n';
        if (buffer.size() >= (1u << 20)) {
            out << buffer;
            buffer.clear();
        }
    }
    out << buffer;
}

bool WantsReport(std::span<const std::string>) {
    return true; // what no other mode claims is a report
}

// The four panes, each under its name in brackets, or the one asked for.
void PrintReport(const TRunPanes& panes, const std::optional<std::string>& only, std::ostream& out,
                 bool terminal) {
    const std::pair<const char*, const Pane*> order[] = {
        {"rephrased", &panes.Rephrased},
        {"trace", &panes.Trace},
        {"options", &panes.Options},
        {"extensions", &panes.Extensions},
    };
    for (const auto& [name, pane] : order) {
        if (only && *only != name)
            continue;
        if (!only)
            out << '[' << name << "]\n";
        PrintPane(static_cast<const MemoryPane&>(*pane), out, terminal);
    }
}

int RunReport(const TCommandLine& line) {
    TReportRequest request;
    try {
        request = ParseArguments(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    // The run keeps to its memory bound counted from before the input is
    // read: a theory read whole costs many times its text.
    const std::size_t residentAtStart = ResidentBytes();
    std::optional<std::vector<std::string>> lines =
        ReadModeTheory(request.File, request.Format, line.In, line.Err);
    if (!lines)
        return kExitInputError;
    TRunInput input;
    input.Lines = std::move(*lines);
    input.Depth = request.Depth;
    input.ShowTrace = request.ShowTrace;
    input.MemoryBudget = line.MemoryBudget;
    // What reading the input left behind, with what it freed given back.
    malloc_trim(0);
    const std::size_t resident = ResidentBytes();
    input.MemorySpentBefore = resident > residentAtStart ? resident - residentAtStart : 0;

    TTheory theory;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    const TRunOutcome outcome = RunAnalysis(theory, input, panes);
    PrintReport(panes, request.PaneName, line.Out, line.OutIsTerminal);
    const bool written = Written(line.Out, line.Err, "report");
    const TRunSummary summary = Summarize(outcome);
    line.Err << (line.ErrIsTerminal ? VisibleText(summary.Text) : summary.Text) << '\n';
    if (!written)
        return kExitInputError;
    return summary.Warning ? kExitResultsCut : kExitOk;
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
                throw UsageError("unknown pane " + QuotedText(name) +
                                 " (choose rephrased, trace, options or extensions)");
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
            request.Depth = DepthArgument(words.Value(i));
            reportOption = true;
        } else if (arg == "--no-trace") {
            words.Once(arg);
            request.ShowTrace = false;
            reportOption = true;
        } else {
            RefuseSolverOption(arg);
            throw UsageError("unknown option " + QuotedText(arg));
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

extern const TMode kReportMode{WantsReport, RunReport};

} // namespace velmora

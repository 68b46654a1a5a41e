#include "cli/ReportMode.h"

#include <malloc.h>

#include <algorithm>
#include <ostream>

#include "base/Pane.h"
#include "base/VisibleText.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "formats/TheoryFormat.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/MemoryGuard.h"
#include "run/Report.h"
#include "run/RunSummary.h"
#include "solver/SemanticsNames.h"

namespace velmora {

namespace {

bool IsPaneName(const std::string& name) {
    return name == "rephrased" || name == "trace" || name == "options" || name == "extensions" ||
           name == "labellings";
}

// "CO,CF2" or "all": the semantics in the order given, each once.
std::vector<TSemantics> SemanticsArgument(const std::string& list) {
    std::vector<TSemantics> chosen;
    auto add = [&chosen](TSemantics semantics) {
        if (std::find(chosen.begin(), chosen.end(), semantics) == chosen.end())
            chosen.push_back(semantics);
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        const std::string code = list.substr(start, comma - start);
        if (code == "all") {
            for (const TSemanticsName& name : kSemanticsNames)
                add(name.Semantics);
        } else if (const std::optional<TSemantics> semantics = SemanticsOfCode(code)) {
            add(*semantics);
        } else {
            throw UsageError("unknown semantics " + QuotedText(code) +
                             " (choose codes such as CO,PR,CF2, or all; \"velmora --help\" "
                             "lists them)");
        }
        if (comma == std::string::npos)
            return chosen;
        start = comma + 1;
    }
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

// The labellings, made a line at a time from the run's lists and written
// through one buffer: their text can be many times the size of the lists.
void PrintLabellings(const TTheory& theory, const TRunOutcome& outcome, std::ostream& out,
                     bool terminal) {
    std::string buffer;
    WriteLabellingLines(theory, outcome, [&](const std::string& line) {
        buffer += terminal ? VisibleText(line) : line;
        buffer += '\n';
        if (buffer.size() >= (1u << 20)) {
            out << buffer;
            buffer.clear();
        }
    });
    out << buffer;
}

// The four panes, and the labellings when asked for, each under its name
// in brackets, or the one asked for.
void PrintReport(const TTheory& theory, const TRunPanes& panes, const TRunOutcome& outcome,
                 const TReportRequest& request, std::ostream& out, bool terminal) {
    const std::pair<const char*, const Pane*> order[] = {
        {"rephrased", &panes.Rephrased},   {"trace", &panes.Trace}, {"options", &panes.Options},
        {"extensions", &panes.Extensions}, {"labellings", nullptr},
    };
    const std::optional<std::string>& only = request.PaneName;
    for (const auto& [name, pane] : order) {
        if (only ? *only != name : pane == nullptr && request.Semantics.empty())
            continue;
        if (!only)
            out << '[' << name << "]\n";
        if (pane == nullptr)
            PrintLabellings(theory, outcome, out, terminal);
        else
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
    const std::size_t heldAtStart = HeldBytes();
    std::optional<std::vector<std::string>> lines;
    try {
        const TRunControl unstoppable;
        const TMemoryGuard reading(line.MemoryBudget, unstoppable);
        lines = ReadModeTheory(request.File, request.Format, line.In, line.Err, reading.Control());
    } catch (const TReadStopped&) {
        return StoppedWhileReading(line.Err, line.MemoryBudget, "nothing was analysed");
    }
    if (!lines)
        return kExitInputError;
    TRunInput input;
    input.Lines = std::move(*lines);
    input.Depth = request.Depth;
    input.ShowTrace = request.ShowTrace;
    input.MemoryBudget = line.MemoryBudget;
    input.Semantics = request.Semantics;
    // What reading the input left behind, with what it freed given back.
    malloc_trim(0);
    const std::size_t held = HeldBytes();
    input.MemorySpentBefore = held > heldAtStart ? held - heldAtStart : 0;

    TTheory theory;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    const TRunOutcome outcome = RunAnalysis(theory, input, panes);
    PrintReport(theory, panes, outcome, request, line.Out, line.OutIsTerminal);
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
                                 " (choose rephrased, trace, options, extensions or labellings)");
            request.PaneName = name;
            reportOption = true;
        } else if (arg == "--semantics") {
            words.Once(arg);
            request.Semantics = SemanticsArgument(words.Value(i));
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
        throw UsageError(
            "--pane, --depth, --no-trace and --semantics belong to the report, not to --convert");
    if (request.PaneName == "labellings" && request.Semantics.empty())
        throw UsageError("--pane labellings needs --semantics LIST");
    return request;
}

extern const TMode kReportMode{WantsReport, RunReport};

} // namespace velmora

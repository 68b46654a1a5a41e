// `velmora --draw [FILE] --to svg|png|pdf|dot|tikz [--color WHAT]`: the
// attack graph of a theory, laid out by Graphviz, on standard output. WHAT colours
// it by a labeling of the run: grounded, preferred:N, semi-stable:N,
// stable:N (N from 1, in the Extensions pane's order), or a labeling as the
// panes write it ("a c (b)").
#include <algorithm>
#include <malloc.h>
#include <optional>
#include <ostream>

#include "base/Pane.h"
#include "base/VisibleText.h"
#include "base/WorkEnd.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "drawing/AttackGraph.h"
#include "drawing/ColourChoices.h"
#include "drawing/DrawingFile.h"
#include "formats/TheoryFormat.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/MemoryGuard.h"

namespace velmora {

namespace {

struct TDrawRequest {
    std::optional<std::string> File; // none or "-": standard input
    std::optional<TFormat> Format;
    std::optional<TDrawFormat> To;
    std::optional<TColourRequest> Colour;
    std::int32_t Depth = 100;
};

TDrawRequest ParseDrawArguments(const std::vector<std::string>& args) {
    TDrawRequest request;
    TModeWords words(args);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            TModeWords::File(arg, request.File);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--draw") {
            words.Once(arg);
            words.FileAfter(i, request.File);
        } else if (arg == "--to") {
            words.Once(arg);
            const std::string& name = words.Value(i);
            request.To = DrawFormatOfName(name);
            if (!request.To)
                throw UsageError("--to " + QuotedText(name) +
                                 ": draw as svg, png, pdf, dot or tikz");
        } else if (arg == "--color") {
            words.Once(arg);
            std::string error;
            request.Colour = ReadColourRequest(words.Value(i), error);
            if (!request.Colour)
                throw UsageError("--color " + error);
        } else if (arg == "--format") {
            words.Once(arg);
            request.Format = FormatArgument(words.Value(i));
        } else if (arg == "--depth") {
            words.Once(arg);
            request.Depth = DepthArgument(words.Value(i));
        } else {
            RefuseSolverOption(arg);
            throw UsageError("unknown option " + QuotedText(arg) + " for --draw");
        }
    }
    if (!request.To)
        throw UsageError("--draw needs --to svg, png, pdf, dot or tikz");
    return request;
}

bool WantsDraw(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--draw") != options.end();
}

// The colouring --color asks for, told to `err` where it comes from another
// list than the pane's; an exit status when there is none. Only an extension
// asked for by number needs a run (without its trace); what the run holds is
// let go before the drawing is laid out.
std::optional<int> Colour(const TDrawRequest& request, const TRunInput& input, TTheory& theory,
                          const TCommandLine& line, const TMemoryGuard& guard,
                          TColouring& colouring) {
    const TRunControl& control = guard.Control();
    TColourAnswer answer;
    if (request.Colour->Kind) {
        MemoryPane rephrased, trace, options, extensions;
        TRunPanes panes{rephrased, trace, options, extensions};
        TRunOutcome outcome = RunAnalysis(theory, input, panes, control);
        // The drawing's guard, which counts the theory too, can see the
        // bound before the run's own does: the run stops all the same.
        if (outcome.End.End == TEnd::Stopped && guard.Exceeded())
            outcome.End.End = TEnd::MemoryBound;
        answer = ColouringOfRequest(theory, outcome, *request.Colour);
        for (TArg* arg : theory.Args) {
            arg->Options.clear();
            arg->PreviousOptions.clear();
        }
    } else {
        if (!ReadInput(input.Lines, theory, control))
            return StoppedWhileReading(line.Err, line.MemoryBudget, "nothing was drawn");
        answer = ColouringOfRequest(theory, TRunOutcome{}, *request.Colour);
    }
    if (!answer.End.Complete()) {
        line.Err << "velmora: --color " << answer.End.Reason << '\n';
        return answer.End.Cut() ? kExitResultsCut : kExitInputError;
    }
    if (!answer.Note.empty())
        line.Err << "velmora: --color " << QuotedText(request.Colour->Given) << ": " << answer.Note
                 << '\n';
    colouring = std::move(answer.Colouring);
    return std::nullopt;
}

// The drawing on standard output, or why there is none.
int Draw(const TCommandLine& line, const TDrawRequest& request, const TTheory& theory,
         const TColouring& colouring, const TMemoryGuard& guard) {
    try {
        DrawingFile(theory, colouring, *request.To, line.Out, guard.Control());
    } catch (const DrawingBound& error) {
        line.Err << "velmora: stopped at the memory bound of " << (line.MemoryBudget >> 20)
                 << " MB: " << error.what() << "; nothing was drawn\n";
        return kExitResultsCut;
    } catch (const LayoutError& error) {
        line.Err << "velmora: cannot draw " << InputName(request.File) << ": " << error.what()
                 << '\n';
        return kExitInputError;
    }
    return Written(line.Out, line.Err, "drawing") ? kExitOk : kExitInputError;
}

int RunDraw(const TCommandLine& line) {
    TDrawRequest request;
    try {
        request = ParseDrawArguments(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    // The whole drawing keeps to the memory bound, counted from before the
    // input is read: the theory, the run that colours it and Graphviz's
    // layout, which is asked for first.
    const TRunControl unstoppable;
    const TMemoryGuard guard(line.MemoryBudget, unstoppable);
    TRunInput input;
    try {
        std::optional<std::vector<std::string>> lines =
            ReadModeTheory(request.File, request.Format, line.In, line.Err, guard.Control());
        if (!lines)
            return kExitInputError;
        input.Lines = std::move(*lines);
    } catch (const TReadStopped&) {
        return StoppedWhileReading(line.Err, line.MemoryBudget, "nothing was drawn");
    }
    input.Depth = request.Depth;
    input.ShowTrace = false;
    input.MemoryBudget = line.MemoryBudget;
    input.MemorySpentBefore = guard.Used();

    TTheory theory;
    TColouring colouring;
    if (!request.Colour) {
        if (!ReadInput(input.Lines, theory, guard.Control()))
            return StoppedWhileReading(line.Err, line.MemoryBudget, "nothing was drawn");
    } else if (const std::optional<int> failed =
                   Colour(request, input, theory, line, guard, colouring)) {
        return *failed;
    }
    input.Lines = {};
    malloc_trim(0);
    return Draw(line, request, theory, colouring, guard);
}

} // namespace

extern const TMode kDrawMode{WantsDraw, RunDraw};

} // namespace velmora

#include "cli/DrawMode.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/InputFile.h"
#include "cli/ModeWords.h"
#include "cli/ReportMode.h"
#include "drawing/AttackGraph.h"
#include "drawing/ColourChoices.h"
#include "base/Pane.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "formats/TheoryFile.h"
#include "base/Utf8.h"
#include "run/AnalysisRun.h"
#include "run/DepthText.h"

namespace velmora {

namespace {

struct TDrawRequest {
    std::optional<std::string> File; // none or "-": standard input
    std::optional<TFormat> Format;
    std::optional<TDrawFormat> To;
    std::optional<TColourRequest> Colour;
    std::string DepthText = "100";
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
                throw UsageError("--to \"" + name + "\": draw as svg, png, pdf or dot");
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
            request.DepthText = DepthArgument(words.Value(i));
        } else {
            throw UsageError("unknown option \"" + arg + "\" for --draw");
        }
    }
    if (!request.To)
        throw UsageError("--draw needs --to svg, png, pdf or dot");
    return request;
}

} // namespace

bool WantsDrawMode(const std::vector<std::string>& args) {
    return std::find(args.begin(), args.end(), "--draw") != args.end();
}

int RunDrawMode(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
    TDrawRequest request;
    try {
        request = ParseDrawArguments(args);
    } catch (const UsageError& error) {
        return UsageFailed(error, err);
    }

    const std::string source = InputName(request.File);
    std::optional<std::string> text = ReadModeInput(request.File, in, err);
    if (!text)
        return kExitInputError;
    const TFormat format = InputFormat(request.Format, request.File);
    TRunInput input;
    try {
        input.Lines = ReadTheoryFile(*text, format);
        // Each line as the window and the report read it, so that a file
        // draws the theory they show.
        for (std::string& line : input.Lines) {
            if (!IsUtf8(line))
                line = Latin1AsUtf8(line);
        }
    } catch (const TFormatError& error) {
        err << "velmora: cannot read " << source << " as " << FormatTitle(format) << ": "
            << error.what() << '\n';
        return kExitInputError;
    }

    // Only an extension asked for by name needs a run (without its trace);
    // a labeling's text needs only the theory.
    TTheory theory;
    MemoryPane rephrased, trace, options, extensions;
    if (request.Colour && request.Colour->Kind) {
        input.DepthText = request.DepthText;
        input.ShowTrace = false;
        TRunPanes panes{rephrased, trace, options, extensions};
        RunAnalysis(theory, input, panes);
    } else {
        ReadInput(input.Lines, theory);
    }

    TColouring colouring;
    if (request.Colour) {
        std::string error;
        auto chosen = ColouringOfRequest(theory, extensions, *request.Colour, error);
        if (!chosen) {
            err << "velmora: --color " << error << '\n';
            return kExitInputError;
        }
        colouring = std::move(*chosen);
    }
    try {
        out << Render(theory, colouring, *request.To);
    } catch (const LayoutError& error) {
        err << "velmora: cannot draw " << source << ": " << error.what() << '\n';
        return kExitInputError;
    }
    return Written(out, err, "drawing") ? kExitOk : kExitInputError;
}

} // namespace velmora

#include "cli/DrawMode.h"

#include <algorithm>
#include <iostream>
#include <optional>

#include "cli/InputFile.h"
#include "cli/ReportMode.h"
#include "drawing/AttackGraph.h"
#include "drawing/ColourChoices.h"
#include "model/Pane.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "model/TheoryFile.h"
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
    std::vector<std::string> given;
    bool optionsEnded = false;
    auto value = [&](std::size_t& i) -> const std::string& {
        if (i + 1 >= args.size())
            throw UsageError("option " + args[i] + " needs a value");
        return args[++i];
    };
    auto once = [&given](const std::string& option) {
        if (std::find(given.begin(), given.end(), option) != given.end())
            throw UsageError("option " + option + " is given twice");
        given.push_back(option);
    };
    auto file = [&](const std::string& name) {
        if (request.File)
            throw UsageError("unexpected argument \"" + name + "\" (one file at most)");
        request.File = name;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            file(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--draw") {
            once(arg);
            if (i + 1 < args.size() && (args[i + 1] == "-" || !args[i + 1].starts_with("--")))
                file(args[++i]);
        } else if (arg == "--to") {
            once(arg);
            const std::string& name = value(i);
            request.To = DrawFormatOfName(name);
            if (!request.To)
                throw UsageError("--to \"" + name + "\": draw as svg, png, pdf or dot");
        } else if (arg == "--color") {
            once(arg);
            std::string error;
            request.Colour = ReadColourRequest(value(i), error);
            if (!request.Colour)
                throw UsageError("--color " + error);
        } else if (arg == "--format") {
            once(arg);
            const std::string& name = value(i);
            request.Format = FormatOfName(name);
            if (!request.Format)
                throw UsageError("unknown format \"" + name +
                                 "\" (choose notation, apx, tgf or iccma)");
        } else if (arg == "--depth") {
            once(arg);
            request.DepthText = value(i);
            if (!ReadDepth(request.DepthText))
                throw UsageError("the depth \"" + request.DepthText +
                                 "\" is not a whole number in the 32-bit range");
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
        err << "velmora: " << error.what() << "\nTry \"velmora --help\".\n";
        return kExitUsage;
    }

    const std::string source = InputName(request.File);
    std::optional<std::string> text = ReadModeInput(request.File, in, err);
    if (!text)
        return kExitInputError;
    const TFormat format = InputFormat(request.Format, request.File);
    TRunInput input;
    try {
        input.Lines = ReadTheoryFile(*text, format);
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
    out.flush();
    if (!out) {
        err << "velmora: cannot write the drawing\n";
        return kExitInputError;
    }
    return kExitOk;
}

} // namespace velmora

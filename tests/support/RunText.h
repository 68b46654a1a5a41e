/*
 * RunReport splits the text into lines, has RunAnalysis fill four memory panes and copies their
 * lines into a RunResult. WithoutTimings is applied to the Options and Extensions lines; Rephrased
 * and Trace are passed on as written.
 */
#pragma once
// Runs a whole analysis on in-memory panes and gives their lines with every
// timing line's digits replaced by "#", so a report compares exactly.

#include <regex>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "support/TheoryText.h"

namespace velmora::test {

using PaneLines = std::vector<std::string>;

// The pattern must match the whole line: "12 ms elapsed" becomes "# ms elapsed", while a line with
// anything before or after that passes unchanged.
inline PaneLines WithoutTimings(const PaneLines& lines) {
    static const std::regex timing("^[0-9]+ ms elapsed$");
    PaneLines out;
    for (const auto& line : lines)
        out.push_back(std::regex_match(line, timing) ? "# ms elapsed" : line);
    return out;
}

struct RunResult {
    TRunOutcome Outcome;
    PaneLines Rephrased, Trace, Options, Extensions;
};

// The theory belongs to the caller, who can still look into it after the run.
inline RunResult RunReport(TTheory& theory, const std::string& text, std::int32_t depth = 100,
                           bool showTrace = true) {
    TRunInput input;
    input.Lines = Lines(text);
    input.Depth = depth;
    input.ShowTrace = showTrace;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    RunResult result;
    result.Outcome = RunAnalysis(theory, input, panes);
    result.Rephrased = rephrased.Lines;
    result.Trace = trace.Lines;
    result.Options = WithoutTimings(options.Lines);
    result.Extensions = WithoutTimings(extensions.Lines);
    return result;
}

} // namespace velmora::test

#include "run/AnalysisRun.h"

#include <chrono>
#include <memory>

#include <malloc.h>

#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/Pane.h"
#include "model/Parser.h"
#include "model/Rephrased.h"
#include "model/Theory.h"
#include "run/BoundedPane.h"
#include "run/MemoryGuard.h"
#include "semantics/Grounded.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"

namespace velmora {

namespace {

// Whole milliseconds of one computation, on a clock that never jumps.
class Stopwatch {
public:
    Stopwatch() : Start(std::chrono::steady_clock::now()) {}
    std::string TimingLine() const {
        auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - Start);
        return std::to_string(elapsed.count()) + " ms elapsed";
    }

private:
    std::chrono::steady_clock::time_point Start;
};

std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

template <typename List> void ListExtensions(const List& list, std::vector<std::string>& lines) {
    for (const auto& labeling : list)
        lines.push_back("  " + labeling->DisplayText());
}

} // namespace

void ListAllOptions(const TTheory& theory, Pane& pane) {
    std::vector<std::string> lines;
    for (const TArg* arg : theory.Args) {
        lines.push_back(arg->Name + ":");
        for (const auto& option : arg->Options)
            lines.push_back("  " + option->DisplayText());
    }
    pane.AppendLines(std::move(lines));
}

TRunOutcome RunAnalysis(TTheory& theory, const TRunInput& input, TRunPanes& panes,
                        const TRunControl& outerControl) {
    TRunOutcome outcome;
    outcome.Depth = input.Depth;
    if (auto depth = ReadDepth(input.DepthText))
        outcome.Depth = *depth;
    else
        outcome.DepthRefused = true;

    theory.ClearArgs();
    // The last run's theory may have been large: give its memory back before
    // this run is measured against the bound.
    malloc_trim(0);
    TMemoryGuard guard(input.MemoryBudget, outerControl);
    const TRunControl& control = guard.Control();
    const std::string memoryBound =
        std::string(kMemoryStoppedPrefix) + SizeText(input.MemoryBudget);

    if (!ReadInput(input.Lines, theory, control)) {
        // A theory read in part is not analysed at all: its results would
        // look complete.
        theory.ClearArgs();
        malloc_trim(0);
        outcome.Stopped = true;
        outcome.MemoryExceeded = guard.Exceeded();
        std::string line = outcome.MemoryExceeded
                               ? memoryBound + " while reading the theory; nothing was analysed."
                               : "The run was stopped while reading the theory; nothing was "
                                 "analysed.";
        panes.Rephrased.Clear();
        AppendWarning(panes.Rephrased, line);
        panes.Trace.Clear();
        panes.Options.Clear();
        panes.Extensions.Clear();
        panes.Extensions.Append(line);
        return outcome;
    }
    WriteRephrased(theory, panes.Rephrased);

    std::vector<std::string> extensions;
    {
        auto grounded = std::make_unique<TProofLabeling>(theory);
        Stopwatch watch;
        ComputeGrounded(theory, *grounded);
        std::string timing = watch.TimingLine();
        panes.Extensions.Clear();
        panes.Extensions.Append("Grounded extension");
        ListLabeling(*grounded, panes.Extensions);
        panes.Extensions.Append("");
        panes.Extensions.Append(timing);
    }

    panes.Options.Clear();
    const std::string megabytes = SizeText(input.TraceByteBudget);
    BoundedPane trace(panes.Trace, input.TraceByteBudget,
                      "*** The trace stops here: it passed " + megabytes + ".");
    trace.Hide();
    TSearchSettings search;
    search.Depth = outcome.Depth;
    search.ShowTrace = input.ShowTrace;
    search.CombinationBound = input.CombinationBound;
    {
        Stopwatch watch;
        outcome.Stopped = ComputeAllOptions(theory, search, trace, panes.Rephrased, control);
        std::string timing = watch.TimingLine();
        ListAllOptions(theory, panes.Options);
        panes.Options.Append("");
        panes.Options.Append(timing);
    }
    trace.Show();
    if (trace.Cut())
        AppendWarning(panes.Rephrased, "The trace was cut at " + megabytes +
                                           "; the options and extensions are complete");

    if (!outcome.Stopped) {
        TLabelings preferred;
        Stopwatch preferredWatch;
        outcome.Stopped = ComputePreferred(theory, preferred, panes.Extensions, control);
        extensions = {"", "Preferred extensions"};
        ListExtensions(preferred, extensions);
        extensions.emplace_back();
        extensions.push_back(preferredWatch.TimingLine());

        if (!outcome.Stopped) {
            std::vector<TProofLabeling*> semiStable;
            Stopwatch semiStableWatch;
            SelectSemiStable(preferred, semiStable);
            std::string semiStableTiming = semiStableWatch.TimingLine();
            extensions.insert(extensions.end(), {"", "Semi-stable extensions"});
            ListExtensions(semiStable, extensions);
            extensions.emplace_back();
            extensions.push_back(semiStableTiming);

            std::vector<TProofLabeling*> stable;
            Stopwatch stableWatch;
            SelectStable(theory, preferred, stable);
            std::string stableTiming = stableWatch.TimingLine();
            extensions.insert(extensions.end(), {"", "Stable extensions"});
            if (stable.empty())
                extensions.emplace_back("  <None>");
            ListExtensions(stable, extensions);
            extensions.emplace_back();
            extensions.push_back(stableTiming);
        }
    }

    if (outcome.Stopped) {
        // Semi-stable and stable extensions chosen among a partial list
        // could be wrong, so a stopped run lists none.
        outcome.MemoryExceeded = guard.Exceeded();
        std::string line = outcome.MemoryExceeded ? memoryBound + ": its results are partial."
                                                  : std::string(kRunStoppedLine);
        extensions.emplace_back();
        extensions.push_back(line);
        AppendWarning(panes.Rephrased, line);
    }
    panes.Extensions.AppendLines(std::move(extensions));
    return outcome;
}

} // namespace velmora

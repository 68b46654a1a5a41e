#include "run/AnalysisRun.h"

#include <chrono>
#include <limits>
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
    std::int64_t Milliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - Start)
            .count();
    }
    std::string TimingLine() const { return std::to_string(Milliseconds()) + " ms elapsed"; }

private:
    std::chrono::steady_clock::time_point Start;
};

std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Passes every line on to the Rephrased pane and notes, for the summary
// line, each search whose warning block says a limit cut it: the option
// search reports the argument it works on before it starts its searches.
class TLimitLog final : public Pane {
public:
    TLimitLog(Pane& inner, const TTheory& theory, TRunOutcome& outcome)
        : Inner(inner), Theory(theory), Outcome(outcome) {}

    void Clear() override { Inner.Clear(); }
    void Append(std::string_view line) override { Inner.Append(line); }
    void AppendLines(std::vector<std::string> lines) override {
        if (lines.size() == 3 && lines[0] == "***" && lines[2] == "***")
            Note(lines[1]);
        Inner.AppendLines(std::move(lines));
    }
    std::size_t Count() const override { return Inner.Count(); }
    const std::string& Line(std::size_t index) const override { return Inner.Line(index); }

    void Searching(const TProgress& progress) {
        if (progress.Stage == TStage::Options && progress.Step >= 1)
            Current = static_cast<std::size_t>(progress.Step - 1);
    }

private:
    void Note(const std::string& warning) {
        if (Current >= Theory.Args.Count())
            return;
        const std::string& name = Theory.Args[Current]->Name;
        if (warning == kDepthWarning) {
            if (Outcome.DepthCuts++ == 0)
                Outcome.FirstDepthCut = name;
        } else if (warning.starts_with(kCombinationWarning)) {
            bool proof = warning.compare(kCombinationWarning.size(), 5, "proof") == 0;
            if (Outcome.CombinationCuts++ == 0)
                Outcome.FirstCombinationCut = TSearchCut{name, proof};
        }
    }

    static constexpr std::string_view kDepthWarning =
        "Check whether computation depth was sufficient";
    static constexpr std::string_view kCombinationWarning =
        "Search stopped at too many defence combinations: ";

    Pane& Inner;
    const TTheory& Theory;
    TRunOutcome& Outcome;
    std::size_t Current = std::numeric_limits<std::size_t>::max();
};

template <typename List> void ListExtensions(const List& list, std::vector<std::string>& lines) {
    for (const auto& labeling : list)
        lines.push_back("  " + labeling->DisplayText());
}

} // namespace

bool ListAllOptions(const TTheory& theory, Pane& pane, const std::function<bool()>& more) {
    // A slice is small against any bound and large enough to keep the
    // pane's appends cheap.
    constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
    std::vector<std::string> lines;
    std::size_t bytes = 0;
    auto add = [&](std::string line) {
        bytes += line.size() + 1;
        lines.push_back(std::move(line));
        if (bytes < kSliceBytes)
            return true;
        pane.AppendLines(std::move(lines));
        lines = {};
        bytes = 0;
        return !pane.Full() && (!more || more());
    };
    for (const TArg* arg : theory.Args) {
        if (!add(arg->Name + ":"))
            return false;
        for (const auto& option : arg->Options) {
            if (!add("  " + option->DisplayText()))
                return false;
        }
    }
    pane.AppendLines(std::move(lines));
    return !pane.Full();
}

TRunOutcome RunAnalysis(TTheory& theory, const TRunInput& input, TRunPanes& panes,
                        const TRunControl& outerControl) {
    Stopwatch runWatch;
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
    TLimitLog limits(panes.Rephrased, theory, outcome);
    const TRunControl watched = outerControl.AlsoReportingTo(
        [&limits](const TProgress& progress) { limits.Searching(progress); });
    TMemoryGuard guard(input.MemoryBudget, watched);
    const TRunControl& control = guard.Control();
    const std::string memoryBound =
        std::string(kMemoryStoppedPrefix) + SizeText(input.MemoryBudget);

    if (!ReadInput(input.Lines, theory, control)) {
        // A theory read in part is not analysed at all: its results would
        // look complete.
        theory.ClearArgs();
        malloc_trim(0);
        outcome.Stopped = true;
        outcome.NothingAnalysed = true;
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
        outcome.Milliseconds = runWatch.Milliseconds();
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
        outcome.Stopped = ComputeAllOptions(theory, search, trace, limits, control);
        std::string timing = watch.TimingLine();
        // What a stopped run found is listed too, as long as the run stays
        // within the whole memory bound.
        BoundedPane optionsPane(panes.Options, input.OptionsByteBudget,
                                "*** The Options pane stops here: it passed " +
                                    SizeText(input.OptionsByteBudget) + ".");
        bool whole = ListAllOptions(theory, optionsPane, [&guard] { return guard.WithinBound(); });
        if (!whole && !optionsPane.Full()) {
            outcome.Stopped = true; // listing past the bound would not end within it
            guard.CheckNow();
            panes.Options.Append("*** The Options pane stops here: it reached the memory bound.");
        }
        outcome.OptionsCut = !whole;
        panes.Options.Append("");
        panes.Options.Append(timing);
    }
    trace.Show();
    outcome.TraceCut = trace.Cut();

    if (!outcome.Stopped) {
        TConstArgs ambiguous;
        AmbiguousArgs(theory, ambiguous);
        outcome.AmbiguousArgs = ambiguous.size();
        outcome.TooManyAmbiguous = outcome.AmbiguousArgs > kMaxAmbiguousArgs;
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

            outcome.ExtensionsListed = true;
            outcome.Preferred = preferred.size();
            outcome.SemiStable = semiStable.size();
            outcome.Stable = stable.size();
        }
    }

    // Only a run that went to its end can say its results are complete.
    if (outcome.TraceCut)
        AppendWarning(panes.Rephrased,
                      "The trace was cut at " + megabytes +
                          (outcome.Stopped ? "." : "; the options and extensions are complete"));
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
    outcome.Milliseconds = runWatch.Milliseconds();
    return outcome;
}

} // namespace velmora

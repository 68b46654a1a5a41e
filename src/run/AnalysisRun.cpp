#include "run/AnalysisRun.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <optional>

#include <malloc.h>

#include "base/Pane.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/NameSet.h"
#include "model/Parser.h"
#include "model/Rephrased.h"
#include "model/Theory.h"
#include "run/BoundedPane.h"
#include "run/ExactExtensions.h"
#include "run/MemoryGuard.h"
#include "run/RunSummary.h"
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
        if (IsWarning(lines))
            Note(lines[1]);
        Inner.AppendLines(std::move(lines));
    }
    std::size_t Count() const override { return Inner.Count(); }
    const std::string& Line(std::size_t index) const override { return Inner.Line(index); }

    void Searching(const TProgress& progress) {
        if (progress.Stage == TStage::Options && progress.Step >= 1)
            Current = static_cast<std::size_t>(progress.Step - 1);
    }
    // How many arguments the option search has begun to search.
    std::size_t Reached() const { return Current >= Theory.Args.Count() ? 0 : Current + 1; }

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
        lines.push_back(labeling->DisplayLine());
}

// The preferred walk examines 2^m assignments, each testing every option;
// past this many option tests (about a second) the engine's lists stand in.
constexpr double kLongestWalk = 1.5e8;

bool WalkTooLong(std::size_t ambiguous, std::size_t options) {
    return static_cast<double>(std::uint64_t{1} << ambiguous) *
               static_cast<double>(std::max<std::size_t>(options, 1)) >
           kLongestWalk;
}

// Puts the engine's lists in the order of the preferred walk: by the number
// of the assignment that gives each, bit i set when the i-th ambiguous
// argument is OUT. An extension that leaves an ambiguous argument undecided
// stands where that argument IN would put it.
void OrderByAssignment(const TConstArgs& ambiguous, TExactResult& result) {
    auto number = [&ambiguous](const TProofLabeling& labeling) {
        std::uint64_t k = 0;
        for (std::size_t i = 0; i < ambiguous.size(); ++i)
            if (labeling.OutSet.Contains(*ambiguous[i]))
                k |= std::uint64_t{1} << i;
        return k;
    };
    for (TExactList* list : {&result.Preferred, &result.SemiStable, &result.Stable})
        std::stable_sort(list->Labelings.begin(), list->Labelings.end(),
                         [&](const auto& a, const auto& b) { return number(*a) < number(*b); });
}

// Lists a semantics' labelings after a depth cut, each that the engine does
// not confirm followed by a line that says so.
template <typename List>
void ListChecked(const List& list, const TExactList& exact, const char* semantics,
                 std::vector<std::string>& lines, TRunOutcome& outcome) {
    for (const auto& labeling : list) {
        lines.push_back(labeling->DisplayLine());
        if (exact.Capped)
            continue; // a labeling past the engine's list could still be one
        if (IsListed(*labeling, exact)) {
            ++outcome.Confirmed;
        } else {
            ++outcome.Refuted;
            lines.push_back(std::string("^ not ") + semantics +
                            " extension: the depth cut the search that gave it");
        }
    }
}

// The engine's list of one semantics, in place of the search's.
void ListExact(const char* heading, const TExactList& list, bool stable, const std::string& timing,
               std::vector<std::string>& lines) {
    lines.insert(lines.end(), {"", heading});
    if (stable && list.Labelings.empty())
        lines.emplace_back("  <None>");
    ListExtensions(list.Labelings, lines);
    if (list.Capped)
        lines.push_back("The list stops at " + std::to_string(kMaxExactExtensions) +
                        " extensions; there are more.");
    lines.emplace_back();
    lines.push_back(timing);
}

// The engine's three lists, each with the engine's time.
void ListExactLists(const TExactResult& result, std::vector<std::string>& lines) {
    const std::string timing = std::to_string(result.Milliseconds) + " ms elapsed";
    ListExact("Preferred extensions", result.Preferred, false, timing, lines);
    ListExact("Semi-stable extensions", result.SemiStable, false, timing, lines);
    ListExact("Stable extensions", result.Stable, true, timing, lines);
}

} // namespace

bool ListAllOptions(const TTheory& theory, Pane& pane, const std::function<bool()>& more,
                    std::size_t count) {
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
        if (count-- == 0)
            break;
        if (!add(arg->Name + ":"))
            return false;
        for (const auto& option : arg->Options) {
            if (!add(option->DisplayLine()))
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

    theory.ClearArgs();
    // The last run's theory may have been large: give its memory back before
    // this run is measured against the bound.
    malloc_trim(0);
    TLimitLog limits(panes.Rephrased, theory, outcome);
    const TRunControl watched = outerControl.AlsoReportingTo(
        [&limits](const TProgress& progress) { limits.Searching(progress); });
    TMemoryGuard guard(input.MemoryBudget, watched, input.MemorySpentBefore);
    const TRunControl& control = guard.Control();
    const std::string memoryBound =
        std::string(kMemoryStoppedPrefix) + SizeText(input.MemoryBudget);

    // A stop that comes before the analysis has results leaves nothing
    // analysed; `what` names the moment. The Rephrased pane keeps what was
    // written of it, above the warning.
    bool rephrased = false;
    auto stopUnanalysed = [&](const char* what) {
        // Results of a theory taken in part would look complete. Freeing
        // what was read is left to the caller, so that a stop shows its
        // message at once.
        outcome.Unread = theory.TakeArgs();
        outcome.Stopped = true;
        outcome.NothingAnalysed = true;
        outcome.StoppedWhile = what;
        outcome.MemoryExceeded = guard.Exceeded();
        std::string line =
            (outcome.MemoryExceeded ? memoryBound : std::string("The run was stopped")) +
            " while " + what + "; nothing was analysed.";
        if (!rephrased)
            panes.Rephrased.Clear();
        AppendWarning(panes.Rephrased, line);
        panes.Trace.Clear();
        panes.Options.Clear();
        panes.Extensions.Clear();
        panes.Extensions.Append(line);
        outcome.Milliseconds = runWatch.Milliseconds();
        return outcome;
    };
    // Ranking the names is part of taking the theory in: it lets name sets
    // order many names at once without comparing them.
    if (!ReadInput(input.Lines, theory, control) || !RankNameClasses(theory, control))
        return stopUnanalysed("reading the theory");
    rephrased = true;
    if (!WriteRephrased(theory, panes.Rephrased, control))
        return stopUnanalysed("rephrasing the theory");

    std::vector<std::string> extensions;
    std::vector<std::string> groundedLines;
    // Kept for a run whose search cannot tell which arguments are
    // ambiguous: the engine's lists then say how many grounded leaves open.
    auto grounded = std::make_unique<TProofLabeling>(theory);
    {
        Stopwatch watch;
        if (!ComputeGrounded(theory, *grounded, control))
            return stopUnanalysed("computing the grounded extension");
        std::string timing = watch.TimingLine();
        MemoryPane lines;
        lines.Append("Grounded extension");
        ListLabeling(*grounded, lines);
        lines.Append("");
        lines.Append(timing);
        groundedLines = lines.Lines;
        panes.Extensions.Clear();
        panes.Extensions.AppendLines(std::move(lines.Lines));
    }

    // The engine works on its own thread while the dialectical search runs.
    // Once it has its lists, and the search is still under way, the
    // Extensions pane may show them until the run's end.
    std::atomic<bool> searched{false};
    auto preview = [&panes, &searched, &groundedLines](const TExactResult& result) {
        if (searched.load())
            return;
        std::vector<std::string> lines = groundedLines;
        lines.insert(lines.end(), {"", std::string(kSearchGoesOnLine)});
        ListExactLists(result, lines);
        panes.Extensions.Preview(std::move(lines));
    };
    std::optional<TExactExtensions> exact;
    if (theory.Args.Count() > 0 && ExactEngineFits(theory, input.MemoryBudget))
        exact.emplace(theory, control, preview);

    panes.Options.Clear();
    const std::string megabytes = SizeText(input.TraceByteBudget);
    BoundedPane trace(panes.Trace, input.TraceByteBudget,
                      "*** The trace stops here: it passed " + megabytes + ".");
    TSearchSettings search;
    search.Depth = outcome.Depth;
    search.ShowTrace = input.ShowTrace;
    search.CombinationBound = input.CombinationBound;
    {
        Stopwatch watch;
        outcome.Stopped = ComputeAllOptions(theory, search, trace, limits, control);
        std::string timing = watch.TimingLine();
        // What a stopped run found is listed too, as long as the run stays
        // within the whole memory bound: the arguments up to the one whose
        // search the stop cut, and none that were never searched.
        BoundedPane optionsPane(panes.Options, input.OptionsByteBudget,
                                "*** The Options pane stops here: it passed " +
                                    SizeText(input.OptionsByteBudget) + ".");
        const std::size_t listed =
            outcome.Stopped ? limits.Reached() : std::numeric_limits<std::size_t>::max();
        bool whole = ListAllOptions(
            theory, optionsPane, [&guard] { return guard.WithinBound(); }, listed);
        if (!whole && !optionsPane.Full()) {
            outcome.Stopped = true; // listing past the bound would not end within it
            guard.CheckNow();
            panes.Options.Append("*** The Options pane stops here: it reached the memory bound.");
        }
        outcome.OptionsCut = !whole;
        panes.Options.Append("");
        panes.Options.Append(timing);
    }
    outcome.TraceCut = trace.Cut();
    searched = true;

    TConstArgs ambiguous;
    bool walkTooLong = false;
    if (!outcome.Stopped) {
        AmbiguousArgs(theory, ambiguous);
        outcome.AmbiguousArgs = ambiguous.size();
        outcome.TooManyAmbiguous = outcome.AmbiguousArgs > kMaxAmbiguousArgs;
        std::size_t options = 0;
        for (const TArg* arg : theory.Args)
            options += arg->Options.size();
        walkTooLong = !outcome.TooManyAmbiguous && WalkTooLong(ambiguous.size(), options);
    }
    // The engine's lists, in place of the search's: `why` is the line above
    // them, `ordered` puts them in the preferred walk's order.
    auto listExact = [&](TExactResult& result, const std::string& why, bool ordered) {
        if (ordered)
            OrderByAssignment(ambiguous, result);
        extensions = {"", why};
        ListExactLists(result, extensions);
        outcome.ExactExtensions = true;
        outcome.ExtensionsListed = true;
        outcome.Preferred = result.Preferred.Labelings.size();
        outcome.SemiStable = result.SemiStable.Labelings.size();
        outcome.Stable = result.Stable.Labelings.size();
        outcome.ExactCapped =
            result.Preferred.Capped || result.SemiStable.Capped || result.Stable.Capped;
    };

    if (exact && (outcome.Stopped || outcome.CombinationCuts > 0 || outcome.TooManyAmbiguous)) {
        // The search cannot give the extensions, or what it gives may be
        // false: the engine's lists stand in for its own.
        if (outcome.TooManyAmbiguous)
            panes.Extensions.Append(std::string(kTooManyAmbiguousLine));
        std::optional<TExactResult> result = exact->Wait();
        if (result) {
            // The search stopped or was cut before it could tell which
            // arguments are ambiguous: count what grounded leaves open.
            std::size_t undecided = outcome.AmbiguousArgs;
            if (!outcome.TooManyAmbiguous) {
                undecided = 0;
                for (const TArg* arg : theory.Args)
                    if (!grounded->InSet.Contains(*arg) && !grounded->OutSet.Contains(*arg))
                        ++undecided;
            }
            outcome.Undecided = undecided;
            // Where the grounded extension decides everything the search was
            // still cut, by a stop or a bound: say that, not "0 arguments".
            const std::string because = undecided == 0
                                            ? std::string("a limit cut the dialectical search.")
                                            : "the dialectical search could not decide " +
                                                  std::to_string(undecided) +
                                                  (undecided == 1 ? " argument." : " arguments.");
            listExact(*result,
                      "The extensions below were computed directly from the attacks, because " +
                          because,
                      false);
        } else {
            outcome.Stopped = true; // the run was stopped before the engine was done
        }
    } else if (!outcome.Stopped) {
        // The exact lists are needed only to check what a depth cut gave.
        std::optional<TExactResult> checks;
        if (exact && outcome.DepthCuts > 0)
            checks = exact->Wait();
        else if (exact && !walkTooLong)
            exact->Cancel();
        // A walk that would take too long races the engine: whichever ends
        // first gives the lists. After a depth cut the engine is done
        // already, and its lists are the true ones.
        std::optional<TExactResult> engineFirst;
        if (walkTooLong && checks) {
            engineFirst.swap(checks); // and checks is empty
        }
        const TRunControl walkControl =
            walkTooLong ? TRunControl(control, &exact->FinishedFlag()) : TRunControl();
        TLabelings preferred;
        Stopwatch preferredWatch;
        // What the walk writes into the pane waits until it is known to stand.
        MemoryPane walkLines;
        if (!engineFirst)
            outcome.Stopped =
                ComputePreferred(theory, preferred, walkLines, walkTooLong ? walkControl : control);
        const std::string preferredTiming = preferredWatch.TimingLine();
        if (!engineFirst && walkTooLong) {
            if (outcome.Stopped && !control.StopRequested())
                engineFirst = exact->Wait();
            else
                exact->Cancel();
        }
        if (!engineFirst)
            panes.Extensions.AppendLines(std::move(walkLines.Lines));
        if (engineFirst) {
            outcome.Stopped = false;
            listExact(*engineFirst,
                      "The extensions below were computed directly from the attacks: deciding "
                      "the " +
                          std::to_string(ambiguous.size()) +
                          " dialectically ambiguous arguments one assignment at a time takes "
                          "too long.",
                      true);
        } else {
            outcome.Checked = checks.has_value();
            extensions = {"", "Preferred extensions"};
            if (checks)
                ListChecked(preferred, checks->Preferred, "a preferred", extensions, outcome);
            else
                ListExtensions(preferred, extensions);
            extensions.emplace_back();
            extensions.push_back(preferredTiming);
        }

        if (!outcome.Stopped && !engineFirst) {
            std::vector<TProofLabeling*> semiStable;
            Stopwatch semiStableWatch;
            SelectSemiStable(preferred, semiStable);
            std::string semiStableTiming = semiStableWatch.TimingLine();
            extensions.insert(extensions.end(), {"", "Semi-stable extensions"});
            if (checks)
                ListChecked(semiStable, checks->SemiStable, "a semi-stable", extensions, outcome);
            else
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
            if (checks) {
                ListChecked(stable, checks->Stable, "a stable", extensions, outcome);
                if (stable.empty() && !checks->Stable.Labelings.empty())
                    extensions.push_back("^ there are stable extensions: the depth cut the "
                                         "searches that would have given them");
            } else {
                ListExtensions(stable, extensions);
            }
            extensions.emplace_back();
            extensions.push_back(stableTiming);

            outcome.ExtensionsListed = true;
            outcome.Preferred = preferred.size();
            outcome.SemiStable = semiStable.size();
            outcome.Stable = stable.size();
        }
    }

    // Only a run that went to its end, with no other limit cutting its
    // results, can say they are complete.
    if (outcome.TraceCut)
        AppendWarning(
            panes.Rephrased,
            "The trace was cut at " + megabytes +
                (ResultsCut(outcome) ? "." : "; the options and extensions are complete"));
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

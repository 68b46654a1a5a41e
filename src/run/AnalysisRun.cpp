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
#include "run/Report.h"
#include "semantics/Grounded.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"

namespace velmora {

namespace {

using TClock = std::chrono::steady_clock;

// Whole milliseconds of one computation, on a clock that never jumps.
class Stopwatch {
public:
    Stopwatch() : Start(TClock::now()) {}
    std::int64_t Milliseconds() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - Start).count();
    }

private:
    TClock::time_point Start;
};

std::string SizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// What every stage of one run works with.
struct TRun {
    TRun(TTheory& theory, const TRunInput& input, TRunPanes& panes, const TRunControl& outer)
        : Theory(theory), Input(input), Panes(panes),
          Guard(input.MemoryBudget, outer, input.MemorySpentBefore) {}

    TTheory& Theory;
    const TRunInput& Input;
    TRunPanes& Panes;
    TMemoryGuard Guard;
    const TRunControl& Control() const { return Guard.Control(); }
    Stopwatch Watch;
    TRunOutcome Outcome;
    std::vector<std::string> Grounded; // the grounded block, for the engine's preview
    std::unique_ptr<TExactExtensions> Engine;
    TClock::time_point EngineDeadline;
    std::atomic<bool> Searched{false}; // the preview is over
    TConstArgs Ambiguous;
};

// How the run ended when it was cut short: at the memory bound, or stopped.
TWorkEnd StopEnd(const TRun& run) {
    return {run.Guard.Exceeded() ? TEnd::MemoryBound : TEnd::Stopped, {}};
}

// A stop that came before the analysis had results leaves nothing analysed;
// `what` names the moment. The Rephrased pane keeps what was written of it,
// above the warning.
TRunOutcome StopUnanalysed(TRun& run, const char* what, bool rephrased) {
    TRunOutcome& outcome = run.Outcome;
    // Results of a theory taken in part would look complete. Freeing what
    // was read is left to the caller, so that a stop shows its message at
    // once.
    outcome.Unread = run.Theory.TakeArgs();
    outcome.End = StopEnd(run);
    outcome.NothingAnalysed = true;
    outcome.StoppedWhile = what;
    std::string line = (outcome.MemoryExceeded()
                            ? std::string(kMemoryStoppedPrefix) + SizeText(outcome.MemoryBudget)
                            : std::string("The run was stopped")) +
                       " while " + what + "; nothing was analysed.";
    if (!rephrased)
        run.Panes.Rephrased.Clear();
    AppendWarning(run.Panes.Rephrased, line);
    run.Panes.Trace.Clear();
    run.Panes.Options.Clear();
    run.Panes.Extensions.Clear();
    run.Panes.Extensions.Append(line);
    outcome.Milliseconds = run.Watch.Milliseconds();
    return std::move(outcome);
}

// Stage: the theory read and rephrased. None when the run went on; else the
// outcome of a run stopped before it had results.
std::optional<TRunOutcome> ReadStage(TRun& run) {
    run.Theory.ClearArgs();
    // The last run's theory may have been large: give its memory back before
    // this run is measured against the bound. That is no part of the run's
    // time, which the panes' timings add up to.
    malloc_trim(0);
    run.Watch = Stopwatch();
    // Ranking the names is part of taking the theory in: it lets name sets
    // order many names at once without comparing them.
    if (!ReadInput(run.Input.Lines, run.Theory, run.Control()) ||
        !RankNameClasses(run.Theory, run.Control()))
        return StopUnanalysed(run, "reading the theory", false);
    if (!WriteRephrased(run.Theory, run.Panes.Rephrased, run.Control()))
        return StopUnanalysed(run, "rephrasing the theory", true);
    return std::nullopt;
}

// Stage: the grounded extension, listed at once; then the engine starts
// beside the search, its lists shown as a preview until the search is done.
std::optional<TRunOutcome> GroundedStage(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    outcome.Grounded = std::make_unique<TProofLabeling>(run.Theory);
    Stopwatch watch;
    if (!ComputeGrounded(run.Theory, *outcome.Grounded, run.Control()))
        return StopUnanalysed(run, "computing the grounded extension", true);
    outcome.GroundedMilliseconds = watch.Milliseconds();
    run.Grounded = GroundedLines(outcome);
    run.Panes.Extensions.Clear();
    run.Panes.Extensions.AppendLines(run.Grounded);

    if (run.Theory.Args.Count() == 0 || !ExactEngineFits(run.Theory, run.Input.MemoryBudget))
        return std::nullopt;
    auto preview = [&run](const TExactResult& result) {
        if (!run.Searched.load())
            run.Panes.Extensions.Preview(PreviewLines(run.Grounded, result));
    };
    run.Engine = std::make_unique<TExactExtensions>(run.Theory, run.Control(), preview);
    run.EngineDeadline = TClock::now() + run.Input.EngineTime;
    return std::nullopt;
}

// The counts of the searches that a limit cut, from the search's log.
void NoteSearchCuts(const TTheory& theory, TRunOutcome& outcome) {
    const TSearchLog& log = outcome.Searches;
    for (auto [kind, end] : {std::pair{TLimit::Depth, TSearchEnd::Depth},
                             std::pair{TLimit::Combinations, TSearchEnd::TooMany}}) {
        const auto first = std::find(log.Ends.begin(), log.Ends.end(), end);
        if (first == log.Ends.end())
            continue;
        const auto s = static_cast<std::size_t>(first - log.Ends.begin());
        outcome.Note({kind, static_cast<std::uint64_t>(std::count(first, log.Ends.end(), end)),
                      theory.Args[s / 2]->Name,
                      s % 2 == 0 ? TSearchKind::Proof : TSearchKind::Refutation});
    }
}

// Lists the options of a run, bounded in bytes and by the memory bound:
// what a stopped run found is listed too, the arguments up to the one whose
// search the stop cut, and none that were never searched.
void ListOptions(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    BoundedPane options(run.Panes.Options, run.Input.OptionsByteBudget,
                        "*** The Options pane stops here: it passed " +
                            SizeText(run.Input.OptionsByteBudget) + ".");
    const std::size_t listed = outcome.Stopped() ? outcome.Searches.ArgsReached()
                                                 : std::numeric_limits<std::size_t>::max();
    const bool whole = ListAllOptions(
        run.Theory, options, [&run] { return run.Guard.WithinBound(); }, listed);
    if (!whole && !options.Full()) {
        // Listing past the bound would not end within it.
        run.Guard.CheckNow();
        outcome.End = StopEnd(run);
        run.Panes.Options.Append("*** The Options pane stops here: it reached the memory bound.");
    }
    if (!whole)
        outcome.Note(TLimit::OptionsCut);
    run.Panes.Options.Append("");
    run.Panes.Options.Append(std::to_string(outcome.OptionsMilliseconds) + " ms elapsed");
}

// Stage: every argument's options, with the trace; then the Options pane.
void OptionsStage(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    run.Panes.Options.Clear();
    BoundedPane trace(run.Panes.Trace, run.Input.TraceByteBudget,
                      "*** The trace stops here: it passed " + SizeText(run.Input.TraceByteBudget) +
                          ".");
    TSearchSettings search;
    search.Depth = outcome.Depth;
    search.ShowTrace = run.Input.ShowTrace;
    search.CombinationBound = run.Input.CombinationBound;
    Stopwatch watch;
    if (SearchAllOptions(run.Theory, search, trace, outcome.Searches, run.Control()) !=
        TEnd::Complete)
        outcome.End = StopEnd(run);
    outcome.OptionsMilliseconds = watch.Milliseconds();
    NoteSearchCuts(run.Theory, outcome);
    ListOptions(run);
    if (trace.Cut())
        outcome.Note(TLimit::TraceCut);
    run.Searched = true;
}

// What the search left for the lists, as the choice between its lists and
// the engine's needs it.
TSearchForLists SearchForLists(const TRunOutcome& outcome) {
    TSearchForLists search;
    search.Stopped = outcome.Stopped() && !outcome.Walked; // before the walk
    search.CombinationCut = outcome.Limit(TLimit::Combinations) != nullptr;
    search.TooManyAmbiguous = outcome.Limit(TLimit::Ambiguous) != nullptr;
    search.DepthCut = outcome.Limit(TLimit::Depth) != nullptr;
    search.Walk = outcome.Walk;
    return search;
}

// Stage: the preferred walk over the ambiguous arguments, within its bound,
// then the semi-stable and stable extensions selected from its list.
void ExtensionsStage(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    if (outcome.Stopped())
        return;
    // A stop that came while the options were listed ends the run here:
    // telling the ambiguous arguments apart alone takes a while on a large
    // theory.
    if (run.Control().StopRequested()) {
        outcome.End = StopEnd(run);
        return;
    }
    AmbiguousArgs(run.Theory, run.Ambiguous);
    outcome.AmbiguousArgs = run.Ambiguous.size();
    if (outcome.AmbiguousArgs > static_cast<std::size_t>(kMaxAmbiguousArgs))
        outcome.Note(TLimit::Ambiguous);
    if (ChooseLists(SearchForLists(outcome), run.Engine != nullptr) != TEngineReason::None)
        return;
    // What the walk writes into the pane is rendered from the outcome.
    MemoryPane walkLines;
    const TWalkBound bound =
        run.Engine ? WalkBoundOf(outcome.Limit(TLimit::Depth) != nullptr) : TWalkBound{};
    Stopwatch watch;
    outcome.Walk =
        ComputePreferredWithin(run.Theory, run.Ambiguous, outcome.SearchLabelings, walkLines, bound,
                               run.Control(), &outcome.SearchCandidates);
    outcome.Preferred.Milliseconds = watch.Milliseconds();
    if (outcome.Walk == TWalkEnd::TooLong)
        return;
    outcome.Walked = true;
    for (const auto& labeling : outcome.SearchLabelings)
        outcome.Preferred.Labelings.push_back(labeling.get());
    if (outcome.Walk == TWalkEnd::Stopped) {
        outcome.End = StopEnd(run);
        return;
    }
    std::vector<TProofLabeling*> semiStable, stable;
    Stopwatch semiStableWatch;
    SelectSemiStable(outcome.SearchLabelings, semiStable);
    outcome.SemiStable.Milliseconds = semiStableWatch.Milliseconds();
    Stopwatch stableWatch;
    SelectStable(run.Theory, outcome.SearchLabelings, stable);
    outcome.Stable.Milliseconds = stableWatch.Milliseconds();
    outcome.SemiStable.Labelings.assign(semiStable.begin(), semiStable.end());
    outcome.Stable.Labelings.assign(stable.begin(), stable.end());
    outcome.ExtensionsListed = true;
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

// The engine's list as the outcome lists it.
TExtensionList EngineList(const TExactList& exact, std::int64_t milliseconds) {
    TExtensionList list;
    list.Source = TListSource::Engine;
    for (const auto& labeling : exact.Labelings)
        list.Labelings.push_back(labeling.get());
    list.Capped = exact.Capped;
    list.Total = exact.Total;
    list.Milliseconds = milliseconds;
    return list;
}

// How many arguments the grounded extension leaves undecided.
std::size_t UndecidedByGrounded(const TTheory& theory, const TProofLabeling& grounded) {
    std::size_t undecided = 0;
    for (const TArg* arg : theory.Args)
        if (!grounded.InSet.Contains(*arg) && !grounded.OutSet.Contains(*arg))
            ++undecided;
    return undecided;
}

// The engine's lists in place of the search's, for `reason`.
void ListEngineLists(TRun& run, TEngineReason reason) {
    TRunOutcome& outcome = run.Outcome;
    TExactResult& result = *outcome.Engine;
    if (reason == TEngineReason::WalkTooLong)
        OrderByAssignment(run.Ambiguous, result);
    // The search stopped or was cut before it could tell which arguments are
    // ambiguous: count what grounded leaves open.
    outcome.Undecided = outcome.Limit(TLimit::Ambiguous) != nullptr
                            ? outcome.AmbiguousArgs
                            : UndecidedByGrounded(run.Theory, *outcome.Grounded);
    outcome.EngineReason = reason;
    outcome.Preferred = EngineList(result.Preferred, result.Milliseconds);
    outcome.SemiStable = EngineList(result.SemiStable, result.Milliseconds);
    outcome.Stable = EngineList(result.Stable, result.Milliseconds);
    outcome.ExtensionsListed = true;
}

// Checks each listed labeling of `list` against the engine's `exact` list
// of that semantics; false when stopped first.
bool CheckList(TExtensionList& list, const TExactList& exact, TSemantics semantics, TRun& run) {
    TLabelingCheck check(run.Engine->Graph(), semantics, exact, run.Control());
    for (const TProofLabeling* labeling : list.Labelings) {
        if (run.Control().StopRequested())
            return false;
        const std::optional<bool> is = check.IsExtension(*labeling);
        if (!is)
            return false;
        list.Checks.push_back(*is ? TCheck::Confirmed : TCheck::Refuted);
    }
    return true;
}

// After a depth cut, every listed labeling checked on its own.
void CheckSearchLists(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    const TExactResult& result = *outcome.Engine;
    const bool checked =
        CheckList(outcome.Preferred, result.Preferred, TSemantics::Preferred, run) &&
        (!outcome.ExtensionsListed ||
         (CheckList(outcome.SemiStable, result.SemiStable, TSemantics::SemiStable, run) &&
          CheckList(outcome.Stable, result.Stable, TSemantics::Stable, run)));
    if (!checked) {
        for (TExtensionList* list : {&outcome.Preferred, &outcome.SemiStable, &outcome.Stable})
            list->Checks.clear();
        outcome.End = StopEnd(run);
        return;
    }
    outcome.Checked = true;
    outcome.StableHidden = outcome.ExtensionsListed && outcome.Stable.Labelings.empty() &&
                           !result.Stable.Labelings.empty();
}

// Stage: the engine's word. Its lists stand in where the choice says so, and
// after a depth cut they check the search's; the run waits for them no
// longer than their time.
void ArbitrationStage(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    if (!run.Engine)
        return;
    const TEngineReason reason = ChooseLists(SearchForLists(outcome), true);
    const bool needed = reason != TEngineReason::None || outcome.Limit(TLimit::Depth) != nullptr;
    if (!needed || (outcome.Stopped() && reason == TEngineReason::None)) {
        run.Engine->Cancel();
        return;
    }
    switch (run.Engine->Wait(run.EngineDeadline)) {
    case TEngineEnd::Lists:
        outcome.Engine = std::move(run.Engine->Result());
        break;
    case TEngineEnd::TimedOut:
        outcome.Note(TLimit::EngineTime);
        return;
    case TEngineEnd::Stopped:
    case TEngineEnd::Failed:
        if (reason != TEngineReason::None)
            outcome.End = StopEnd(run); // the run was stopped before the engine was done
        return;
    }
    if (reason != TEngineReason::None)
        ListEngineLists(run, reason);
    else if (outcome.Walked)
        CheckSearchLists(run);
}

// Stage: the lists of the semantics asked for, from the engine, once the
// panes' results are had.
void LabellingsStage(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    if (run.Input.Semantics.empty() || outcome.Stopped())
        return;
    outcome.Labellings =
        ListSemantics(run.Theory, run.Input.Semantics, run.Control(), run.Input.EngineTime);
    for (const TSemanticsList& list : outcome.Labellings)
        if (list.End != TEnd::Complete)
            outcome.End = StopEnd(run);
    Pane* pane = run.Panes.Labellings;
    if (pane == nullptr)
        return;
    // The text is work of the run like any other: it stops where the
    // computations stop, leaving the rest of the bound for the panes'
    // listing of what the run found.
    const bool whole = WriteLabellingLines(
        run.Theory, outcome, [pane](const std::string& line) { pane->Append(line); },
        [&run] { return !run.Guard.Exceeded(); });
    if (!whole) {
        outcome.End = StopEnd(run);
        pane->AppendLines({"", StoppedLine(outcome)});
    }
}

bool AnyCapped(const TRunOutcome& outcome) {
    for (const TExtensionList* list : {&outcome.Preferred, &outcome.SemiStable, &outcome.Stable})
        if (list->Capped)
            return true;
    return std::any_of(outcome.Labellings.begin(), outcome.Labellings.end(),
                       [](const TSemanticsList& list) { return list.Capped; });
}

// Stage: the Extensions pane and the run's warnings, from the outcome.
TRunOutcome ReportStage(TRun& run) {
    TRunOutcome& outcome = run.Outcome;
    if (AnyCapped(outcome))
        outcome.Note(TLimit::ListCap);
    if (outcome.Stopped())
        outcome.Note(outcome.MemoryExceeded() ? TLimit::MemoryBound : TLimit::Stopped);
    AppendRunWarnings(run.Theory, outcome, run.Panes.Rephrased);
    run.Panes.Extensions.AppendLines(ExtensionLines(outcome));
    outcome.Milliseconds = run.Watch.Milliseconds();
    return std::move(outcome);
}

} // namespace

TRunOutcome RunAnalysis(TTheory& theory, const TRunInput& input, TRunPanes& panes,
                        const TRunControl& control) {
    TRun run(theory, input, panes, control);
    run.Outcome.Depth = input.Depth;
    run.Outcome.TraceBytes = input.TraceByteBudget;
    run.Outcome.MemoryBudget = input.MemoryBudget;
    run.Outcome.EngineTime = input.EngineTime;
    if (std::optional<TRunOutcome> stopped = ReadStage(run))
        return std::move(*stopped);
    if (std::optional<TRunOutcome> stopped = GroundedStage(run))
        return std::move(*stopped);
    OptionsStage(run);
    ExtensionsStage(run);
    ArbitrationStage(run);
    LabellingsStage(run);
    return ReportStage(run);
}

} // namespace velmora

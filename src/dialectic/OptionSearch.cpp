#include "dialectic/OptionSearch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Pane.h"
#include "dialectic/NameClasses.h"
#include "model/Labeling.h"
#include "model/Theory.h"

namespace velmora {

void AddStartOption(TArg& arg, TSearchKind kind) {
    auto start = std::make_unique<TProofLabeling>(*arg.Theory, &arg);
    if (kind == TSearchKind::Proof) {
        start->InSet.Add(arg);
        start->NewInSet.Add(arg);
    } else {
        start->OutSet.Add(arg);
        start->NewOutSet.Add(arg);
    }
    arg.Options.push_back(std::move(start));
}

namespace {

// Lets the snapshot's sets go, so that they share no names with the options.
void ReleaseSnapshot(TArg& arg) {
    for (auto& snapshot : arg.PreviousOptions) {
        snapshot->InSet.Clear();
        snapshot->OutSet.Clear();
    }
}

// After an attack step, which puts every name it adds OUT into NewOutSet as
// well (empty before the step).
bool GainedOutNames(const TArg& arg) {
    return std::any_of(arg.Options.begin(), arg.Options.end(),
                       [](const auto& option) { return !option->NewOutSet.Empty(); });
}

// The snapshot that would have been taken before the attack step just made.
void SnapshotBeforeAttack(TArg& arg) {
    SnapshotOptions(arg);
    for (std::size_t i = 0; i < arg.Options.size(); ++i)
        arg.PreviousOptions[i]->OutSet.RemoveAll(arg.Options[i]->NewOutSet);
}

// What a search carries from one step to the next.
struct TSearchState {
    TArg& Arg;
    const TSearchKind Kind;
    const TSearchSettings& Settings;
    Pane& Trace;
    const TRunControl& Control;
    TNameClasses& Classes;
    // Whether the latest step ran without a snapshot (see Step).
    bool AttackWithoutSnapshot = false;
    bool DefenceWithoutSnapshot = false;
};

// Step `k` of the search; none while the search goes on.
std::optional<TSearchEnd> Step(TSearchState& search, std::int64_t k) {
    TArg& arg = search.Arg;
    const bool proof = search.Kind == TSearchKind::Proof;
    if (search.Control.StopRequested())
        return TSearchEnd::Stopped;
    // Only the proof search's first step meets options whose IN names were
    // never tested; every later step knows its options were.
    const bool attack = StepOfLevel(search.Kind, k) == TLevelStep::Attack;
    const TOptionChecks checks = proof && k == 1 ? TOptionChecks::Full : TOptionChecks::ChangesOnly;
    // Steps on tested options need no snapshot, and without one an attack
    // step adds to the options' own names in place instead of copying them.
    // An attack step on them drops none and adds to no IN names, so it
    // leaves them unchanged exactly when none gained an OUT name; a defence
    // step tells itself, and takes the snapshot when it ends the search.
    // Only a step that the depth makes the last takes one first.
    search.AttackWithoutSnapshot = attack && checks == TOptionChecks::ChangesOnly;
    search.DefenceWithoutSnapshot =
        !attack && checks == TOptionChecks::ChangesOnly && k < search.Settings.Depth;
    if (search.AttackWithoutSnapshot || search.DefenceWithoutSnapshot)
        ReleaseSnapshot(arg);
    else if (!SnapshotOptions(arg, search.Control))
        return TSearchEnd::Stopped;
    bool unchanged = false;
    const TStepEnd step =
        attack ? AttackStep(arg, checks, search.Control)
               : DefenceStep(arg, search.Classes, search.Settings.CombinationBound, search.Control,
                             checks, search.DefenceWithoutSnapshot ? &unchanged : nullptr);
    if (step == TStepEnd::TooMany)
        return TSearchEnd::TooMany;
    if (step == TStepEnd::Stopped)
        return TSearchEnd::Stopped;
    if (search.AttackWithoutSnapshot    ? !GainedOutNames(arg)
        : search.DefenceWithoutSnapshot ? unchanged
                                        : OptionsUnchanged(arg)) {
        TraceUnchanged(arg, k, search.Trace);
        return TSearchEnd::Unchanged;
    }
    TraceLevel(arg, k, search.Kind, search.Settings.ShowTrace, search.Trace, search.Control);
    return std::nullopt;
}

// One search of `arg`, from its start option to the end of its last level.
TSearchEnd Search(TSearchState search) {
    TArg& arg = search.Arg;
    AddStartOption(arg, search.Kind);
    TraceLevel(arg, 0, search.Kind, search.Settings.ShowTrace, search.Trace, search.Control);
    TSearchEnd end = TSearchEnd::Depth;
    const std::int64_t depth = search.Settings.Depth;
    for (std::int64_t k = 1; k <= depth; ++k) {
        if (const std::optional<TSearchEnd> ended = Step(search, k)) {
            end = *ended;
            break;
        }
    }
    // The snapshot is left as the options were before the last step, as a
    // step with a snapshot leaves it: an attack step added their NewOutSet
    // names, and a defence step that did not end the search by changing
    // nothing left them as they were.
    if (search.AttackWithoutSnapshot)
        SnapshotBeforeAttack(arg);
    else if (search.DefenceWithoutSnapshot && end != TSearchEnd::Unchanged)
        SnapshotOptions(arg);
    if (search.Settings.ShowTrace)
        search.Trace.Append("");
    return end;
}

// One search of `arg`, told in the log.
TSearchEnd LoggedSearch(TArg& arg, TSearchKind kind, const TSearchSettings& settings, Pane& trace,
                        TSearchLog& log, const TRunControl& control, TNameClasses& classes) {
    if (settings.ShowTrace)
        log.TraceStarts.push_back(trace.Full() || trace.Count() >= TSearchLog::kNotTraced
                                      ? TSearchLog::kNotTraced
                                      : static_cast<std::uint32_t>(trace.Count()));
    const TSearchEnd end = Search({arg, kind, settings, trace, control, classes});
    log.Ends.push_back(end);
    return end;
}

// Both searches of `arg`, with the name classes of its theory; true when
// the stop request ended them.
bool SearchBoth(TArg& arg, const TSearchSettings& settings, Pane& trace, TSearchLog& log,
                const TRunControl& control, TNameClasses& classes) {
    arg.Options.clear();
    TSearchEnd end = LoggedSearch(arg, TSearchKind::Proof, settings, trace, log, control, classes);
    if (end == TSearchEnd::Stopped)
        return true;
    TLabelings proofOptions = std::move(arg.Options);
    arg.Options.clear();

    end = LoggedSearch(arg, TSearchKind::Refutation, settings, trace, log, control, classes);
    TLabelings refutationOptions = std::move(arg.Options);
    arg.Options = std::move(proofOptions);
    for (auto& option : refutationOptions)
        arg.Options.push_back(std::move(option));
    return end == TSearchEnd::Stopped;
}

// The warning of search `s` of `arg` (the proof search when `s` is even),
// when a limit cut it.
void AppendWarningOf(const TArg& arg, std::size_t s, TSearchEnd end, Pane& rephrased) {
    if (end == TSearchEnd::Depth)
        AppendWarning(rephrased, "Check whether computation depth was sufficient");
    else if (end == TSearchEnd::TooMany)
        AppendWarning(rephrased, "Search stopped at too many defence combinations: " +
                                     std::string(SearchWord(s % 2 == 0 ? TSearchKind::Proof
                                                                       : TSearchKind::Refutation)) +
                                     " options of " + arg.Name);
}

} // namespace

TEnd SearchAllOptions(TTheory& theory, const TSearchSettings& settings, Pane& trace,
                      TSearchLog& log, const TRunControl& control) {
    trace.Clear();
    log = {};
    // A theory searched before keeps no options from that search, also for
    // the arguments that a stop request leaves unsearched.
    for (TArg* arg : theory.Args) {
        arg->Options.clear();
        arg->PreviousOptions.clear();
    }
    TNameClasses classes(theory);
    const std::size_t total = theory.Args.Count();
    for (std::size_t i = 0; i < total; ++i) {
        if (control.StopRequested())
            return TEnd::Stopped;
        control.Report(TStage::Options, i + 1, total);
        if (SearchBoth(*theory.Args[i], settings, trace, log, control, classes))
            return TEnd::Stopped;
    }
    return TEnd::Complete;
}

void AppendSearchWarnings(const TTheory& theory, const TSearchLog& log, Pane& rephrased) {
    for (std::size_t s = 0; s < log.Ends.size(); ++s)
        AppendWarningOf(*theory.Args[s / 2], s, log.Ends[s], rephrased);
}

bool ComputeAllOptions(TTheory& theory, const TSearchSettings& settings, Pane& trace,
                       Pane& rephrased, const TRunControl& control) {
    TSearchLog log;
    const TEnd end = SearchAllOptions(theory, settings, trace, log, control);
    AppendSearchWarnings(theory, log, rephrased);
    return end != TEnd::Complete;
}

bool ComputeOptions(TArg& arg, const TSearchSettings& settings, Pane& trace, Pane& rephrased,
                    const TRunControl& control) {
    TNameClasses classes(*arg.Theory);
    TSearchLog log;
    const bool stopped = SearchBoth(arg, settings, trace, log, control, classes);
    for (std::size_t s = 0; s < log.Ends.size(); ++s)
        AppendWarningOf(arg, s, log.Ends[s], rephrased);
    return stopped;
}

void ListArgOptions(const TArg& arg, Pane& pane) {
    AppendOptionLines(arg, {}, pane);
}

} // namespace velmora

#include "dialectic/OptionSearch.h"

#include <algorithm>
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

enum class TSearchEnd {
    Unchanged, // a step left the options as they were
    Depth,     // Depth steps ran
    TooMany,   // a defence step had too many combinations
    Stopped,   // the stop request came
};

std::string LevelLine(std::int64_t level) {
    return std::to_string(level) + ":";
}

// Appends `lines`, then the line of every option of `arg`, to `pane` a
// slice at a time: the options of one level can make gigabytes of text, so
// the lines stop once the pane is full or the stop request came.
void AppendOptionLinesInSlices(const TArg& arg, std::vector<std::string> lines, Pane& pane,
                               const TRunControl& control) {
    constexpr std::size_t kSliceBytes = std::size_t{1} << 20;
    std::size_t bytes = 0;
    for (const auto& option : arg.Options) {
        if (bytes >= kSliceBytes) {
            pane.AppendLines(std::move(lines));
            lines = {};
            bytes = 0;
            if (pane.Full() || control.StopRequested())
                return;
        }
        lines.push_back(option->DisplayLine());
        bytes += lines.back().size() + 1;
    }
    pane.AppendLines(std::move(lines));
}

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

// One search of `arg`, from its start option to the end of its last level.
TSearchEnd Search(TArg& arg, TSearchKind kind, const TSearchSettings& settings, Pane& trace,
                  Pane& rephrased, const TRunControl& control, TNameClasses& classes) {
    const bool proof = kind == TSearchKind::Proof;
    const std::string_view word = proof ? "proof" : "refutation";

    AddStartOption(arg, kind);
    TraceLevel(arg, 0, word, settings.ShowTrace, trace, control);

    TSearchEnd end = TSearchEnd::Depth;
    bool attackWithoutSnapshot = false;
    bool defenceWithoutSnapshot = false;
    const std::int64_t depth = settings.Depth;
    for (std::int64_t k = 1; k <= depth; ++k) {
        if (control.StopRequested()) {
            end = TSearchEnd::Stopped;
            break;
        }
        // The proof search attacks at odd steps, the refutation search at
        // even ones.
        // Only the proof search's first step meets options whose IN names
        // were never tested; every later step knows its options were.
        const bool attack = (k % 2 == 1) == proof;
        const TOptionChecks checks =
            proof && k == 1 ? TOptionChecks::Full : TOptionChecks::ChangesOnly;
        // Steps on tested options need no snapshot, and without one they add
        // to the options' own names in place instead of copying them. An
        // attack step on them drops none and adds to no IN names, so it
        // leaves them unchanged exactly when none gained an OUT name; a
        // defence step tells itself, and takes the snapshot when it ends the
        // search. Only a step that the depth makes the last takes one first.
        attackWithoutSnapshot = attack && checks == TOptionChecks::ChangesOnly;
        defenceWithoutSnapshot = !attack && checks == TOptionChecks::ChangesOnly && k < depth;
        if (attackWithoutSnapshot || defenceWithoutSnapshot) {
            ReleaseSnapshot(arg);
        } else if (!SnapshotOptions(arg, control)) {
            end = TSearchEnd::Stopped;
            break;
        }
        bool unchanged = false;
        const TStepEnd step =
            attack ? AttackStep(arg, checks, control)
                   : DefenceStep(arg, classes, settings.CombinationBound, control, checks,
                                 defenceWithoutSnapshot ? &unchanged : nullptr);
        if (step == TStepEnd::TooMany) {
            end = TSearchEnd::TooMany;
            break;
        }
        if (step == TStepEnd::Stopped) {
            end = TSearchEnd::Stopped;
            break;
        }
        if (attackWithoutSnapshot    ? !GainedOutNames(arg)
            : defenceWithoutSnapshot ? unchanged
                                     : OptionsUnchanged(arg)) {
            // The stop lines are written with the trace off too.
            trace.AppendLines(
                {LevelLine(k), arg.Options.empty() ? "  <none>" : "  <as previous level>"});
            end = TSearchEnd::Unchanged;
            break;
        }
        TraceLevel(arg, k, word, settings.ShowTrace, trace, control);
    }

    // The snapshot is left as the options were before the last step, as a
    // step with a snapshot leaves it: an attack step added their NewOutSet
    // names, and a defence step that did not end the search by changing
    // nothing left them as they were.
    if (attackWithoutSnapshot)
        SnapshotBeforeAttack(arg);
    else if (defenceWithoutSnapshot && end != TSearchEnd::Unchanged)
        SnapshotOptions(arg);

    if (end == TSearchEnd::Depth)
        AppendWarning(rephrased, "Check whether computation depth was sufficient");
    else if (end == TSearchEnd::TooMany)
        AppendWarning(rephrased, "Search stopped at too many defence combinations: " +
                                     std::string(word) + " options of " + arg.Name);
    if (settings.ShowTrace)
        trace.Append("");
    return end;
}

// Both searches of `arg`, with the name classes of its theory.
bool SearchBoth(TArg& arg, const TSearchSettings& settings, Pane& trace, Pane& rephrased,
                const TRunControl& control, TNameClasses& classes) {
    arg.Options.clear();
    TSearchEnd end = Search(arg, TSearchKind::Proof, settings, trace, rephrased, control, classes);
    if (end == TSearchEnd::Stopped)
        return true;
    TLabelings proofOptions = std::move(arg.Options);
    arg.Options.clear();

    end = Search(arg, TSearchKind::Refutation, settings, trace, rephrased, control, classes);
    TLabelings refutationOptions = std::move(arg.Options);
    arg.Options = std::move(proofOptions);
    for (auto& option : refutationOptions)
        arg.Options.push_back(std::move(option));
    return end == TSearchEnd::Stopped;
}

} // namespace

bool ComputeAllOptions(TTheory& theory, const TSearchSettings& settings, Pane& trace,
                       Pane& rephrased, const TRunControl& control) {
    trace.Clear();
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
            return true;
        control.Report(TStage::Options, i + 1, total);
        if (SearchBoth(*theory.Args[i], settings, trace, rephrased, control, classes))
            return true;
    }
    return false;
}

bool ComputeOptions(TArg& arg, const TSearchSettings& settings, Pane& trace, Pane& rephrased,
                    const TRunControl& control) {
    TNameClasses classes(*arg.Theory);
    return SearchBoth(arg, settings, trace, rephrased, control, classes);
}

void TraceLevel(const TArg& arg, std::int64_t level, std::string_view word, bool showTrace,
                Pane& trace, const TRunControl& control) {
    // A full pane drops every line, so none is made.
    if (!showTrace || trace.Full())
        return;
    std::vector<std::string> lines;
    if (level == 0)
        lines.push_back("Partial " + std::string(word) + " options of " + arg.Name);
    lines.push_back(LevelLine(level));
    AppendOptionLinesInSlices(arg, lines, trace, control);
}

bool SnapshotOptions(TArg& arg, const TRunControl& control) {
    // The labelings of the previous snapshot are filled again where there
    // are enough of them; their sets share the options' names, not copy them.
    TLabelings& snapshot = arg.PreviousOptions;
    snapshot.resize(std::min(snapshot.size(), arg.Options.size()));
    for (std::size_t i = 0; i < arg.Options.size(); ++i) {
        if (control.StopRequested())
            return false;
        if (i == snapshot.size())
            snapshot.push_back(std::make_unique<TProofLabeling>(*arg.Theory, &arg));
        snapshot[i]->InSet = arg.Options[i]->InSet;
        snapshot[i]->OutSet = arg.Options[i]->OutSet;
    }
    return true;
}

bool OptionsUnchanged(const TArg& arg) {
    for (std::size_t i = 0; i < arg.Options.size(); ++i) {
        if (!SameAsSnapshot(arg, *arg.Options[i], i))
            return false;
    }
    return true;
}

bool SameAsSnapshot(const TArg& arg, const TProofLabeling& option, std::size_t position) {
    if (position >= arg.PreviousOptions.size())
        return false;
    const TProofLabeling& snapshot = *arg.PreviousOptions[position];
    return snapshot.InSet.SameText(option.InSet) && snapshot.OutSet.SameText(option.OutSet);
}

void ListArgOptions(const TArg& arg, Pane& pane) {
    AppendOptionLinesInSlices(arg, {}, pane, TRunControl());
}

} // namespace velmora

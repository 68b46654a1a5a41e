#include "dialectic/Steps.h"

#include <algorithm>
#include <limits>

#include "dialectic/MinimalDefences.h"
#include "dialectic/NameClasses.h"
#include "model/Labeling.h"

namespace velmora {

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// Up to this many combinations the filter alone is cheaper than leaving out
// conflicting sets during the search.
constexpr std::uint64_t kFewCombinations = 256;

// How many successors the consistency filter tests between two looks at the
// stop request.
constexpr std::size_t kFilterPollInterval = 256;

std::uint64_t SaturatingMultiply(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0)
        return 0;
    return a > kSaturated / b ? kSaturated : a * b;
}

// Builds the successor for one combination: `chosen` holds one defender per
// unanswered name, in the order of the unanswered names.
std::unique_ptr<TProofLabeling> MakeSuccessor(const TProofLabeling& option,
                                              const std::vector<const TArg*>& chosen) {
    auto successor = std::make_unique<TProofLabeling>(*option.Theory, option.Owner);
    for (const TArg* defender : chosen)
        successor->NewInSet.Add(*defender);
    // Merging the combination's set keeps, for a name present on both sides,
    // the IN name, and otherwise the combination's first-added letter case:
    // the same as adding the defenders to the IN names one by one.
    successor->InSet = option.InSet;
    successor->InSet.AddAll(successor->NewInSet);
    successor->OutSet = option.OutSet;
    return successor;
}

// IsConsistent of a successor of `parent`, when the parent's IN names are
// conflict-free and its OUT names outside NewOutSet are attacked: only the
// defenders that the successor added, and the names the parent put OUT
// last, can fail the test.
bool IsConsistentSuccessor(const TProofLabeling& parent, const TProofLabeling& successor,
                           const TNameClasses& classes) {
    const NameSet& in = successor.InSet;
    for (const TArg* defender : successor.NewInSet) {
        if (parent.InSet.Contains(*defender))
            continue; // not added: the parent's IN name stands
        // The defender is the IN name of its name now: its attackers must
        // not be IN, and nothing of its name may attack an IN name.
        for (const TArg* attacker : defender->Attackers) {
            if (in.Contains(*attacker))
                return false;
        }
        for (const TArg* twin : classes.Members(classes.Of(*defender))) {
            for (const TArg* target : twin->Targets) {
                int at = in.IndexOf(*target);
                if (at >= 0 && in.Arg(static_cast<std::size_t>(at)) == target)
                    return false;
            }
        }
    }
    for (const TArg* name : parent.NewOutSet) {
        if (!successor.IsAttackedByIn(*name))
            return false;
    }
    return true;
}

TDefenceBudget BudgetOf(std::uint64_t combinationBound) {
    return TDefenceBudget{combinationBound,
                          SaturatingMultiply(combinationBound, kDefenceWorkPerOption)};
}

// Which successors an expansion makes: all, or only those that can pass the
// consistency filter's conflict test.
enum class TSuccessors { All, ConflictFree };

// The expansion once its unanswered names are known.
TExpansion Expand(const TProofLabeling& option, const std::vector<const TArg*>& unanswered,
                  TNameClasses& classes, TLabelings& successors, TDefenceBudget& budget,
                  const TRunControl& control, TSuccessors which) {
    successors.clear();
    if (unanswered.empty())
        return TExpansion::Unchanged;
    const std::uint64_t combinations = CountCombinations(unanswered);
    if (combinations == 0)
        return TExpansion::Dropped;

    const std::uint64_t held = option.InSet.Count() + option.OutSet.Count();
    auto take = [&](const std::vector<const TArg*>& chosen) {
        successors.push_back(MakeSuccessor(option, chosen));
    };
    TDefenceSearchEnd end = MinimalDefences(
        unanswered, classes, held, budget, control, take,
        which == TSuccessors::ConflictFree && combinations > kFewCombinations ? &option.InSet
                                                                              : nullptr);
    if (end == TDefenceSearchEnd::TooMany)
        return TExpansion::TooMany;
    if (end == TDefenceSearchEnd::Stopped)
        return TExpansion::Stopped;
    return TExpansion::Replaced;
}

} // namespace

bool AddAttackersOut(TProofLabeling& option) {
    // Every attacker in turn goes OUT, and into the frontier when it was new
    // there; done as one bulk add, since an argument can have many attackers.
    std::vector<const TArg*> attackers;
    for (const TArg* name : option.NewInSet)
        attackers.insert(attackers.end(), name->Attackers.begin(), name->Attackers.end());
    std::vector<const TArg*> added = option.OutSet.AddNew(attackers);
    option.NewOutSet.AddInOrder(added);
    return !added.empty();
}

bool IsConflictFree(const TProofLabeling& labeling) {
    for (const TArg* name : labeling.InSet) {
        for (const TArg* attacker : name->Attackers) {
            if (labeling.InSet.Contains(*attacker))
                return false;
        }
    }
    return true;
}

bool AllOutAttackedByIn(const TProofLabeling& labeling) {
    for (const TArg* name : labeling.OutSet) {
        if (!labeling.IsAttackedByIn(*name))
            return false;
    }
    return true;
}

bool IsConsistent(const TProofLabeling& labeling) {
    return IsConflictFree(labeling) && AllOutAttackedByIn(labeling);
}

std::vector<const TArg*> UnansweredNames(const TProofLabeling& option) {
    std::vector<const TArg*> unanswered;
    for (const TArg* name : option.NewOutSet) {
        if (!option.IsAttackedByIn(*name))
            unanswered.push_back(name);
    }
    return unanswered;
}

std::uint64_t CountCombinations(const std::vector<const TArg*>& unanswered) {
    // A saturated product still turns 0 at a name without attackers.
    std::uint64_t count = 1;
    for (const TArg* name : unanswered)
        count = SaturatingMultiply(count, name->Attackers.Count());
    return count;
}

TExpansion ExpandDefence(const TProofLabeling& option, TLabelings& successors,
                         std::uint64_t combinationBound, const TRunControl& control) {
    TDefenceBudget budget = BudgetOf(combinationBound);
    TNameClasses classes(*option.Theory);
    return Expand(option, UnansweredNames(option), classes, successors, budget, control,
                  TSuccessors::All);
}

void AttackStep(TArg& arg) {
    AttackStep(arg, TOptionChecks::Full, TRunControl());
}

TStepEnd AttackStep(TArg& arg, TOptionChecks checks, const TRunControl& control) {
    TLabelings& options = arg.Options;
    // Which options the step makes conflicting; they go once every option
    // is done, so that a stopped step can still give back every option.
    std::vector<bool> drop(options.size(), false);
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (control.StopRequested()) {
            // Before a step NewOutSet is empty, so what it holds now is
            // exactly what this step added.
            for (std::size_t j = 0; j < i; ++j) {
                options[j]->OutSet.RemoveAll(options[j]->NewOutSet);
                options[j]->NewOutSet = NameSet();
            }
            return TStepEnd::Stopped;
        }
        TProofLabeling& option = *options[i];
        // The step changes no IN names, so IN names known to be
        // conflict-free stay so.
        drop[i] = !option.NewInSet.Empty() && AddAttackersOut(option) &&
                  checks == TOptionChecks::Full && !IsConflictFree(option);
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!drop[i])
            options[kept++] = std::move(options[i]);
    }
    options.resize(kept);
    for (auto& option : options)
        option->NewInSet.Clear();
    return TStepEnd::Done;
}

TStepEnd DefenceStep(TArg& arg, std::uint64_t combinationBound, const TRunControl& control) {
    TNameClasses classes(*arg.Theory);
    return DefenceStep(arg, classes, combinationBound, control, TOptionChecks::Full);
}

TStepEnd DefenceStep(TArg& arg, TNameClasses& classes, std::uint64_t combinationBound,
                     const TRunControl& control, TOptionChecks checks) {
    TLabelings& options = arg.Options;
    if (control.StopRequested())
        return TStepEnd::Stopped;

    // Expand every option and filter, without touching Options, so a stop
    // request or the bound leaves them whole. Consistency is a property of
    // each option alone, so the filter can be applied as each result is made.
    // Every option the step leaves counts against the bound, also one that
    // stays as it is.
    TDefenceBudget budget = BudgetOf(combinationBound);
    std::vector<TLabelings> successors(options.size());
    std::vector<bool> keep(options.size(), false);
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (control.StopRequested())
            return TStepEnd::Stopped;
        TProofLabeling& option = *options[i];
        TExpansion expansion = TExpansion::Unchanged;
        if (!option.NewOutSet.Empty())
            expansion = Expand(option, UnansweredNames(option), classes, successors[i], budget,
                               control, TSuccessors::ConflictFree);
        switch (expansion) {
        case TExpansion::Unchanged:
            if (budget.Options == 0)
                return TStepEnd::TooMany;
            --budget.Options;
            // Nothing to answer: its IN names are as they were, its new OUT
            // names are attacked.
            keep[i] = checks == TOptionChecks::ChangesOnly || IsConsistent(option);
            break;
        case TExpansion::Replaced: {
            // One option can have a couple of hundred thousand successors:
            // the filter polls the stop request as it goes.
            TLabelings& made = successors[i];
            std::size_t kept = 0;
            for (std::size_t k = 0; k < made.size(); ++k) {
                if (k % kFilterPollInterval == 0 && control.StopRequested())
                    return TStepEnd::Stopped;
                const bool consistent = checks == TOptionChecks::ChangesOnly
                                            ? IsConsistentSuccessor(option, *made[k], classes)
                                            : IsConsistent(*made[k]);
                if (consistent)
                    made[kept++] = std::move(made[k]);
            }
            made.resize(kept);
            break;
        }
        case TExpansion::Dropped:
            break;
        case TExpansion::TooMany:
            return TStepEnd::TooMany;
        case TExpansion::Stopped:
            return TStepEnd::Stopped;
        }
    }

    TLabelings next;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (keep[i])
            next.push_back(std::move(options[i]));
        for (auto& successor : successors[i])
            next.push_back(std::move(successor));
    }
    options = std::move(next);
    for (auto& option : options)
        option->NewOutSet.Clear();
    return TStepEnd::Done;
}

} // namespace velmora

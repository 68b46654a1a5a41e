#include "dialectic/Steps.h"

#include <algorithm>
#include <limits>

#include "dialectic/MinimalDefences.h"
#include "dialectic/NameClasses.h"
#include "dialectic/Snapshot.h"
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
// unanswered name, in the order of the unanswered names. A pending successor
// shares the IN names of its option and holds its defenders in NewInSet
// only, until AddDefendersIn; a successor that is not pending has them
// added already.
std::unique_ptr<TProofLabeling>
MakeSuccessor(const TProofLabeling& option, const std::vector<const TArg*>& chosen, bool pending) {
    auto successor = std::make_unique<TProofLabeling>(*option.Theory, option.Owner);
    for (const TArg* defender : chosen)
        successor->NewInSet.Add(*defender);
    successor->InSet = option.InSet;
    successor->OutSet = option.OutSet;
    if (!pending)
        AddDefendersIn(*successor);
    return successor;
}

// The IN names of one option, each marked in the classes' scratch by the
// argument that holds it, so that whether a name is IN, or an argument is
// attacked by an IN name, takes one look-up per attacker instead of a search
// of the set. A successor's defenders are marked on top while it is tested:
// the IN names it will hold are the option's, and each defender whose name
// the option does not hold IN.
class TMarkedIn {
public:
    TMarkedIn(const TProofLabeling& option, TNameClasses& classes) : Marks(classes.InMarks()) {
        for (const TArg* name : option.InSet)
            Mark(*name);
        Own = Marked.size();
    }
    TMarkedIn(const TMarkedIn&) = delete;
    TMarkedIn& operator=(const TMarkedIn&) = delete;
    ~TMarkedIn() {
        for (std::uint32_t nameClass : Marked)
            Marks[nameClass] = TNameClasses::kNoMark;
    }

    // Some IN name is the name of `arg`, case ignored.
    bool HoldsName(const TArg& arg) const { return Marks[arg.NameClass] != TNameClasses::kNoMark; }
    // `arg`'s exact name is IN.
    bool Holds(const TArg& arg) const { return Marks[arg.NameClass] == arg.Id; }
    // IsAttackedByIn.
    bool Attacks(const TArg& arg) const {
        return std::any_of(arg.Attackers.begin(), arg.Attackers.end(),
                           [this](const TArg* attacker) { return Holds(*attacker); });
    }

    // The names of the option's NewOutSet that no IN name attacks.
    void FindUnanswered(const TProofLabeling& option, std::vector<const TArg*>& unanswered) const {
        unanswered.clear();
        for (const TArg* name : option.NewOutSet) {
            if (!Attacks(*name))
                unanswered.push_back(name);
        }
    }

    // Marks a successor's defenders whose names are not IN; Added() lists them.
    void AddDefenders(const NameSet& defenders) {
        for (const TArg* defender : defenders) {
            if (!HoldsName(*defender)) {
                Mark(*defender);
                New.push_back(defender);
            }
        }
    }
    const std::vector<const TArg*>& Added() const { return New; }
    void TakeBackDefenders() {
        for (std::size_t i = Own; i < Marked.size(); ++i)
            Marks[Marked[i]] = TNameClasses::kNoMark;
        Marked.resize(Own);
        New.clear();
    }

private:
    void Mark(const TArg& arg) {
        Marks[arg.NameClass] = arg.Id;
        Marked.push_back(arg.NameClass);
    }

    std::vector<std::uint32_t>& Marks;
    std::vector<std::uint32_t> Marked; // the classes marked, the option's first
    std::size_t Own = 0;               // how many of them are the option's
    std::vector<const TArg*> New;      // the defenders marked
};

// IsConsistent of a pending successor of `parent`, when the parent's IN
// names are conflict-free and its OUT names outside NewOutSet are attacked:
// only the defenders that the successor adds, and the names the parent put
// OUT last and left unanswered, can fail the test. `in` holds the parent's
// IN names.
bool IsConsistentSuccessor(const TProofLabeling& successor,
                           const std::vector<const TArg*>& unanswered, TMarkedIn& in,
                           const TNameClasses& classes) {
    in.AddDefenders(successor.NewInSet);
    auto conflicts = [&] {
        for (const TArg* defender : in.Added()) {
            // The defender is the IN name of its name now: its attackers must
            // not be IN, and nothing of its name may attack an IN name.
            for (const TArg* attacker : defender->Attackers) {
                if (in.HoldsName(*attacker))
                    return true;
            }
            for (const TArg* twin : classes.Members(classes.Of(*defender))) {
                for (const TArg* target : twin->Targets) {
                    if (in.Holds(*target))
                        return true;
                }
            }
        }
        return false;
    };
    const bool consistent =
        !conflicts() && std::all_of(unanswered.begin(), unanswered.end(),
                                    [&](const TArg* name) { return in.Attacks(*name); });
    in.TakeBackDefenders();
    return consistent;
}

// Whether two labelings hold the same IN and OUT names.
bool SameNames(const TProofLabeling& a, const TProofLabeling& b) {
    return &a == &b || (a.InSet.SameText(b.InSet) && a.OutSet.SameText(b.OutSet));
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
                  TMinimalDefences& defences, TLabelings& successors, TDefenceBudget& budget,
                  const TRunControl& control, TSuccessors which, bool pending = false) {
    successors.clear();
    if (unanswered.empty())
        return TExpansion::Unchanged;
    const std::uint64_t combinations = CountCombinations(unanswered);
    if (combinations == 0)
        return TExpansion::Dropped;

    const std::uint64_t held = option.InSet.Count() + option.OutSet.Count();
    // One pointer, so that the function holds it without an allocation.
    struct TTake {
        const TProofLabeling& Option;
        TLabelings& Successors;
        bool Pending;
    } made{option, successors, pending};
    auto take = [to = &made](const std::vector<const TArg*>& chosen) {
        to->Successors.push_back(MakeSuccessor(to->Option, chosen, to->Pending));
    };
    TDefenceSearchEnd end = defences.Find(
        unanswered, held, budget, control, take,
        which == TSuccessors::ConflictFree && combinations > kFewCombinations ? &option.InSet
                                                                              : nullptr);
    if (end == TDefenceSearchEnd::TooMany)
        return TExpansion::TooMany;
    if (end == TDefenceSearchEnd::Stopped)
        return TExpansion::Stopped;
    return TExpansion::Replaced;
}

} // namespace

void AddDefendersIn(TProofLabeling& successor) {
    // Merging the combination's set keeps, for a name present on both sides,
    // the IN name, and otherwise the combination's first-added letter case:
    // the same as adding the defenders to the IN names one by one.
    successor.InSet.AddAll(successor.NewInSet);
}

bool AddAttackersOut(TProofLabeling& option) {
    // Every attacker in turn goes OUT, and into the frontier when it was new
    // there; done as one bulk add, since an argument can have many attackers.
    NameSet added;
    if (option.NewInSet.Count() == 1) {
        added = option.OutSet.AddNewAsSet((*option.NewInSet.begin())->Attackers.Items);
    } else {
        std::vector<const TArg*> attackers;
        for (const TArg* name : option.NewInSet)
            attackers.insert(attackers.end(), name->Attackers.begin(), name->Attackers.end());
        added = option.OutSet.AddNewAsSet(attackers);
    }
    const bool gained = !added.Empty();
    option.NewOutSet.AddAll(added);
    return gained;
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
    TMinimalDefences defences(classes);
    return Expand(option, UnansweredNames(option), defences, successors, budget, control,
                  TSuccessors::All);
}

void AttackStep(TArg& arg) {
    AttackStep(arg, TOptionChecks::Full, TRunControl());
}

TStepEnd AttackStep(TArg& arg, TOptionChecks checks, const TRunControl& control) {
    TLabelings& options = arg.Options;
    // Which options the step makes conflicting; they go once every option
    // is done, so that a stopped step can still give back every option. A
    // step on tested options drops none.
    std::vector<bool> drop;
    if (checks == TOptionChecks::Full)
        drop.assign(options.size(), false);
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
        bool dropped = !option.NewInSet.Empty() && AddAttackersOut(option) &&
                       checks == TOptionChecks::Full && !IsConflictFree(option);
        if (dropped)
            drop[i] = true;
    }
    if (!drop.empty()) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < options.size(); ++i) {
            if (!drop[i])
                options[kept++] = std::move(options[i]);
        }
        options.resize(kept);
    }
    for (auto& option : options)
        option->NewInSet.Clear();
    return TStepEnd::Done;
}

namespace {

// Keeps the consistent successors of `option` in `made`; false when stopped
// first. One option can have a couple of hundred thousand successors: the
// filter polls the stop request as it goes.
bool KeepConsistent(const std::vector<const TArg*>& unanswered, TMarkedIn& in, TLabelings& made,
                    const TNameClasses& classes, TOptionChecks checks, const TRunControl& control) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < made.size(); ++k) {
        if (k % kFilterPollInterval == 0 && control.StopRequested())
            return false;
        const bool consistent = checks == TOptionChecks::ChangesOnly
                                    ? IsConsistentSuccessor(*made[k], unanswered, in, classes)
                                    : IsConsistent(*made[k]);
        if (consistent)
            made[kept++] = std::move(made[k]);
    }
    made.resize(kept);
    return true;
}

// The expansion of one option of a defence step, its successors filtered;
// Stopped also when the stop request came while they were filtered.
TExpansion ExpandAndFilter(const TProofLabeling& option, TNameClasses& classes,
                           TMinimalDefences& defences, std::vector<const TArg*>& unanswered,
                           TLabelings& successors, TDefenceBudget& budget,
                           const TRunControl& control, TOptionChecks checks) {
    TMarkedIn in(option, classes);
    in.FindUnanswered(option, unanswered);
    const TExpansion expansion =
        Expand(option, unanswered, defences, successors, budget, control, TSuccessors::ConflictFree,
               checks == TOptionChecks::ChangesOnly);
    if (expansion == TExpansion::Replaced &&
        !KeepConsistent(unanswered, in, successors, classes, checks, control))
        return TExpansion::Stopped;
    return expansion;
}

// Whether the options the step makes are those before it: each of the new
// list against the option at its position before the step, while those are
// still whole.
bool SameAsBefore(const TLabelings& options, const std::vector<bool>& keep,
                  const std::vector<TLabelings>& successors) {
    std::size_t at = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (keep[i] && (at >= options.size() || !SameNames(*options[i], *options[at++])))
            return false;
        for (const auto& successor : successors[i])
            if (at >= options.size() || !SameNames(*successor, *options[at++]))
                return false;
    }
    return true;
}

// Puts the defenders of every pending successor IN; false when the stop
// request came first. It allocates the successors' IN names, a couple of
// hundred thousand sets at most, so it polls the stop request as it goes,
// while the options are still whole.
bool AddAllDefendersIn(std::vector<TLabelings>& successors, const TRunControl& control) {
    std::size_t made = 0;
    for (TLabelings& ofOption : successors) {
        for (auto& successor : ofOption) {
            if (made++ % kFilterPollInterval == 0 && control.StopRequested())
                return false;
            AddDefendersIn(*successor);
        }
    }
    return true;
}

// The options after the step: each kept option, then the successors of each
// replaced one, in order.
TLabelings NextOptions(TLabelings& options, const std::vector<bool>& keep,
                       std::vector<TLabelings>& successors) {
    TLabelings next;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (keep[i])
            next.push_back(std::move(options[i]));
        for (auto& successor : successors[i])
            next.push_back(std::move(successor));
    }
    return next;
}

} // namespace

TStepEnd DefenceStep(TArg& arg, std::uint64_t combinationBound, const TRunControl& control) {
    TNameClasses classes(*arg.Theory);
    return DefenceStep(arg, classes, combinationBound, control, TOptionChecks::Full);
}

TStepEnd DefenceStep(TArg& arg, TNameClasses& classes, std::uint64_t combinationBound,
                     const TRunControl& control, TOptionChecks checks, bool* unchanged) {
    TLabelings& options = arg.Options;
    if (control.StopRequested())
        return TStepEnd::Stopped;

    // Expand every option and filter, without touching Options, so a stop
    // request or the bound leaves them whole. Consistency is a property of
    // each option alone, so the filter can be applied as each result is made.
    // Every option the step leaves counts against the bound, also one that
    // stays as it is. Tested options have pending successors: their IN names
    // are made once the step can no longer end at the bound.
    const bool pending = checks == TOptionChecks::ChangesOnly;
    TDefenceBudget budget = BudgetOf(combinationBound);
    std::vector<TLabelings> successors(options.size());
    std::vector<bool> keep(options.size(), false);
    std::vector<const TArg*> unanswered;
    TMinimalDefences defences(classes);
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (control.StopRequested())
            return TStepEnd::Stopped;
        TProofLabeling& option = *options[i];
        TExpansion expansion = TExpansion::Unchanged;
        if (!option.NewOutSet.Empty())
            expansion = ExpandAndFilter(option, classes, defences, unanswered, successors[i],
                                        budget, control, checks);
        switch (expansion) {
        case TExpansion::Unchanged:
            if (budget.Options == 0)
                return TStepEnd::TooMany;
            --budget.Options;
            // Nothing to answer: its IN names are as they were, its new OUT
            // names are attacked.
            keep[i] = checks == TOptionChecks::ChangesOnly || IsConsistent(option);
            break;
        case TExpansion::Replaced:
        case TExpansion::Dropped:
            break;
        case TExpansion::TooMany:
            return TStepEnd::TooMany;
        case TExpansion::Stopped:
            return TStepEnd::Stopped;
        }
    }

    if (pending && !AddAllDefendersIn(successors, control))
        return TStepEnd::Stopped;
    if (unchanged != nullptr) {
        *unchanged = SameAsBefore(options, keep, successors);
        if (*unchanged)
            SnapshotOptions(arg);
    }
    options = NextOptions(options, keep, successors);
    for (auto& option : options)
        option->NewOutSet.Clear();
    return TStepEnd::Done;
}

} // namespace velmora

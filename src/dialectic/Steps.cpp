#include "dialectic/Steps.h"

#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "semantics/Labeling.h"

namespace velmora {

namespace {

constexpr std::uint64_t kSaturated = std::numeric_limits<std::uint64_t>::max();

// The expansion walks combinations with one 64-bit mask over the names
// that have a choice; 2^63 combinations are out of reach anyway.
constexpr std::uint64_t kLargestBound = std::numeric_limits<std::int64_t>::max();

// How many combinations the expansion walks between two looks at the stop
// request.
constexpr std::uint64_t kStopPollInterval = 4096;

std::uint64_t SaturatingAdd(std::uint64_t a, std::uint64_t b) {
    return a > kSaturated - b ? kSaturated : a + b;
}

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

// The defender combinations of one expansion, walked in number order with
// the first unanswered name's choice changing fastest, and the test that
// picks the survivors without comparing combinations with each other.
//
// A combination's names hit the attacker names of every unanswered name
// (names compared as name sets compare them), and every set that does so
// contains the names of some combination. So a combination has no other
// combination's names as a proper subset exactly when its names are a
// minimal such hitting set: when every one of its names is, for some
// unanswered name, the only one of its names among that name's attackers.
// Of the combinations with equal names the first one met survives.
class TCombinationWalk {
public:
    explicit TCombinationWalk(const std::vector<const TArg*>& unanswered) : Unanswered(unanswered) {
        std::unordered_map<std::string_view, std::uint32_t> idOfKey;
        auto idOf = [&](const TArg* arg) {
            auto [at, added] =
                idOfKey.emplace(arg->OrderKey, static_cast<std::uint32_t>(idOfKey.size()));
            if (added) {
                Fixed.push_back(false);
                Member.push_back(0);
            }
            return at->second;
        };
        std::vector<std::vector<std::uint32_t>> ids(unanswered.size());
        for (std::size_t i = 0; i < unanswered.size(); ++i) {
            for (const TArg* attacker : unanswered[i]->Attackers)
                ids[i].push_back(idOf(attacker));
            if (ids[i].size() == 1)
                Fixed[ids[i][0]] = true;
            else
                Varying.push_back(i);
        }
        // A name with one attacker always has that defender, so the defender
        // is always the only one of the combination's names among that
        // name's attackers. The other names are told apart by these masks:
        // bit v of Member[id] says that the v-th name with a choice has an
        // attacker of that key.
        for (std::size_t v = 0; v < Varying.size(); ++v) {
            bool meetsFixed = false;
            for (std::uint32_t id : ids[Varying[v]]) {
                Member[id] |= std::uint64_t{1} << v;
                meetsFixed = meetsFixed || Fixed[id];
            }
            // Such a name always holds a fixed defender, so it is never the
            // place where a name with a choice stands alone.
            if (!meetsFixed)
                CanWitness |= std::uint64_t{1} << v;
            VaryingIds.push_back(std::move(ids[Varying[v]]));
        }
        Digits.assign(Varying.size(), 0);
        Chosen.reserve(unanswered.size());
        for (const TArg* name : unanswered)
            Chosen.push_back(name->Attackers[0]);
    }

    // The defenders of the current combination, in the order of the
    // unanswered names.
    const std::vector<const TArg*>& Defenders() const { return Chosen; }

    // True when the current combination survives the minimality test and no
    // earlier combination had the same names.
    bool Survives() {
        Picked.clear();
        for (std::size_t v = 0; v < Varying.size(); ++v) {
            std::uint32_t id = VaryingIds[v][Digits[v]];
            if (!Fixed[id] && std::find(Picked.begin(), Picked.end(), id) == Picked.end())
                Picked.push_back(id);
        }
        std::uint64_t once = 0;
        std::uint64_t twice = 0;
        for (std::uint32_t id : Picked) {
            twice |= once & Member[id];
            once |= Member[id];
        }
        std::uint64_t alone = once & ~twice & CanWitness;
        for (std::uint32_t id : Picked) {
            if ((Member[id] & alone) == 0)
                return false;
        }
        // The fixed defenders are the same in every combination, so the
        // picked keys alone tell the names of two combinations apart.
        std::sort(Picked.begin(), Picked.end());
        std::string seen(reinterpret_cast<const char*>(Picked.data()),
                         Picked.size() * sizeof(std::uint32_t));
        return Seen.insert(std::move(seen)).second;
    }

    // Moves to the next combination number.
    void Next() {
        for (std::size_t v = 0; v < Varying.size(); ++v) {
            std::size_t name = Varying[v];
            const TArgs& attackers = Unanswered[name]->Attackers;
            if (++Digits[v] < attackers.Count()) {
                Chosen[name] = attackers[Digits[v]];
                return;
            }
            Digits[v] = 0;
            Chosen[name] = attackers[0];
        }
    }

private:
    const std::vector<const TArg*>& Unanswered;
    std::vector<std::size_t> Varying; // positions of the names with a choice
    std::vector<std::vector<std::uint32_t>> VaryingIds;
    std::vector<bool> Fixed;
    std::vector<std::uint64_t> Member;
    std::uint64_t CanWitness = 0;
    std::vector<std::size_t> Digits;
    std::vector<const TArg*> Chosen;
    std::vector<std::uint32_t> Picked;
    std::unordered_set<std::string> Seen;
};

// The expansion once its unanswered names and their count are known.
TExpansion Expand(const TProofLabeling& option, const std::vector<const TArg*>& unanswered,
                  std::uint64_t count, TLabelings& successors, std::uint64_t bound,
                  const TRunControl& control) {
    successors.clear();
    if (unanswered.empty())
        return TExpansion::Unchanged;
    if (count == 0)
        return TExpansion::Dropped;
    if (count > std::min(bound, kLargestBound))
        return TExpansion::TooMany;

    TCombinationWalk walk(unanswered);
    for (std::uint64_t k = 0; k < count; ++k) {
        if (k % kStopPollInterval == kStopPollInterval - 1 && control.StopRequested()) {
            successors.clear();
            return TExpansion::Stopped;
        }
        if (walk.Survives())
            successors.push_back(MakeSuccessor(option, walk.Defenders()));
        walk.Next();
    }
    return TExpansion::Replaced;
}

} // namespace

bool AddAttackersOut(TProofLabeling& option) {
    bool added = false;
    for (const TArg* name : option.NewInSet) {
        for (const TArg* attacker : name->Attackers) {
            if (option.OutSet.Add(*attacker)) {
                option.NewOutSet.Add(*attacker);
                added = true;
            }
        }
    }
    return added;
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

bool IsIncludedIn(const std::vector<const TArg*>& first, const std::vector<const TArg*>& second) {
    for (const TArg* name : first) {
        auto equal = [name](const TArg* other) { return other->OrderKey == name->OrderKey; };
        if (std::none_of(second.begin(), second.end(), equal))
            return false;
    }
    return true;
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
    std::vector<const TArg*> unanswered = UnansweredNames(option);
    return Expand(option, unanswered, CountCombinations(unanswered), successors, combinationBound,
                  control);
}

void AttackStep(TArg& arg) {
    TLabelings& options = arg.Options;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        TProofLabeling& option = *options[i];
        bool drop = !option.NewInSet.Empty() && AddAttackersOut(option) && !IsConflictFree(option);
        if (!drop)
            options[kept++] = std::move(options[i]);
    }
    options.resize(kept);
    for (auto& option : options)
        option->NewInSet.Clear();
}

TStepEnd DefenceStep(TArg& arg, std::uint64_t combinationBound, const TRunControl& control) {
    TLabelings& options = arg.Options;
    if (control.StopRequested())
        return TStepEnd::Stopped;

    // First count what the step would build, so that a step past the bound
    // builds nothing and leaves the options as they are.
    std::vector<std::vector<const TArg*>> unanswered(options.size());
    std::vector<std::uint64_t> counts(options.size(), 1);
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (!options[i]->NewOutSet.Empty()) {
            unanswered[i] = UnansweredNames(*options[i]);
            counts[i] = CountCombinations(unanswered[i]);
        }
        total = SaturatingAdd(total, counts[i]);
    }
    if (total > std::min(combinationBound, kLargestBound))
        return TStepEnd::TooMany;

    // Then expand every option and filter, without touching Options, so a
    // stop request leaves them whole. Consistency is a property of each
    // option alone, so the filter can be applied as each result is made.
    std::vector<TLabelings> successors(options.size());
    std::vector<bool> keep(options.size(), false);
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (control.StopRequested())
            return TStepEnd::Stopped;
        TProofLabeling& option = *options[i];
        TExpansion expansion = TExpansion::Unchanged;
        if (!option.NewOutSet.Empty())
            expansion =
                Expand(option, unanswered[i], counts[i], successors[i], combinationBound, control);
        switch (expansion) {
        case TExpansion::Unchanged:
            keep[i] = IsConsistent(option);
            break;
        case TExpansion::Replaced:
            std::erase_if(successors[i], [](const auto& s) { return !IsConsistent(*s); });
            break;
        case TExpansion::Dropped:
            break;
        case TExpansion::TooMany: // counted above, so not reached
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

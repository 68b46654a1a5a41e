#pragma once
// The steps of the option search done the straightforward way. The defence
// expansion builds every defender combination, then lets each surviving
// combination eliminate every other one whose names include its names. Slow
// (it compares every pair), but plainly right; the tests hold the real steps
// to its results. Written from the definitions with nothing of the search:
// only the theory, its options and the labeling record.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Lookups.h"

namespace velmora::reference {

// How an expansion ends, as the search's own expansion says it.
enum class TExpansion {
    Unchanged, // nothing to answer
    Replaced,  // the successors take the option's place
    Dropped,   // a name cannot be answered
};

// True when every name of `first` occurs in `second`, case ignored; true
// when `first` is empty.
inline bool IsIncludedIn(const std::vector<const TArg*>& first,
                         const std::vector<const TArg*>& second) {
    for (const TArg* name : first) {
        bool found = false;
        for (const TArg* other : second)
            found = found || other->OrderKey == name->OrderKey;
        if (!found)
            return false;
    }
    return true;
}

// Some IN argument attacks `arg` (exact names).
inline bool AttackedByIn(const TProofLabeling& labeling, const TArg& arg) {
    for (const TArg* in : labeling.InSet) {
        if (reference::IndexOfName(arg.Attackers, in->Name) >= 0)
            return true;
    }
    return false;
}

// No IN name has an attacker whose name is IN (case ignored), and every OUT
// name is attacked by an IN argument.
inline bool IsConsistent(const TProofLabeling& labeling) {
    for (const TArg* in : labeling.InSet) {
        for (const TArg* attacker : in->Attackers) {
            if (labeling.InSet.Contains(*attacker))
                return false;
        }
    }
    for (const TArg* out : labeling.OutSet) {
        if (!AttackedByIn(labeling, *out))
            return false;
    }
    return true;
}

// The names of NewOutSet, in set order, that no IN argument attacks.
inline std::vector<const TArg*> Unanswered(const TProofLabeling& option) {
    std::vector<const TArg*> unanswered;
    for (const TArg* name : option.NewOutSet) {
        if (!AttackedByIn(option, *name))
            unanswered.push_back(name);
    }
    return unanswered;
}

// One attack step: every attacker of a NewInSet name goes OUT (and into
// NewOutSet when it was not OUT yet); an option whose IN names then attack
// each other goes.
inline void AttackStep(TArg& arg) {
    std::erase_if(arg.Options, [](const auto& option) {
        for (const TArg* name : option->NewInSet) {
            for (const TArg* attacker : name->Attackers) {
                if (option->OutSet.Add(*attacker))
                    option->NewOutSet.Add(*attacker);
            }
        }
        option->NewInSet.Clear();
        for (const TArg* in : option->InSet) {
            for (const TArg* attacker : in->Attackers) {
                if (option->InSet.Contains(*attacker))
                    return true;
            }
        }
        return false;
    });
}

inline TExpansion LiteralExpandDefence(const TProofLabeling& option, TLabelings& successors) {
    successors.clear();
    std::vector<const TArg*> unanswered = Unanswered(option);
    if (unanswered.empty())
        return TExpansion::Unchanged;

    std::int64_t count = 1;
    for (const TArg* name : unanswered)
        count *= static_cast<std::int64_t>(name->Attackers.Count());
    if (count == 0)
        return TExpansion::Dropped;

    std::vector<std::vector<const TArg*>> combinations;
    for (std::int64_t k = 0; k < count; ++k) {
        std::vector<const TArg*> combination;
        std::int64_t r = k;
        for (const TArg* name : unanswered) {
            auto c = static_cast<std::int64_t>(name->Attackers.Count());
            combination.push_back(name->Attackers[static_cast<std::size_t>(r % c)]);
            r /= c;
        }
        combinations.push_back(std::move(combination));
    }

    std::vector<bool> eliminated(combinations.size(), false);
    for (std::size_t i = 0; i < combinations.size(); ++i) {
        if (eliminated[i] || combinations[i].empty())
            continue;
        for (std::size_t j = 0; j < combinations.size(); ++j) {
            if (j != i && !eliminated[j] && IsIncludedIn(combinations[i], combinations[j]))
                eliminated[j] = true;
        }
    }

    for (std::size_t i = 0; i < combinations.size(); ++i) {
        if (eliminated[i] || combinations[i].empty())
            continue;
        auto successor = std::make_unique<TProofLabeling>(*option.Theory, option.Owner);
        successor->InSet = option.InSet;
        for (const TArg* defender : combinations[i]) {
            successor->InSet.Add(*defender);
            successor->NewInSet.Add(*defender);
        }
        successor->OutSet = option.OutSet;
        successors.push_back(std::move(successor));
    }
    return TExpansion::Replaced;
}

// One defence step done the straightforward way: every option expanded with
// the literal expansion and put in its place, then every option that is not
// consistent removed.
inline void LiteralDefenceStep(TArg& arg) {
    TLabelings& options = arg.Options;
    TLabelings successors;
    for (std::size_t i = 0; i < options.size();) {
        if (options[i]->NewOutSet.Empty()) {
            ++i;
            continue;
        }
        TExpansion expansion = LiteralExpandDefence(*options[i], successors);
        if (expansion == TExpansion::Unchanged) {
            ++i;
            continue;
        }
        options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
        if (expansion == TExpansion::Dropped)
            continue;
        std::size_t count = successors.size();
        options.insert(options.begin() + static_cast<std::ptrdiff_t>(i),
                       std::make_move_iterator(successors.begin()),
                       std::make_move_iterator(successors.end()));
        i += count;
    }
    std::erase_if(options, [](const auto& option) { return !reference::IsConsistent(*option); });
    for (auto& option : options)
        option->NewOutSet.Clear();
}

// Both searches of `arg` done with the plain attack step and the literal
// defence step, as the option search runs them: its options are left on it.
// Gives false when an expansion would have more than `largest` combinations
// (the literal method builds them all), leaving the options unfinished.
inline bool LiteralSearches(TArg& arg, int depth, std::uint64_t largest) {
    TLabelings held;
    for (bool proof : {true, false}) {
        auto start = std::make_unique<TProofLabeling>(*arg.Theory, &arg);
        (proof ? start->InSet : start->OutSet).Add(arg);
        (proof ? start->NewInSet : start->NewOutSet).Add(arg);
        arg.Options.push_back(std::move(start));
        for (int k = 1; k <= depth; ++k) {
            std::vector<std::string> snapshot;
            for (const auto& option : arg.Options)
                snapshot.push_back(option->InSet.Text() + "|" + option->OutSet.Text());
            if ((k % 2 == 1) == proof) {
                reference::AttackStep(arg);
            } else {
                for (const auto& option : arg.Options) {
                    std::uint64_t count = 1;
                    for (const TArg* name : Unanswered(*option)) {
                        count *= name->Attackers.Count();
                        if (count > largest)
                            return false;
                    }
                }
                LiteralDefenceStep(arg);
            }
            bool unchanged = true;
            for (std::size_t i = 0; i < arg.Options.size() && unchanged; ++i) {
                unchanged = i < snapshot.size() && snapshot[i] == arg.Options[i]->InSet.Text() +
                                                                      "|" +
                                                                      arg.Options[i]->OutSet.Text();
            }
            if (unchanged)
                break;
        }
        for (auto& option : arg.Options)
            held.push_back(std::move(option));
        arg.Options.clear();
    }
    arg.Options = std::move(held);
    return true;
}

} // namespace velmora::reference

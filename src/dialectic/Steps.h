#pragma once
// The two steps of the option search and the tests they use. The attack step
// puts OUT every attacker of the names the previous step put IN and drops an
// option that this makes conflicting. The defence step answers every name
// the previous step put OUT and no IN name attacks yet, by putting one of its
// attackers IN: it replaces the option by one successor for every minimal
// choice of defenders, drops an option with a name that nothing can answer,
// and then drops every option that is not consistent.

#include <cstdint>
#include <vector>

#include "base/RunControl.h"
#include "model/Theory.h"

namespace velmora {

class TNameClasses;
class TProofLabeling;

// The most options one defence step may make, summed over its options (an
// option that stays as it is counts as one). With it goes a budget of work:
// kDefenceWorkPerOption times as many search steps and names held by the
// options made. Together they keep one search within a few hundred MB.
inline constexpr std::uint64_t kMaxDefenceCombinations = 200'000;
inline constexpr std::uint64_t kDefenceWorkPerOption = 64;

// Puts OUT (in OutSet and NewOutSet) every attacker of a NewInSet name that
// is not OUT yet. True when at least one name was added.
bool AddAttackersOut(TProofLabeling& option);

// No IN name has an attacker whose name is IN (case ignored, as name sets
// compare).
bool IsConflictFree(const TProofLabeling& labeling);
// Every OUT name's argument is attacked by an IN name, exactly.
bool AllOutAttackedByIn(const TProofLabeling& labeling);
bool IsConsistent(const TProofLabeling& labeling);

// The names of the option's NewOutSet, in set order, whose arguments no IN
// name attacks.
std::vector<const TArg*> UnansweredNames(const TProofLabeling& option);

// The number of defender combinations of `unanswered`: the product of their
// attacker counts, 1 for none, 0 when one of them has no attacker. A count
// past what 64 bits hold gives UINT64_MAX.
std::uint64_t CountCombinations(const std::vector<const TArg*>& unanswered);

enum class TExpansion {
    Unchanged, // nothing to answer: the option stays as it is
    Replaced,  // the successors take the option's place
    Dropped,   // a name cannot be answered: the option goes
    TooMany,   // past the bound: nothing was built
    Stopped,   // the stop request came: the successors are incomplete
};

// Fills `successors` (emptied first) with the successors of one defence
// expansion of `option`: one per surviving defender combination, in
// combination order. A combination survives when no other combination's
// names are a proper subset of its names and no lower-numbered one has the
// same names (see MinimalDefences.h for how they are found).
TExpansion ExpandDefence(const TProofLabeling& option, TLabelings& successors,
                         std::uint64_t combinationBound = kMaxDefenceCombinations,
                         const TRunControl& control = {});

// One attack step over `arg`'s Options, in place.
void AttackStep(TArg& arg);

// What a search knows of its options between two steps, from its first
// defence step on: every option's IN names are conflict-free, and every OUT
// name that is not in NewOutSet is attacked by an IN name. With ChangesOnly
// the steps, as a search runs them, use this to test only what a step
// changes; the results are those of Full, which tests everything.
enum class TOptionChecks { Full, ChangesOnly };

enum class TStepEnd {
    Done,
    TooMany, // the step would make more options, or work more, than the bound
    Stopped, // the stop request came
};

// The same, polling the stop request before every option: one step can add
// thousands of names to each of hundreds of thousands of options. A stopped
// step takes back what it added, so Options are left exactly as they were.
TStepEnd AttackStep(TArg& arg, TOptionChecks checks, const TRunControl& control = {});

// One defence step over `arg`'s Options. Unless it ends Done, Options are
// left exactly as they were.
TStepEnd DefenceStep(TArg& arg, std::uint64_t combinationBound = kMaxDefenceCombinations,
                     const TRunControl& control = {});
// The same with the name classes of the argument's theory made beforehand,
// as a search that runs many steps does, and with what the search knows of
// its options (see above).
//
// With `unchanged`, the step also tells whether it left every option equal
// to the option at its position before it, as OptionsUnchanged compares
// against a snapshot taken before the step; when it did, it takes that
// snapshot (PreviousOptions). A search then needs no snapshot before the
// step.
TStepEnd DefenceStep(TArg& arg, TNameClasses& classes, std::uint64_t combinationBound,
                     const TRunControl& control, TOptionChecks checks, bool* unchanged = nullptr);

// Puts a successor's defenders (its NewInSet) IN.
void AddDefendersIn(TProofLabeling& successor);

} // namespace velmora

#pragma once
// The defender combinations of one defence expansion that survive its
// minimality test, found without building every combination.
//
// Combination k of an expansion picks, for each unanswered name in order,
// one of its attackers (the first name's choice changing fastest). Its names
// hit the attacker names of every unanswered name, names compared as name
// sets compare them; and every set of names that hits them all contains the
// names of some combination. So a combination holds no other combination's
// names as a proper subset exactly when its names are a minimal hitting set
// of the attacker-name sets, and every minimal hitting set is the names of
// some combination. The survivor for a set is its lowest-numbered
// combination: each unanswered name takes its first attacker (in Attackers
// order) that lies in the set.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/RunControl.h"

namespace velmora {

class NameSet;
class TArg;
class TNameClasses;

// What an expansion may still spend: successors it may make, and work, which
// counts the search's steps and the names that its successors will hold.
struct TDefenceBudget {
    std::uint64_t Options = 0;
    std::uint64_t Work = 0;
};

enum class TDefenceSearchEnd {
    Done,
    TooMany, // the budget ran out; nothing was handed over
    Stopped, // the stop request came; nothing was handed over
};

class TDefenceExpansion;

// Finds the surviving combinations of one expansion after another, keeping
// its working memory from one to the next: a defence step makes thousands
// of expansions. `classes`, made for the theory of the names it is given,
// lends it per-class marks.
class TMinimalDefences {
public:
    explicit TMinimalDefences(TNameClasses& classes);
    ~TMinimalDefences();
    TMinimalDefences(const TMinimalDefences&) = delete;
    TMinimalDefences& operator=(const TMinimalDefences&) = delete;

    // Hands every surviving combination of `unanswered` (each with at least
    // one attacker) to `take`, in combination-number order, as the chosen
    // attacker of each unanswered name in order. `namesHeld` is what each
    // successor holds besides its defenders, charged to the budget per
    // survivor. The budget is reduced by what was spent.
    //
    // With `conflictFreeWith` (the IN names of the option), the survivors
    // whose successors would not be conflict-free are left out, and so are
    // never searched for: the consistency filter of the defence step would
    // drop them.
    TDefenceSearchEnd Find(const std::vector<const TArg*>& unanswered, std::uint64_t namesHeld,
                           TDefenceBudget& budget, const TRunControl& control,
                           const std::function<void(const std::vector<const TArg*>&)>& take,
                           const NameSet* conflictFreeWith = nullptr);

private:
    TNameClasses& Classes;
    std::unique_ptr<TDefenceExpansion> Expansion;
};

} // namespace velmora

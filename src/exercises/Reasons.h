#pragma once
// Why a set of an answer is not an extension: the first property of the
// semantics' definition that the set breaks, in the definition's order,
// with the arguments that show it. The orders:
//   complete:    conflict-free, admissible, complete
//   grounded:    conflict-free, admissible, complete, least
//   preferred:   conflict-free, admissible, maximal
//   stable:      conflict-free, attacks everything outside it
//   semi-stable: conflict-free, admissible, complete, range maximal
//   stage:       conflict-free, range maximal
//   ideal:       conflict-free, admissible, in every preferred extension,
//                maximal
//   admissible:  conflict-free, admissible
//   naive:       conflict-free, maximal
// Where the arguments are looked at one by one, the first in the order of
// name sets is named.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "solver/Extension.h"

namespace velmora {

class TExercise;
class TRunControl;

// What is wrong with an answer, one kind per line of the check.
enum class TProblem {
    ConflictFree,     // "not conflict-free: b attacks c"
    Admissible,       // "not admissible: d attacks a, and nothing in the set attacks d"
    Complete,         // "not complete: the set defends e but leaves it out"
    Least,            // "not least: a is complete and smaller"
    Maximal,          // "not maximal: a c e is admissible and larger"
    Stable,           // "not stable: d is neither in the set nor attacked by it"
    RangeMaximal,     // "not range maximal: b d is complete and its range is larger"
    InEveryPreferred, // "not in every preferred extension: some preferred extension leaves out c"
    OutPart,          // "the OUT part is wrong: b is attacked by the set"
    UndecPart,        // "the UNDEC part is wrong: b is attacked by the set"
    Twice,            // "listed twice, first on line 2"
    Missing,          // "1 preferred extension is missing"
};

struct TReason {
    TProblem Problem;
    std::string Text;
    // The arguments the text names (a set named whole: its members), for
    // whoever shows them.
    std::vector<std::uint32_t> Args;
};

// The reason, or none when the set is an extension.
struct TVerdict {
    TEnd End = TEnd::Complete;
    std::optional<TReason> Reason;
};

// Judges sets against one semantics of one exercise. What more than one set
// needs (the grounded or the ideal extension, whether an argument is in
// every preferred extension) is computed once, when first needed.
class TSetJudge {
public:
    TSetJudge(const TExercise& exercise, TSemantics semantics, const TRunControl& control);

    // `set`: ascending ids.
    TVerdict Judge(const TExtension& set);

private:
    using TStep = TVerdict (TSetJudge::*)(const TExtension&);
    // The semantics' properties in the order of its definition.
    static std::vector<TStep> Steps(TSemantics semantics);

    TVerdict ConflictFree(const TExtension& set);
    TVerdict Admissible(const TExtension& set);
    TVerdict Complete(const TExtension& set);
    TVerdict Stable(const TExtension& set);
    TVerdict Least(const TExtension& set);
    TVerdict Maximal(const TExtension& set);
    TVerdict RangeMaximal(const TExtension& set);
    TVerdict InEveryPreferred(const TExtension& set);
    TVerdict IdealMaximal(const TExtension& set);

    const TExercise& Exercise;
    const TSemantics Semantics;
    const TRunControl& Control;
    std::optional<TExtension> Grounded;
    std::optional<TExtension> Ideal;
    // Whether an argument is in every preferred extension.
    std::map<std::uint32_t, bool> ScepticallyAccepted;
};

// The reason why `out`, written as the OUT part of the set `in`, is not the
// set of arguments that `in` attacks; none when it is.
std::optional<TReason> OutPartReason(const TExercise& exercise, const TExtension& in,
                                     const TExtension& out);

// The reason why `undec`, written as the UNDEC part of the set `in`, is not
// the set of arguments that are neither in `in` nor attacked by it; none
// when it is.
std::optional<TReason> UndecPartReason(const TExercise& exercise, const TExtension& in,
                                       const TExtension& undec);

} // namespace velmora

#pragma once
// Whether a theory is worth solving under a semantics: its answer is not
// trivial, and it can still be found by hand. Every rule asks that each
// argument attack or be attacked, and that the answer list at most
// kMostToList sets; then, per semantics:
//   grounded:    the grounded extension leaves some argument undecided and
//                decides some other (IN or OUT);
//   complete:    at least two complete extensions;
//   preferred:   at least two preferred extensions;
//   stable:      some preferred extension is not stable, or none is stable;
//   semi-stable: no stable extension, so that the semi-stable ones are not
//                simply the stable ones;
//   stage:       no stable extension, and the stage extensions are not the
//                semi-stable ones;
//   ideal:       the ideal extension is larger than the grounded one;
//   admissible:  at least three admissible sets (the empty set and two
//                more);
//   naive:       at least two naive sets, and some naive set is not
//                admissible.

#include <cstddef>
#include <string_view>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

// The most sets that the answer to an exercise lists.
inline constexpr std::size_t kMostToList = 8;

struct TWorth {
    TEnd End = TEnd::Complete;
    bool Worth = false;
};

TWorth WorthSolving(const TArgGraph& graph, TSemantics semantics, const TRunControl& control);

} // namespace velmora

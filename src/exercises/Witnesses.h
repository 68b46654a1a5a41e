#pragma once
// The sets that show a set of an answer short of a semantics' property,
// found by the SAT engine, exact at any size: a larger set of the same kind
// (not maximal), one whose range is larger (not range maximal), a smaller
// complete one (not least). Each is as near to the answer's set as such a
// set can be, so that it shows what the set lacks rather than a whole
// solution: no set of its kind lies strictly between the two.

#include <optional>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"
#include "solver/SatEngine.h"

namespace velmora {

class TRunControl;

// A set found, or none when there is no such set; Stopped when the engine
// was stopped before it knew.
struct TWitness {
    TEnd End = TEnd::Complete;
    std::optional<TExtension> Set;
};

// A set of kind `base` that strictly includes `set` and holds nothing but
// `set` and arguments of `within` (every argument when none is given).
TWitness LargerSet(const TArgGraph& graph, TBase base, const TExtension& set,
                   const std::optional<TExtension>& within, const TRunControl& control);

// A set of kind `base` whose range (it and what it attacks) strictly
// includes the range of `set`.
TWitness LargerRange(const TArgGraph& graph, TBase base, const TExtension& set,
                     const TRunControl& control);

// A complete set strictly inside `set`.
TWitness SmallerCompleteSet(const TArgGraph& graph, const TExtension& set,
                            const TRunControl& control);

} // namespace velmora

#pragma once
// The search over the assignments of the dialectically ambiguous arguments
// that ComputePreferred runs. It gives exactly the preferred extensions, in
// the order and with the labelings of examining every assignment one by one
// with name-set look-ups, but examines far fewer assignments, each in a
// few operations on integers.

#include "base/RunControl.h"
#include "model/Theory.h"
#include "semantics/WalkBound.h"

namespace velmora {

// Appends to `preferred` every preferred extension of `theory` whose
// ambiguous arguments are `ambiguous` (fewer than 64, in theory order), each
// display text once, in ascending order of the first assignment that gives
// it. Returns true when the stop request ended the search; `preferred` then
// holds preferred extensions found so far, in that same order.
bool SearchAssignments(const TTheory& theory, const TConstArgs& ambiguous, TLabelings& preferred,
                       const TRunControl& control);

// The same within `bound`: a search whose walks would examine more
// assignments, or whose walks give more candidates to list, ends TooLong
// before that work starts, with `preferred` empty. `candidates`, when
// given, receives how many candidates the walks gave, once they are known.
TWalkEnd SearchAssignmentsWithin(const TTheory& theory, const TConstArgs& ambiguous,
                                 TLabelings& preferred, const TRunControl& control,
                                 const TWalkBound& bound, std::uint64_t* candidates = nullptr);

} // namespace velmora

#pragma once
// The preferred extensions, built from the options that the option search
// left on the arguments. An argument is dialectically ambiguous when it has
// an option with it IN and one with it OUT; every way of deciding all
// ambiguous arguments is an assignment, and the union of the options that
// agree with an assignment is a candidate. A candidate is preferred when no
// ambiguous argument it leaves undecided has an option that agrees with it.

#include <cstdint>
#include <string_view>

#include "base/RunControl.h"
#include "model/Theory.h"
#include "semantics/WalkBound.h"

namespace velmora {

class Pane;

// Written into the Extensions pane, instead of any assignment, when there
// are more ambiguous arguments than kMaxAmbiguousArgs.
inline constexpr std::string_view kTooManyAmbiguousLine =
    "There are too many dialectically ambiguous arguments for this version of the algorithm";
inline constexpr int kMaxAmbiguousArgs = 32;
// Written into the Extensions pane when a stop request ended the computation.
inline constexpr std::string_view kPreferredStoppedLine =
    "The computation of the preferred extensions was stopped: the list holds those found so far.";

// Fills `preferred` (emptied first; it owns the labelings) with the preferred
// extensions, in the order of the first assignment that produced each
// display text. With more than kMaxAmbiguousArgs ambiguous arguments it
// writes kTooManyAmbiguousLine into `extensions` and leaves the list empty.
// A stop request ends it early: the list keeps preferred extensions found so
// far, kPreferredStoppedLine goes into `extensions`, and the result is true.
// Progress is reported in assignments examined, of those it will examine.
bool ComputePreferred(const TTheory& theory, TLabelings& preferred, Pane& extensions,
                      const TRunControl& control = {});

// The same within `bound` (see WalkBound.h), with the ambiguous arguments
// already found. A walk that would pass it ends TooLong and writes nothing;
// `candidates` receives how many candidates the walks gave, once known.
TWalkEnd ComputePreferredWithin(const TTheory& theory, const TConstArgs& ambiguous,
                                TLabelings& preferred, Pane& extensions, const TWalkBound& bound,
                                const TRunControl& control, std::uint64_t* candidates = nullptr);

// Empties `ambiguous` and appends every ambiguous argument, in theory order.
void AmbiguousArgs(const TTheory& theory, TConstArgs& ambiguous);

// True when some option of `arg` holds its name IN and some option holds it
// OUT (name-set look-ups, so letter case is ignored).
bool IsAmbiguous(const TArg& arg);

} // namespace velmora

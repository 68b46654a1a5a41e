#pragma once
// The semi-stable and stable extensions, chosen among the preferred ones.
// The range of a labeling is every name it labels, IN or OUT. The result
// lists refer to labelings of the preferred list and own nothing.

#include <vector>

#include "model/Theory.h"

namespace velmora {

class TProofLabeling;

// True when every IN and OUT name of `y` stands IN or OUT in `x` (name-set
// look-ups, so letter case is ignored).
bool RangeIncludes(const TProofLabeling& x, const TProofLabeling& y);

// True when the range of `x` includes that of `y` and not the other way.
bool RangeStrictlyIncludes(const TProofLabeling& x, const TProofLabeling& y);

// Appends, in list order, every extension whose range no other extension of
// `preferred` strictly includes. Equal ranges are all kept.
void SelectSemiStable(const TLabelings& preferred, std::vector<TProofLabeling*>& semiStable);

// Appends, in list order, every extension that labels every argument of the
// theory.
void SelectStable(const TTheory& theory, const TLabelings& preferred,
                  std::vector<TProofLabeling*>& stable);

} // namespace velmora

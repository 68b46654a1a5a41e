#pragma once
// The semi-stable and stable extensions, chosen among the preferred ones.
// The range of a labeling is every name it labels, IN or OUT. The result
// lists refer to labelings of the preferred list and own nothing.

#include <vector>

#include "model/Theory.h"

namespace velmora {

class TProofLabeling;

// Appends, in list order, every extension whose range no other extension of
// `preferred` strictly includes. Equal ranges are all kept.
void SelectSemiStable(const TLabelings& preferred, std::vector<TProofLabeling*>& semiStable);

// Appends, in list order, every extension that labels every argument of the
// theory.
void SelectStable(const TTheory& theory, const TLabelings& preferred,
                  std::vector<TProofLabeling*>& stable);

} // namespace velmora

#pragma once
// The snapshot of an argument's options that a step is compared with: the
// options' IN and OUT names as they were before the step.

#include <cstddef>

#include "base/RunControl.h"

namespace velmora {

class TArg;
class TProofLabeling;

// Replaces PreviousOptions by a copy of the IN and OUT names of every option.
// False when the stop request came first; the snapshot is then incomplete.
bool SnapshotOptions(TArg& arg, const TRunControl& control = {});
// True when every option equals the snapshot entry at its position; so a list
// that only lost options at its end counts as unchanged.
bool OptionsUnchanged(const TArg& arg);
// True when `option` has exactly the IN and OUT names (letter case counting)
// of the snapshot entry at `position`.
bool SameAsSnapshot(const TArg& arg, const TProofLabeling& option, std::size_t position);

} // namespace velmora

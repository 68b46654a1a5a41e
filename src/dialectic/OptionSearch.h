#pragma once
// The option search: for every argument, a proof search that starts with it
// IN and a refutation search that starts with it OUT, each alternating attack
// and defence steps until a step leaves the options unchanged or the depth
// runs out. The trace of every level goes into the Trace pane; a search that
// reaches its limit says so in the Rephrased pane.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/RunControl.h"
#include "dialectic/Steps.h"

namespace velmora {

class Pane;
class TArg;
class TProofLabeling;
class TTheory;

enum class TSearchKind { Proof, Refutation };

// Appends to `arg`'s options the start option of its proof search (the
// argument IN and new) or of its refutation search (OUT and new).
void AddStartOption(TArg& arg, TSearchKind kind);

struct TSearchSettings {
    std::int32_t Depth = 100; // the most steps of one search
    bool ShowTrace = true;
    std::uint64_t CombinationBound = kMaxDefenceCombinations;
};

// Empties the trace pane, searches every argument in theory order, writes the
// trace into `trace` and depth and combination warnings into `rephrased`,
// leaves each argument's options on it. Returns true when the stop request
// cut it short; the arguments not reached then have no options.
bool ComputeAllOptions(TTheory& theory, const TSearchSettings& settings, Pane& trace,
                       Pane& rephrased, const TRunControl& control = {});

// Both searches of `arg`: its proof options followed by its refutation
// options are left in Options. Returns true when the stop request ended it;
// Options then hold what was found up to the last complete level.
bool ComputeOptions(TArg& arg, const TSearchSettings& settings, Pane& trace, Pane& rephrased,
                    const TRunControl& control = {});

// The trace lines of one level: with the trace on, the heading (level 0
// only), the level line and every option. The option lines are made and
// appended a slice at a time, and end early once the pane is full or the
// stop request came.
void TraceLevel(const TArg& arg, std::int64_t level, std::string_view word, bool showTrace,
                Pane& trace, const TRunControl& control = {});

// Replaces PreviousOptions by a copy of the IN and OUT names of every option.
// False when the stop request came first; the snapshot is then incomplete.
bool SnapshotOptions(TArg& arg, const TRunControl& control = {});
// True when every option equals the snapshot entry at its position; so a list
// that only lost options at its end counts as unchanged.
bool OptionsUnchanged(const TArg& arg);
// True when `option` has exactly the IN and OUT names (letter case counting)
// of the snapshot entry at `position`.
bool SameAsSnapshot(const TArg& arg, const TProofLabeling& option, std::size_t position);

// Appends the labeling line of every option of `arg`, in order.
void ListArgOptions(const TArg& arg, Pane& pane);

} // namespace velmora

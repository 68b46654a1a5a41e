#pragma once
// The extensions of the semantics a run is asked to list beside its panes
// (the report's --semantics, the window's Semantics pane), computed by the
// SAT engine. Each extension is held as the ids of its IN arguments, four
// bytes a member, and the list is in the order of labelings (by the IN
// names, as name sets order them); its lines are made from it one at a time
// (TThreeValuedLines). A list stops at kMaxExactExtensions; past it the
// engine counts the extensions exactly, within the engine's time.

#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "base/RunControl.h"
#include "base/WorkEnd.h"
#include "solver/BigCount.h"
#include "solver/Extension.h"

namespace velmora {

class TTheory;

struct TSemanticsList {
    TSemantics Semantics = TSemantics::Grounded;
    // Each extension's IN arguments, ascending ids; what they attack is
    // OUT, every other argument UNDEC.
    std::vector<TExtension> Extensions;
    bool Capped = false; // there are more than kMaxExactExtensions
    // How many there are, when capped and counted in time.
    std::optional<TBigCount> Total;
    // Stopped: the run's stop or memory bound came first, and the list
    // holds what was found until then.
    TEnd End = TEnd::Complete;
    std::int64_t Milliseconds = 0;
};

// One list per semantics of `chosen`, in that order, each of the theory's
// extensions; a count takes at most `countTime`.
std::vector<TSemanticsList> ListSemantics(const TTheory& theory, std::span<const TSemantics> chosen,
                                          const TRunControl& control,
                                          std::chrono::milliseconds countTime);

} // namespace velmora

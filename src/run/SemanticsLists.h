#pragma once
// The extensions of the semantics a run is asked to list beside its panes
// (the report's --semantics, the window's Semantics pane), each list as
// labelings in the order of labelings, computed by the SAT engine. A list
// stops at kMaxExactExtensions; past it the engine counts the extensions
// exactly, within the engine's time.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "base/RunControl.h"
#include "base/WorkEnd.h"
#include "model/Labeling.h"
#include "solver/BigCount.h"
#include "solver/Extension.h"

namespace velmora {

class TTheory;

struct TSemanticsList {
    TSemantics Semantics = TSemantics::Grounded;
    // IN an extension, OUT what it attacks; every other argument UNDEC.
    std::vector<std::unique_ptr<TProofLabeling>> Labelings;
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

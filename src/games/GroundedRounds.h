#pragma once
// The grounded labelling round by round. Round 0 labels every argument
// UNDEC; each round then applies the characteristic function once: an
// argument all of whose attackers are OUT goes IN, and an argument that an
// IN argument attacks goes OUT. The rounds stop changing at the grounded
// labelling.

#include <cstdint>
#include <limits>
#include <vector>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"
#include "solver/GroundedLabels.h"

namespace velmora {

class TRunControl;

struct TGroundedRounds {
    // The round of an argument that never goes IN, or never OUT.
    static constexpr std::uint32_t kNever = std::numeric_limits<std::uint32_t>::max();

    // The round in which each argument goes IN, and goes OUT, by id.
    std::vector<std::uint32_t> InRound;
    std::vector<std::uint32_t> OutRound;
    // The last round that changes a label (0 when none does).
    std::uint32_t Last = 0;
    // Stopped: the rounds hold no labels.
    TEnd End = TEnd::Complete;

    // The label of `arg` in round `round`.
    TLabel LabelAt(std::uint32_t arg, std::uint32_t round) const {
        if (InRound[arg] <= round)
            return TLabel::In;
        if (OutRound[arg] <= round)
            return TLabel::Out;
        return TLabel::Undec;
    }
    // The label of `arg` in the grounded labelling.
    TLabel Final(std::uint32_t arg) const { return LabelAt(arg, kNever - 1); }
    bool InGrounded(std::uint32_t arg) const { return InRound[arg] != kNever; }
};

// In time linear in the graph, polling the stop request every few thousand
// arguments.
TGroundedRounds ComputeGroundedRounds(const TArgGraph& graph, const TRunControl& control);

} // namespace velmora

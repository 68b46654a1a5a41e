#pragma once
// The grounded rounds in words, one line a round: "Round 1: c (b) [a]",
// the round's labelling as a three-valued line.

#include <cstdint>
#include <string>

#include "games/GroundedRounds.h"

namespace velmora {

class TTheory;

// The line of round `round`. The rounds are those of the theory's attack
// graph, whose ids are the arguments' places in Args.
std::string RoundLine(const TTheory& theory, const TGroundedRounds& rounds, std::uint32_t round);

} // namespace velmora

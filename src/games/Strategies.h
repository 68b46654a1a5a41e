#pragma once
// The winner's strategy in each game, as a tree grown from the proponent's
// first move `arg`. Each assumes the winner it is called for: the
// explanation decides the winner first, from the grounded labelling and,
// for the preferred game, from a complete extension holding the argument.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "games/Game.h"
#include "games/GroundedRounds.h"
#include "games/StrategyTree.h"
#include "solver/ArgGraph.h"

namespace velmora {

// `arg` is in the grounded extension: every attacker of each proponent's
// move is answered by an attacker of the earliest round, so the rounds
// fall along every line and the proponent never repeats a move.
TGrowth GroundedProponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                              std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                              std::size_t limit);

// `arg` is not: the opponent answers each proponent's move with an attacker
// that the grounded extension does not attack, so every legal answer of the
// proponent lies outside the extension too, until the proponent could only
// repeat itself; among those the one that looks shortest a few replies
// ahead, else one IN of the earliest round.
TGrowth GroundedOpponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                             std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                             std::size_t limit);

// `arg` is in the complete extension `pool` (one flag per argument): the
// proponent answers every legal attack from the pool, from the grounded
// extension by earliest round where it can, so its moves form an
// admissible set; outside the grounded extension it picks the answer that
// looks shortest a few moves ahead.
TGrowth PreferredProponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                               const std::vector<std::uint8_t>& pool, std::uint32_t arg,
                               TDisputeTree& tree, const TRunControl& control, std::size_t limit);

// `arg` is in no admissible set: then no set of the proponent's moves grows
// into one, so every legal move of the opponent keeps the proponent losing,
// and the game, being finite, ends with the proponent unable to answer. The
// opponent picks the attack that looks shortest a few replies ahead, else
// the one that leaves the proponent the fewest answers. The tree lists the
// game in the order of its moves: each proponent's move is followed by the
// opponent's one reply, and each reply by every legal answer.
TGrowth PreferredOpponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                              std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                              std::size_t limit);

} // namespace velmora

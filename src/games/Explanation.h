#pragma once
// Why an argument stands or falls in a game: who wins it, and the winner's
// strategy as a tree of moves.
//
// The proponent's winning strategy answers every legal attack on each of
// its moves with one move of its own; the opponent's has one reply to each
// of the proponent's moves and shows every legal answer of the proponent
// failing. In the grounded game the proponent wins exactly when the
// argument is in the grounded extension; in the preferred game exactly when
// it is in some preferred extension.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "games/Game.h"
#include "games/GroundedRounds.h"
#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

// The limit that cut a strategy's tree: it holds this many moves, and the
// strategy has more.
struct TTreeCut {
    std::size_t Limit = kMaxTreeMoves;
};

struct TExplanation {
    TGame Game = TGame::Grounded;
    std::uint32_t Arg = 0;
    // None when a stop came before the winner was known.
    std::optional<TSide> Winner;
    TDisputeTree Tree;
    std::optional<TTreeCut> Cut;
    // Stopped: the tree is partial, or empty.
    TEnd End = TEnd::Complete;
};

// What the proponent of the preferred game plays from: a complete extension
// holding the argument (the grounded one when it holds it), or none when no
// admissible set holds it.
struct TDefence {
    TEnd End = TEnd::Complete;
    std::optional<TExtension> Set;
};

TDefence FindDefence(const TArgGraph& graph, const TGroundedRounds& rounds, std::uint32_t arg,
                     const TRunControl& control);

// The winner of `game` started with `arg`, and its strategy, cut at `limit`
// moves. `rounds` are the graph's, finished.
TExplanation Explain(const TArgGraph& graph, const TGroundedRounds& rounds, std::uint32_t arg,
                     TGame game, const TRunControl& control, std::size_t limit = kMaxTreeMoves);

} // namespace velmora

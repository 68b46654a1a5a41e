#pragma once
// The two argument games and the moves they are played with.
//
// A game starts with the proponent putting an argument forward; each move
// then attacks an earlier move of the other side. In the grounded game the
// proponent may not repeat its own move on a line of the dispute; in the
// preferred game the proponent's moves must not conflict with one another
// (nor one with itself), and the opponent may not repeat its own move on a
// line. A line of a move is the move and the moves it answers, back to the
// first. The side that cannot move loses.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velmora {

enum class TGame : std::uint8_t { Grounded, Preferred };

enum class TSide : std::uint8_t { Proponent, Opponent };

inline TSide OtherSide(TSide side) {
    return side == TSide::Proponent ? TSide::Opponent : TSide::Proponent;
}

// No move: the first move answers none, and has no parent.
inline constexpr std::int32_t kNoMove = -1;

struct TMove {
    TSide Side = TSide::Proponent;
    std::uint32_t Arg = 0;
    // The move this one attacks, by position in the same list.
    std::int32_t Answers = kNoMove;
    // The move before it in the tree. In a dispute tree it is the move it
    // answers; in the opponent's strategy for the preferred game, where the
    // opponent may attack any earlier move of the proponent, it is the move
    // played just before it.
    std::int32_t Parent = kNoMove;
};

// A strategy, or a game played so far, as a tree of moves: every move
// stands after its parent, and a strategy lists them depth first.
struct TDisputeTree {
    std::vector<TMove> Moves;

    std::size_t Size() const { return Moves.size(); }
    // How many moves lie between a move and the first (0 for the first).
    std::vector<std::uint32_t> Depths() const;
};

// The largest tree explained: a strategy with more moves is cut there.
inline constexpr std::size_t kMaxTreeMoves = 10'000;

} // namespace velmora

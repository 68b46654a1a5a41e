#pragma once
// A game played against Velmora, move by move: the student takes one side,
// and Velmora the other, with a winning strategy whenever it has one. The
// proponent's first move, the argument in question, is made at the start.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "games/Dispute.h"
#include "games/Game.h"
#include "games/GroundedRounds.h"
#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TPlay {
public:
    // `defence`: in the preferred game, the set Velmora's proponent plays
    // from (see FindDefence), none when there is none. The graph and the
    // rounds must outlive the play.
    TPlay(const TArgGraph& graph, const TGroundedRounds& rounds, TGame game, std::uint32_t arg,
          TSide student, std::optional<TExtension> defence = std::nullopt);

    const TDispute& Dispute() const { return Game; }
    TSide Student() const { return StudentSide; }
    // The game is over when the side to move has no legal move; it has
    // then lost.
    bool Over() const { return !Game.CanMove(); }
    std::optional<TSide> Winner() const;
    bool StudentsTurn() const { return !Over() && Game.ToMove() == StudentSide; }

    // The student's move: as the proponent, `arg` answers the latest move;
    // as the opponent, it attacks the proponent's move at `target`. A
    // refused move changes nothing.
    std::optional<TRefusal> Move(std::uint32_t arg, std::size_t target = 0);
    // Velmora's move, when it is Velmora's turn; what it played, or none.
    std::optional<TMove> Respond();

private:
    std::optional<std::uint32_t> ProponentAnswer() const;
    std::optional<TAttack> OpponentAttack() const;

    const TGroundedRounds& Rounds;
    TDispute Game;
    TSide StudentSide;
    std::vector<std::uint8_t> Defence; // by argument, empty when there is none
};

} // namespace velmora

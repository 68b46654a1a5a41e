#pragma once
// A dispute under way: the moves made so far, in the order they were made,
// and the rules of the game that say which move may come next. After the
// proponent's move the opponent attacks any move of the proponent; after
// the opponent's move the proponent answers that move. The side whose turn
// it is and that has no legal move has lost.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

#include "games/Game.h"
#include "solver/ArgGraph.h"

namespace velmora {

// The rule that forbids a move.
enum class TRule : std::uint8_t {
    NotAnAttack,      // Arg does not attack Other
    ProponentRepeats, // the grounded game: Arg is the proponent's on the line already
    Conflicts,        // the preferred game: Arg conflicts with the proponent's Other (or itself)
    OpponentRepeats,  // the preferred game: Arg is the opponent's on the line already
    AttackedAlready,  // Arg has attacked the proponent's move of Other already
    NotProponents,    // the opponent attacks only the proponent's moves
    NotYourTurn,      // it is the other side's turn, or the game is over
};

struct TRefusal {
    TRule Rule = TRule::NotAnAttack;
    std::uint32_t Arg = 0;
    std::uint32_t Other = 0;

    bool operator==(const TRefusal&) const = default;
};

// An opponent's move: `Arg` against the proponent's move at `Target`.
struct TAttack {
    std::uint32_t Arg = 0;
    std::size_t Target = 0;
};

class TDispute {
public:
    // The dispute opened by the proponent's `first`; the graph must outlive it.
    TDispute(const TArgGraph& graph, TGame game, std::uint32_t first);

    const TArgGraph& Graph() const { return Attacks; }
    TGame Game() const { return Rules; }
    const std::vector<TMove>& Moves() const { return Made; }
    const TMove& Latest() const { return Made.back(); }
    // Whose turn it is: the opponent's after a proponent's move.
    TSide ToMove() const { return OtherSide(Made.back().Side); }

    // Why the proponent may not answer the latest move with `arg`, or none.
    std::optional<TRefusal> CheckAnswer(std::uint32_t arg) const;
    // Why the opponent may not attack the move at `target` with `arg`, or none.
    std::optional<TRefusal> CheckAttack(std::uint32_t arg, std::size_t target) const;

    // Every legal answer, ascending, and every legal attack, by target
    // latest first and then ascending.
    std::vector<std::uint32_t> LegalAnswers() const;
    std::vector<TAttack> LegalAttacks() const;
    // How many legal answers the proponent would have to `attack`.
    std::size_t AnswersTo(const TAttack& attack) const;
    // Whether the side to move has a legal move.
    bool CanMove() const;

    // Makes a move that the checks allow.
    void Answer(std::uint32_t arg);
    void Attack(const TAttack& attack);
    // Takes the latest move back; never the first.
    void TakeBack();

    // Whether `arg` conflicts with a move of the proponent, or with itself.
    bool Conflicting(std::uint32_t arg) const;
    // The argument it conflicts with: itself, or that of the proponent's
    // earliest move it conflicts with; none when it conflicts with nothing.
    std::optional<std::uint32_t> ConflictOf(std::uint32_t arg) const;
    // Whether `side` played `arg` on the line that ends at the move at `move`.
    bool OnLine(std::size_t move, TSide side, std::uint32_t arg) const;

private:
    bool Attacking(std::uint32_t attacker, std::uint32_t attacked) const;
    void Add(const TMove& move);
    // Counts a play of `arg` by the proponent, or its take-back.
    void Count(std::uint32_t arg, bool played);
    static std::uint64_t AttackKey(std::size_t target, std::uint32_t arg) {
        return std::uint64_t{static_cast<std::uint32_t>(target)} << 32 | arg;
    }

    const TArgGraph& Attacks;
    TGame Rules;
    std::vector<TMove> Made;
    // The proponent's moves by argument: how often each argument was played,
    // and how many distinct played arguments each argument attacks and is
    // attacked by, which says at once whether it conflicts with them.
    std::vector<std::uint32_t> Played;
    std::vector<std::uint32_t> AttacksPlayed;
    std::vector<std::uint32_t> AttackedByPlayed;
    // The attacks made so far, by target move and argument.
    std::unordered_set<std::uint64_t> Attacked;
};

} // namespace velmora

#include "games/Strategies.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "games/LookAhead.h"

namespace velmora {

namespace {

// The proponent answers from the pool: with the attacker that went IN
// first in the grounded rounds where there is one; else it looks a few
// moves ahead for the answer that ends every line below it soonest, a line
// ending where the opponent could only repeat itself, within a budget of
// positions for each answer and for the whole tree; where that finds
// nothing, with the answer the opponent can attack least often on the line.
class TPreferredProponent {
public:
    TPreferredProponent(const TArgGraph& graph, const TGroundedRounds& rounds,
                        const std::vector<std::uint8_t>& pool)
        : Graph(graph), Rounds(rounds), Pool(pool), OpponentOnLine(graph, TSide::Opponent) {}

    void Enter(std::size_t, const TMove& move) { OpponentOnLine.Enter(move); }
    void Leave(std::size_t, const TMove& move) { OpponentOnLine.Leave(move); }

    void Next(std::size_t at, const TMove& move, std::vector<TMove>& next) {
        const auto answers = static_cast<std::int32_t>(at);
        if (move.Side == TSide::Proponent) {
            for (std::uint32_t attacker : Graph.Attackers(move.Arg))
                if (!OpponentOnLine.Holds(attacker))
                    next.push_back(TMove{TSide::Opponent, attacker, answers});
            return;
        }
        if (const auto answer = Answer(move.Arg))
            next.push_back(TMove{TSide::Proponent, *answer, answers});
    }

private:
    // The pool's attackers of `arg`, by round, then by open attacks.
    std::vector<std::uint32_t> Candidates(std::uint32_t arg) const {
        std::vector<std::tuple<std::uint32_t, std::size_t, std::uint32_t>> keyed;
        for (std::uint32_t attacker : Graph.Attackers(arg))
            if (Pool[attacker] != 0)
                keyed.emplace_back(Rounds.InRound[attacker], OpponentOnLine.FreeAttackers(attacker),
                                   attacker);
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::uint32_t> candidates;
        candidates.reserve(keyed.size());
        for (const auto& entry : keyed)
            candidates.push_back(std::get<2>(entry));
        return candidates;
    }

    std::optional<std::uint32_t> Answer(std::uint32_t arg) {
        const std::vector<std::uint32_t> candidates = Candidates(arg);
        if (candidates.empty())
            return std::nullopt;
        if (Rounds.InGrounded(candidates.front()))
            return candidates.front();
        const std::optional<std::uint32_t> found =
            Ahead.FirstClosing(candidates, [this](std::uint32_t candidate, int depth) {
                return Closes(candidate, depth);
            });
        return found ? found : candidates.front();
    }

    // Whether answering with `answer` ends every line below it within
    // `depth` answers, whatever the opponent replies.
    bool Closes(std::uint32_t answer, int depth) {
        if (!Ahead.Spend())
            return false;
        if (OpponentOnLine.FreeAttackers(answer) == 0)
            return true;
        if (depth <= 1)
            return false;
        for (std::uint32_t attacker : Graph.Attackers(answer)) {
            if (OpponentOnLine.Holds(attacker))
                continue;
            OpponentOnLine.Add(attacker);
            const bool closed = Answered(attacker, depth - 1);
            OpponentOnLine.Remove(attacker);
            if (!closed)
                return false;
        }
        return true;
    }

    // Whether some answer from the pool to `attacker` closes within `depth`.
    bool Answered(std::uint32_t attacker, int depth) {
        for (std::uint32_t answer : Graph.Attackers(attacker))
            if (Pool[answer] != 0 && Closes(answer, depth))
                return true;
        return false;
    }

    const TArgGraph& Graph;
    const TGroundedRounds& Rounds;
    const std::vector<std::uint8_t>& Pool;
    TLineArgs OpponentOnLine;
    TLookAhead Ahead{12, 50'000, 4'000'000};
};

} // namespace

TGrowth PreferredProponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                               const std::vector<std::uint8_t>& pool, std::uint32_t arg,
                               TDisputeTree& tree, const TRunControl& control, std::size_t limit) {
    TPreferredProponent policy(graph, rounds, pool);
    return GrowTree(tree, TMove{TSide::Proponent, arg}, policy, control, limit);
}

} // namespace velmora

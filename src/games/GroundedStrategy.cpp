#include "games/Strategies.h"

#include <optional>

namespace velmora {

namespace {

class TGroundedProponent {
public:
    TGroundedProponent(const TArgGraph& graph, const TGroundedRounds& rounds)
        : Graph(graph), Rounds(rounds) {}

    void Enter(std::size_t, const TMove&) {}
    void Leave(std::size_t, const TMove&) {}

    void Next(std::size_t at, const TMove& move, std::vector<TMove>& next) const {
        const auto answers = static_cast<std::int32_t>(at);
        if (move.Side == TSide::Proponent) {
            for (std::uint32_t attacker : Graph.Attackers(move.Arg))
                next.push_back(TMove{TSide::Opponent, attacker, answers});
            return;
        }
        // The attacker that went IN first; on ties, the first in the theory.
        std::uint32_t best = TGroundedRounds::kNever;
        for (std::uint32_t attacker : Graph.Attackers(move.Arg)) {
            if (best == TGroundedRounds::kNever ||
                Rounds.InRound[attacker] < Rounds.InRound[best] ||
                (Rounds.InRound[attacker] == Rounds.InRound[best] && attacker < best))
                best = attacker;
        }
        if (best != TGroundedRounds::kNever && Rounds.InGrounded(best))
            next.push_back(TMove{TSide::Proponent, best, answers});
    }

private:
    const TArgGraph& Graph;
    const TGroundedRounds& Rounds;
};

class TGroundedOpponent {
public:
    TGroundedOpponent(const TArgGraph& graph, const TGroundedRounds& rounds)
        : Graph(graph), Rounds(rounds), ProponentOnLine(graph.Count(), 0) {}

    void Enter(std::size_t, const TMove& move) {
        if (move.Side == TSide::Proponent)
            ++ProponentOnLine[move.Arg];
    }
    void Leave(std::size_t, const TMove& move) {
        if (move.Side == TSide::Proponent)
            --ProponentOnLine[move.Arg];
    }

    void Next(std::size_t at, const TMove& move, std::vector<TMove>& next) const {
        const auto answers = static_cast<std::int32_t>(at);
        if (move.Side == TSide::Opponent) {
            for (std::uint32_t attacker : Graph.Attackers(move.Arg))
                if (ProponentOnLine[attacker] == 0)
                    next.push_back(TMove{TSide::Proponent, attacker, answers});
            return;
        }
        if (const auto reply = Reply(move.Arg))
            next.push_back(TMove{TSide::Opponent, *reply, answers});
    }

private:
    std::size_t LegalAnswers(std::uint32_t arg) const {
        std::size_t answers = 0;
        for (std::uint32_t attacker : Graph.Attackers(arg))
            answers += ProponentOnLine[attacker] == 0 ? 1 : 0;
        return answers;
    }

    // An attacker IN of the earliest round, or else the UNDEC attacker that
    // leaves the proponent the fewest legal answers; the first in the theory
    // on ties.
    std::optional<std::uint32_t> Reply(std::uint32_t arg) const {
        std::optional<std::uint32_t> in;
        std::optional<std::uint32_t> undecided;
        std::size_t fewest = 0;
        for (std::uint32_t attacker : Graph.Attackers(arg)) {
            const TLabel label = Rounds.Final(attacker);
            if (label == TLabel::In) {
                if (!in || Rounds.InRound[attacker] < Rounds.InRound[*in] ||
                    (Rounds.InRound[attacker] == Rounds.InRound[*in] && attacker < *in))
                    in = attacker;
            } else if (label == TLabel::Undec) {
                const std::size_t answers = LegalAnswers(attacker);
                if (!undecided || answers < fewest ||
                    (answers == fewest && attacker < *undecided)) {
                    undecided = attacker;
                    fewest = answers;
                }
            }
        }
        return in ? in : undecided;
    }

    const TArgGraph& Graph;
    const TGroundedRounds& Rounds;
    std::vector<std::uint32_t> ProponentOnLine;
};

} // namespace

TGrowth GroundedProponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                              std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                              std::size_t limit) {
    TGroundedProponent policy(graph, rounds);
    return GrowTree(tree, TMove{TSide::Proponent, arg}, policy, control, limit);
}

TGrowth GroundedOpponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                             std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                             std::size_t limit) {
    TGroundedOpponent policy(graph, rounds);
    return GrowTree(tree, TMove{TSide::Proponent, arg}, policy, control, limit);
}

} // namespace velmora

#include "games/Strategies.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "games/LookAhead.h"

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

// The opponent looks a few replies ahead for a reply that leaves the
// proponent without an answer soonest: a short strategy is a small tree.
// The look-ahead spends a budget of positions for each reply and for the
// whole tree; where it finds nothing, the opponent replies as the grounded
// labelling says: with an attacker IN of the earliest round, else with the
// UNDEC attacker that leaves the fewest answers.
class TGroundedOpponent {
public:
    TGroundedOpponent(const TArgGraph& graph, const TGroundedRounds& rounds)
        : Graph(graph), Rounds(rounds), ProponentOnLine(graph, TSide::Proponent) {}

    void Enter(std::size_t, const TMove& move) { ProponentOnLine.Enter(move); }
    void Leave(std::size_t, const TMove& move) { ProponentOnLine.Leave(move); }

    void Next(std::size_t at, const TMove& move, std::vector<TMove>& next) {
        const auto answers = static_cast<std::int32_t>(at);
        if (move.Side == TSide::Opponent) {
            for (std::uint32_t attacker : Graph.Attackers(move.Arg))
                if (!ProponentOnLine.Holds(attacker))
                    next.push_back(TMove{TSide::Proponent, attacker, answers});
            return;
        }
        if (const auto reply = Reply(move.Arg))
            next.push_back(TMove{TSide::Opponent, *reply, answers});
    }

private:
    // The attackers that the grounded extension does not attack, IN ones
    // first by round, then UNDEC ones by the answers they leave.
    std::vector<std::uint32_t> Candidates(std::uint32_t arg) const {
        std::vector<std::tuple<std::uint32_t, std::size_t, std::uint32_t>> keyed;
        for (std::uint32_t attacker : Graph.Attackers(arg)) {
            const TLabel label = Rounds.Final(attacker);
            if (label == TLabel::In)
                keyed.emplace_back(Rounds.InRound[attacker], 0, attacker);
            else if (label == TLabel::Undec)
                keyed.emplace_back(TGroundedRounds::kNever, ProponentOnLine.FreeAttackers(attacker),
                                   attacker);
        }
        std::sort(keyed.begin(), keyed.end());
        std::vector<std::uint32_t> candidates;
        candidates.reserve(keyed.size());
        for (const auto& entry : keyed)
            candidates.push_back(std::get<2>(entry));
        return candidates;
    }

    std::optional<std::uint32_t> Reply(std::uint32_t arg) {
        const std::vector<std::uint32_t> candidates = Candidates(arg);
        const std::optional<std::uint32_t> found =
            Ahead.FirstClosing(candidates, [this](std::uint32_t candidate, int depth) {
                return Closes(candidate, depth);
            });
        if (found)
            return found;
        if (candidates.empty())
            return std::nullopt;
        return candidates.front();
    }

    // Whether replying `attacker` leaves the proponent without an answer
    // within `depth` replies, whatever it answers.
    bool Closes(std::uint32_t attacker, int depth) {
        if (!Ahead.Spend())
            return false;
        if (ProponentOnLine.FreeAttackers(attacker) == 0)
            return true;
        if (depth <= 1)
            return false;
        for (std::uint32_t answer : Graph.Attackers(attacker)) {
            if (ProponentOnLine.Holds(answer))
                continue;
            ProponentOnLine.Add(answer);
            const bool forced = Forces(answer, depth - 1);
            ProponentOnLine.Remove(answer);
            if (!forced)
                return false;
        }
        return true;
    }

    // Whether some reply to the proponent's `arg` closes within `depth`.
    bool Forces(std::uint32_t arg, int depth) {
        for (std::uint32_t attacker : Graph.Attackers(arg))
            if (Rounds.Final(attacker) != TLabel::Out && Closes(attacker, depth))
                return true;
        return false;
    }

    const TArgGraph& Graph;
    const TGroundedRounds& Rounds;
    TLineArgs ProponentOnLine;
    TLookAhead Ahead{12, 50'000, 4'000'000};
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

#include "games/Strategies.h"

#include <optional>
#include <tuple>

#include "games/Dispute.h"

namespace velmora {

namespace {

class TPreferredProponent {
public:
    TPreferredProponent(const TArgGraph& graph, const TGroundedRounds& rounds,
                        const std::vector<std::uint8_t>& pool)
        : Graph(graph), Rounds(rounds), Pool(pool), OpponentOnLine(graph.Count(), 0) {}

    void Enter(std::size_t, const TMove& move) {
        if (move.Side == TSide::Opponent)
            ++OpponentOnLine[move.Arg];
    }
    void Leave(std::size_t, const TMove& move) {
        if (move.Side == TSide::Opponent)
            --OpponentOnLine[move.Arg];
    }

    void Next(std::size_t at, const TMove& move, std::vector<TMove>& next) const {
        const auto answers = static_cast<std::int32_t>(at);
        if (move.Side == TSide::Proponent) {
            for (std::uint32_t attacker : Graph.Attackers(move.Arg))
                if (OpponentOnLine[attacker] == 0)
                    next.push_back(TMove{TSide::Opponent, attacker, answers});
            return;
        }
        if (const auto answer = Answer(move.Arg))
            next.push_back(TMove{TSide::Proponent, *answer, answers});
    }

private:
    // The attacker from the pool that went IN first in the grounded rounds;
    // among those outside the grounded extension, the one the opponent can
    // attack least often on this line; then the first in the theory.
    std::optional<std::uint32_t> Answer(std::uint32_t arg) const {
        std::optional<std::uint32_t> best;
        std::tuple<std::uint32_t, std::size_t, std::uint32_t> bestKey{};
        for (std::uint32_t attacker : Graph.Attackers(arg)) {
            if (Pool[attacker] == 0)
                continue;
            const auto key =
                std::make_tuple(Rounds.InRound[attacker], OpenAttacks(attacker), attacker);
            if (!best || key < bestKey) {
                best = attacker;
                bestKey = key;
            }
        }
        return best;
    }

    std::size_t OpenAttacks(std::uint32_t arg) const {
        std::size_t open = 0;
        for (std::uint32_t attacker : Graph.Attackers(arg))
            open += OpponentOnLine[attacker] == 0 ? 1 : 0;
        return open;
    }

    const TArgGraph& Graph;
    const TGroundedRounds& Rounds;
    const std::vector<std::uint8_t>& Pool;
    std::vector<std::uint32_t> OpponentOnLine;
};

// The game itself is played along each path of the tree: the dispute holds
// the moves from the first to the one being grown, and the tree's position
// of each, since the opponent's reply names the move it attacks.
class TPreferredOpponent {
public:
    TPreferredOpponent(const TArgGraph& graph, const TGroundedRounds& rounds, std::uint32_t arg)
        : Rounds(rounds), Game(graph, TGame::Preferred, arg) {}

    void Enter(std::size_t at, const TMove& move) {
        if (!InTree.empty()) {
            if (move.Side == TSide::Proponent)
                Game.Answer(move.Arg);
            else
                Game.Attack(TAttack{move.Arg, DisputeAt(move.Answers)});
        }
        InTree.push_back(at);
    }
    void Leave(std::size_t, const TMove&) {
        InTree.pop_back();
        Game.TakeBack();
    }

    void Next(std::size_t, const TMove& move, std::vector<TMove>& next) const {
        if (move.Side == TSide::Opponent) {
            const auto answers = static_cast<std::int32_t>(InTree.back());
            for (std::uint32_t answer : Game.LegalAnswers())
                next.push_back(TMove{TSide::Proponent, answer, answers});
            return;
        }
        if (const auto reply = Reply())
            next.push_back(TMove{TSide::Opponent, reply->Arg,
                                 static_cast<std::int32_t>(InTree[reply->Target])});
    }

private:
    // The position in the dispute of the tree's move at `at`: the dispute
    // holds the tree's moves on the path, in order.
    std::size_t DisputeAt(std::int32_t at) const {
        std::size_t position = InTree.size();
        while (position-- > 0)
            if (InTree[position] == static_cast<std::size_t>(at))
                return position;
        return 0;
    }

    // The legal attack that leaves the proponent the fewest answers; then
    // by an IN attacker before an UNDEC one before an OUT one, the latest
    // target, the earliest round and the theory's order.
    std::optional<TAttack> Reply() const {
        std::optional<TAttack> best;
        std::tuple<std::size_t, int, std::uint32_t, std::uint32_t> bestKey{};
        for (const TAttack& attack : Game.LegalAttacks()) {
            const auto key = std::make_tuple(Game.AnswersTo(attack), LabelRank(attack.Arg),
                                             Rounds.InRound[attack.Arg], attack.Arg);
            if (!best || key < bestKey) {
                best = attack;
                bestKey = key;
            }
            if (std::get<0>(bestKey) == 0)
                break;
        }
        return best;
    }

    int LabelRank(std::uint32_t arg) const {
        switch (Rounds.Final(arg)) {
        case TLabel::In:
            return 0;
        case TLabel::Undec:
            return 1;
        case TLabel::Out:
            return 2;
        }
        return 2;
    }

    const TGroundedRounds& Rounds;
    TDispute Game;
    std::vector<std::size_t> InTree; // the tree's position of each move of the dispute
};

} // namespace

TGrowth PreferredProponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                               const std::vector<std::uint8_t>& pool, std::uint32_t arg,
                               TDisputeTree& tree, const TRunControl& control, std::size_t limit) {
    TPreferredProponent policy(graph, rounds, pool);
    return GrowTree(tree, TMove{TSide::Proponent, arg}, policy, control, limit);
}

TGrowth PreferredOpponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                              std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                              std::size_t limit) {
    TPreferredOpponent policy(graph, rounds, arg);
    return GrowTree(tree, TMove{TSide::Proponent, arg}, policy, control, limit);
}

} // namespace velmora

#include "games/Strategies.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "games/Dispute.h"
#include "games/LookAhead.h"

namespace velmora {

namespace {

// The game itself is played along each path of the tree: the dispute holds
// the moves from the first to the one being grown, and the tree's position
// of each, since the opponent's reply names the move it attacks. Every
// legal reply wins, so the opponent only looks for a short win: a few
// replies ahead, within a budget of positions for each reply and for the
// whole tree, the reply that leaves the proponent without an answer
// soonest; where that finds nothing, the reply that leaves it the fewest
// answers.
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

    void Next(std::size_t, const TMove& move, std::vector<TMove>& next) {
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

    // The legal attacks by the answers they leave; then by an IN attacker
    // before an UNDEC one before an OUT one, the latest target, the
    // earliest round and the theory's order.
    std::vector<TAttack> Candidates() const {
        std::vector<std::tuple<std::size_t, int, std::size_t, std::uint32_t, std::uint32_t>> keyed;
        for (const TAttack& attack : Game.LegalAttacks())
            keyed.emplace_back(Game.AnswersTo(attack), LabelRank(attack.Arg),
                               Game.Moves().size() - attack.Target, Rounds.InRound[attack.Arg],
                               attack.Arg);
        std::sort(keyed.begin(), keyed.end());
        std::vector<TAttack> candidates;
        candidates.reserve(keyed.size());
        for (const auto& entry : keyed)
            candidates.push_back(
                TAttack{std::get<4>(entry), Game.Moves().size() - std::get<2>(entry)});
        return candidates;
    }

    std::optional<TAttack> Reply() {
        const std::vector<TAttack> candidates = Candidates();
        if (candidates.empty())
            return std::nullopt;
        const std::optional<TAttack> found =
            Ahead.FirstClosing(candidates, [this](const TAttack& candidate, int depth) {
                return Closes(candidate, depth);
            });
        return found ? found : candidates.front();
    }

    // Whether `attack` leaves the proponent without an answer within
    // `depth` replies, whatever it answers.
    bool Closes(const TAttack& attack, int depth) {
        if (!Ahead.Spend())
            return false;
        if (Game.AnswersTo(attack) == 0)
            return true;
        if (depth <= 1)
            return false;
        Game.Attack(attack);
        bool closed = true;
        for (std::uint32_t answer : Game.LegalAnswers()) {
            Game.Answer(answer);
            closed = Forces(depth - 1);
            Game.TakeBack();
            if (!closed)
                break;
        }
        Game.TakeBack();
        return closed;
    }

    // Whether some legal attack closes within `depth`.
    bool Forces(int depth) {
        for (const TAttack& attack : Game.LegalAttacks())
            if (Closes(attack, depth))
                return true;
        return false;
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
    TLookAhead Ahead{6, 20'000, 2'000'000};
};

} // namespace

TGrowth PreferredOpponentTree(const TArgGraph& graph, const TGroundedRounds& rounds,
                              std::uint32_t arg, TDisputeTree& tree, const TRunControl& control,
                              std::size_t limit) {
    TPreferredOpponent policy(graph, rounds, arg);
    return GrowTree(tree, TMove{TSide::Proponent, arg}, policy, control, limit);
}

} // namespace velmora

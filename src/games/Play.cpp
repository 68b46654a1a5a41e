#include "games/Play.h"

#include <tuple>

namespace velmora {

namespace {

int LabelRank(TLabel label) {
    return label == TLabel::In ? 0 : label == TLabel::Undec ? 1 : 2;
}

} // namespace

TPlay::TPlay(const TArgGraph& graph, const TGroundedRounds& rounds, TGame game, std::uint32_t arg,
             TSide student, std::optional<TExtension> defence)
    : Rounds(rounds), Game(graph, game, arg), StudentSide(student) {
    if (defence) {
        Defence.assign(graph.Count(), 0);
        for (std::uint32_t member : *defence)
            Defence[member] = 1;
    }
}

std::optional<TSide> TPlay::Winner() const {
    if (!Over())
        return std::nullopt;
    return OtherSide(Game.ToMove());
}

std::optional<TRefusal> TPlay::Move(std::uint32_t arg, std::size_t target) {
    if (!StudentsTurn())
        return TRefusal{TRule::NotYourTurn, arg, arg};
    if (StudentSide == TSide::Proponent) {
        if (auto refusal = Game.CheckAnswer(arg))
            return refusal;
        Game.Answer(arg);
        return std::nullopt;
    }
    if (target >= Game.Moves().size())
        return TRefusal{TRule::NotProponents, arg, arg};
    if (auto refusal = Game.CheckAttack(arg, target))
        return refusal;
    Game.Attack(TAttack{arg, target});
    return std::nullopt;
}

std::optional<TMove> TPlay::Respond() {
    if (Over() || Game.ToMove() == StudentSide)
        return std::nullopt;
    if (StudentSide == TSide::Opponent) {
        const auto answer = ProponentAnswer();
        if (!answer)
            return std::nullopt;
        Game.Answer(*answer);
    } else {
        const auto attack = OpponentAttack();
        if (!attack)
            return std::nullopt;
        Game.Attack(*attack);
    }
    return Game.Latest();
}

// From the defence where there is one, so that the answers stay within an
// admissible set; in the grounded game the answer of the earliest round,
// so that the rounds fall along every line and no move needs repeating.
std::optional<std::uint32_t> TPlay::ProponentAnswer() const {
    std::optional<std::uint32_t> best;
    std::tuple<int, std::uint32_t, std::uint32_t> bestKey{};
    for (std::uint32_t answer : Game.LegalAnswers()) {
        const int outside = Defence.empty() || Defence[answer] != 0 ? 0 : 1;
        const auto key = std::make_tuple(outside, Rounds.InRound[answer], answer);
        if (!best || key < bestKey) {
            best = answer;
            bestKey = key;
        }
    }
    return best;
}

// In the grounded game an attack on a move outside the grounded extension
// by an argument it does not attack wins; in the preferred game every legal
// attack wins once the proponent's moves fit in no admissible set. Among
// those, and among the rest, the attack that leaves the fewest answers.
std::optional<TAttack> TPlay::OpponentAttack() const {
    std::optional<TAttack> best;
    std::tuple<int, std::size_t, int, std::uint32_t, std::uint32_t> bestKey{};
    for (const TAttack& attack : Game.LegalAttacks()) {
        const std::uint32_t target = Game.Moves()[attack.Target].Arg;
        const bool winning =
            Game.Game() == TGame::Preferred ||
            (!Rounds.InGrounded(target) && Rounds.Final(attack.Arg) != TLabel::Out);
        const auto key = std::make_tuple(winning ? 0 : 1, Game.AnswersTo(attack),
                                         LabelRank(Rounds.Final(attack.Arg)),
                                         Rounds.InRound[attack.Arg], attack.Arg);
        if (!best || key < bestKey) {
            best = attack;
            bestKey = key;
        }
    }
    return best;
}

} // namespace velmora

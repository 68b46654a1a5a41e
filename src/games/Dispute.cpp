/*
 * Keeps the moves of one dispute and decides which move may come next. Answer and Attack append
 * without any check, so a caller must first ask CheckAnswer or CheckAttack, or pick from
 * LegalAnswers or LegalAttacks, which pass the attackers of played arguments through those checks.
 * A proponent's move also goes through Count, when made and when taken back, and those counters
 * let Conflicting decide without walking the moves. The Attacked set remembers the opponent's
 * attacks in the same way, so counters, set and move list must change together.
 */
#include "games/Dispute.h"

#include <algorithm>

namespace velmora {

// The counters get their full size before the body runs, because Add reaches Count, which indexes
// them. The opening move passes no check, so even an argument that attacks itself can open a
// preferred game.
TDispute::TDispute(const TArgGraph& graph, TGame game, std::uint32_t first)
    : Attacks(graph), Rules(game), Played(graph.Count(), 0), AttacksPlayed(graph.Count(), 0),
      AttackedByPlayed(graph.Count(), 0) {
    Add(TMove{TSide::Proponent, first, kNoMove, kNoMove});
}

bool TDispute::Attacking(std::uint32_t attacker, std::uint32_t attacked) const {
    const auto targets = Attacks.Targets(attacker);
    // The binary search holds only while the graph lists targets in ascending order.
    return std::binary_search(targets.begin(), targets.end(), attacked);
}

bool TDispute::OnLine(std::size_t move, TSide side, std::uint32_t arg) const {
    // Follows Answers, not Parent, so moves played in between on other lines are skipped. With 0 P
    // a, 1 O b against 0, 2 P c against 1 and 3 O d against 0, the line of move 3 is 3, 0.
    for (auto at = static_cast<std::int32_t>(move); at != kNoMove;) {
        const TMove& step = Made[static_cast<std::size_t>(at)];
        if (step.Side == side && step.Arg == arg)
            return true;
        at = step.Answers;
    }
    return false;
}

bool TDispute::Conflicting(std::uint32_t arg) const {
    return Attacks.AttacksItself(arg) || AttacksPlayed[arg] != 0 || AttackedByPlayed[arg] != 0;
}

std::optional<std::uint32_t> TDispute::ConflictOf(std::uint32_t arg) const {
    if (Attacks.AttacksItself(arg))
        return arg;
    // Scanning from the front yields the earliest conflicting move. This costs a walk over the
    // moves, so CheckAnswer calls it only to name the conflict once Conflicting has found one.
    for (const TMove& move : Made) {
        if (move.Side == TSide::Proponent && (Attacking(arg, move.Arg) || Attacking(move.Arg, arg)))
            return move.Arg;
    }
    return std::nullopt;
}

std::optional<TRefusal> TDispute::CheckAnswer(std::uint32_t arg) const {
    const TMove& latest = Made.back();
    if (latest.Side != TSide::Opponent)
        return TRefusal{TRule::NotYourTurn, arg, arg};
    if (!Attacking(arg, latest.Arg))
        return TRefusal{TRule::NotAnAttack, arg, latest.Arg};
    if (Rules == TGame::Grounded) {
        if (OnLine(Made.size() - 1, TSide::Proponent, arg))
            return TRefusal{TRule::ProponentRepeats, arg, arg};
    } else if (Conflicting(arg)) {
        return TRefusal{TRule::Conflicts, arg, ConflictOf(arg).value_or(arg)};
    }
    return std::nullopt;
}

std::optional<TRefusal> TDispute::CheckAttack(std::uint32_t arg, std::size_t target) const {
    if (Made.back().Side != TSide::Proponent)
        return TRefusal{TRule::NotYourTurn, arg, arg};
    // `target` indexes the list unchecked, so it must be below the number of moves.
    const TMove& attacked = Made[target];
    if (attacked.Side != TSide::Proponent)
        return TRefusal{TRule::NotProponents, arg, attacked.Arg};
    if (!Attacking(arg, attacked.Arg))
        return TRefusal{TRule::NotAnAttack, arg, attacked.Arg};
    // The key holds the move's position, so the same argument may still attack another move, even
    // one that plays the same argument.
    if (Attacked.contains(AttackKey(target, arg)))
        return TRefusal{TRule::AttackedAlready, arg, attacked.Arg};
    if (Rules == TGame::Preferred && OnLine(target, TSide::Opponent, arg))
        return TRefusal{TRule::OpponentRepeats, arg, arg};
    return std::nullopt;
}

std::vector<std::uint32_t> TDispute::LegalAnswers() const {
    std::vector<std::uint32_t> answers;
    if (Made.back().Side != TSide::Opponent)
        return answers;
    for (std::uint32_t attacker : Attacks.Attackers(Made.back().Arg))
        if (!CheckAnswer(attacker))
            answers.push_back(attacker);
    std::sort(answers.begin(), answers.end());
    return answers;
}

std::vector<TAttack> TDispute::LegalAttacks() const {
    std::vector<TAttack> attacks;
    if (Made.back().Side != TSide::Proponent)
        return attacks;
    // Testing before the decrement lets the unsigned index reach 0 without wrapping round.
    for (std::size_t target = Made.size(); target-- > 0;) {
        if (Made[target].Side != TSide::Proponent)
            continue;
        const std::size_t first = attacks.size();
        for (std::uint32_t attacker : Attacks.Attackers(Made[target].Arg))
            if (!CheckAttack(attacker, target))
                attacks.push_back(TAttack{attacker, target});
        // Sorts only the part added for this target, which keeps the later targets' attacks in
        // front.
        std::sort(attacks.begin() + static_cast<std::ptrdiff_t>(first), attacks.end(),
                  [](const TAttack& a, const TAttack& b) { return a.Arg < b.Arg; });
    }
    return attacks;
}

std::size_t TDispute::AnswersTo(const TAttack& attack) const {
    std::size_t answers = 0;
    for (std::uint32_t attacker : Attacks.Attackers(attack.Arg)) {
        // Gives the count CheckAnswer would lead to after the attack, without making it: an
        // opponent's move adds no proponent's argument to the line and leaves the counters alone.
        const bool barred = Rules == TGame::Grounded
                                ? OnLine(attack.Target, TSide::Proponent, attacker)
                                : Conflicting(attacker);
        answers += barred ? 0 : 1;
    }
    return answers;
}

bool TDispute::CanMove() const {
    if (Made.back().Side == TSide::Opponent) {
        for (std::uint32_t attacker : Attacks.Attackers(Made.back().Arg))
            if (!CheckAnswer(attacker))
                return true;
        return false;
    }
    for (std::size_t target = 0; target < Made.size(); ++target) {
        if (Made[target].Side != TSide::Proponent)
            continue;
        for (std::uint32_t attacker : Attacks.Attackers(Made[target].Arg))
            if (!CheckAttack(attacker, target))
                return true;
    }
    return false;
}

void TDispute::Answer(std::uint32_t arg) {
    const auto latest = static_cast<std::int32_t>(Made.size() - 1);
    Add(TMove{TSide::Proponent, arg, latest, latest});
}

void TDispute::Attack(const TAttack& attack) {
    Attacked.insert(AttackKey(attack.Target, attack.Arg));
    // The size is read before the push, so Parent is the move played just before, while Answers
    // may point further back.
    Add(TMove{TSide::Opponent, attack.Arg, static_cast<std::int32_t>(attack.Target),
              static_cast<std::int32_t>(Made.size() - 1)});
}

void TDispute::TakeBack() {
    if (Made.size() <= 1)
        return;
    // A copy, since a reference to the last move would dangle after the pop.
    const TMove move = Made.back();
    Made.pop_back();
    if (move.Side == TSide::Proponent)
        Count(move.Arg, false);
    else
        Attacked.erase(AttackKey(static_cast<std::size_t>(move.Answers), move.Arg));
}

void TDispute::Add(const TMove& move) {
    Made.push_back(move);
    if (move.Side == TSide::Proponent)
        Count(move.Arg, true);
}

// Only the first play of an argument, and the last take-back, change what
// the proponent's moves attack and are attacked by.
void TDispute::Count(std::uint32_t arg, bool played) {
    // A play tests the old count and a take-back the new one. For an argument played twice, the
    // counts 0 to 1 and 1 to 0 go on, while 1 to 2 and 2 to 1 return here.
    if (played ? Played[arg]++ != 0 : --Played[arg] != 0)
        return;
    const std::uint32_t step = played ? 1U : ~0U; // ~0U adds -1, modulo 2^32
    for (std::uint32_t target : Attacks.Targets(arg))
        AttackedByPlayed[target] += step;
    for (std::uint32_t attacker : Attacks.Attackers(arg))
        AttacksPlayed[attacker] += step;
}

} // namespace velmora

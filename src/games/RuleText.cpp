/*
 * Puts refused moves, strategy moves and finished games into lines of text. MoveLines describes
 * one move of a strategy tree; where nothing follows that move, Replay rebuilds the dispute
 * leading to it, and the dispute's own checks supply the reasons, which RefusalText words.
 * EndingLines needs no replay, since the play holds its dispute, and shares WhyNoAnswer with
 * MoveLines.
 */
#include "games/RuleText.h"

#include <algorithm>

#include "games/Play.h"

namespace velmora {

namespace {

// The dispute of the moves from the tree's first to `at`, in that order,
// with the position in it of each move of the tree on the way.
TDispute Replay(const TExplanation& explanation, const TArgGraph& graph, std::size_t at,
                std::vector<std::size_t>& path) {
    const std::vector<TMove>& moves = explanation.Tree.Moves;
    path.clear();
    // Parent links lead from `at` back to the first move, so each step goes in at the front and
    // the path ends up in playing order.
    for (auto step = static_cast<std::int32_t>(at); step != kNoMove;
         step = moves[static_cast<std::size_t>(step)].Parent)
        path.insert(path.begin(), static_cast<std::size_t>(step));
    TDispute dispute(graph, explanation.Game, moves[path.front()].Arg);
    // The constructor took path[0] as the opening move, so the loop starts at 1.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const TMove& move = moves[path[i]];
        if (move.Side == TSide::Proponent) {
            dispute.Answer(move.Arg);
            continue;
        }
        // Answers is a place in the tree, while Attack wants a place in the dispute: with path {0,
        // 1, 4, 5}, move 5 answering move 4 attacks position 2. The answered move must lie on the
        // path, or find yields path.size().
        const auto target =
            std::find(path.begin(), path.end(), static_cast<std::size_t>(move.Answers));
        dispute.Attack(TAttack{move.Arg, static_cast<std::size_t>(target - path.begin())});
    }
    return dispute;
}

// A reason a line, for the first kMaxReasons moves that `check` refuses,
// then how many more it would refuse: an argument can have more attackers
// than anyone reads.
template <typename TCheck>
void ListRefusals(std::span<const std::uint32_t> moves, TArgNames names,
                  std::vector<std::string>& lines, TCheck check) {
    constexpr std::size_t kMaxReasons = 20;
    std::size_t listed = 0;
    for (std::size_t i = 0; i < moves.size(); ++i) {
        // Tested before the next move is checked: with 25 refused moves, i is 20 here and the line
        // says 5 more; with exactly 20 the loop ends first and no such line appears.
        if (listed == kMaxReasons) {
            lines.push_back("  and " + std::to_string(moves.size() - i) + " more");
            return;
        }
        if (const auto refusal = check(moves[i])) {
            // Passing the opponent as the student makes a conflict read "the proponent's move"
            // rather than "your move".
            lines.push_back("  " + RefusalText(*refusal, names, TSide::Opponent));
            ++listed;
        }
    }
}

// Why the opponent cannot attack the proponent's move at `position` again.
void WhyNoAttack(const TDispute& dispute, std::size_t position, TArgNames names,
                 std::vector<std::string>& lines) {
    const std::uint32_t arg = dispute.Moves()[position].Arg;
    const auto attackers = dispute.Graph().Attackers(arg);
    lines.push_back("The opponent has no attack on " + names[arg] + " left:");
    if (attackers.empty())
        lines.push_back("  nothing attacks " + names[arg]);
    ListRefusals(attackers, names, lines,
                 [&](std::uint32_t attacker) { return dispute.CheckAttack(attacker, position); });
}

// Why the proponent cannot answer the latest move.
void WhyNoAnswer(const TDispute& dispute, TArgNames names, std::vector<std::string>& lines) {
    const std::uint32_t arg = dispute.Latest().Arg;
    const auto attackers = dispute.Graph().Attackers(arg);
    if (attackers.empty())
        lines.push_back("  nothing attacks " + names[arg]);
    ListRefusals(attackers, names, lines,
                 [&](std::uint32_t attacker) { return dispute.CheckAnswer(attacker); });
}

} // namespace

std::string RefusalText(const TRefusal& refusal, TArgNames names, TSide student) {
    // Both names are looked up before the rule is known, so a refusal needs usable values in Arg
    // and Other even under rules that word only one or neither.
    const std::string& arg = names[refusal.Arg];
    const std::string& other = names[refusal.Other];
    switch (refusal.Rule) {
    case TRule::NotAnAttack:
        return arg + " does not attack " + other;
    case TRule::ProponentRepeats:
        return "the proponent may not repeat " + arg;
    case TRule::Conflicts:
        if (refusal.Arg == refusal.Other)
            return arg + " conflicts with itself";
        return arg + " conflicts with " +
               (student == TSide::Proponent ? "your move " : "the proponent's move ") + other;
    case TRule::OpponentRepeats:
        return "the opponent may not repeat " + arg;
    case TRule::AttackedAlready:
        return arg + " has attacked " + other + " already";
    case TRule::NotProponents:
        return "the opponent attacks only the proponent's moves";
    case TRule::NotYourTurn:
        return "it is not your turn";
    }
    // Reached only by a value outside the cases above, which gives an empty text.
    return {};
}

std::vector<std::string> EndingLines(const TPlay& play, TArgNames names) {
    const std::optional<TSide> winner = play.Winner();
    if (!winner)
        return {};
    const TDispute& dispute = play.Dispute();
    if (*winner == TSide::Proponent) {
        // A proponent's win gets two fixed sentences, the game choosing the second; only an
        // opponent's win is argued attacker by attacker.
        return {"The proponent wins: the opponent has no legal move left.",
                dispute.Game() == TGame::Grounded
                    ? "Every attack on the proponent's moves has been answered."
                    : "Every attack on the proponent's moves has been answered, or would repeat "
                      "the opponent's own move on its line."};
    }
    // When the opponent has won, the latest move is the one left unanswered, the same move
    // WhyNoAnswer looks at.
    const std::uint32_t last = dispute.Latest().Arg;
    std::vector<std::string> lines{"The opponent wins: the proponent cannot answer " + names[last] +
                                   "."};
    WhyNoAnswer(dispute, names, lines);
    return lines;
}

std::vector<std::string> MoveLines(const TExplanation& explanation, const TArgGraph& graph,
                                   std::size_t at, TArgNames names) {
    const std::vector<TMove>& moves = explanation.Tree.Moves;
    const TMove& move = moves[at];
    const std::string& arg = names[move.Arg];
    std::vector<std::string> lines;
    if (move.Answers == kNoMove) {
        lines.push_back("P " + arg + ": the proponent puts " + arg + " forward.");
    } else {
        const TMove& answered = moves[static_cast<std::size_t>(move.Answers)];
        const std::string& other = names[answered.Arg];
        if (move.Side == TSide::Opponent)
            lines.push_back("O " + arg + " attacks P " + other + ".");
        else
            lines.push_back("P " + arg + " answers O " + other + ": " + arg + " attacks " + other +
                            ".");
    }
    // Growth is depth first, so a move's first follower stands right behind it and one look ahead
    // is enough. With parents none, 0, 1, 0, move 2 is a leaf because move 3 hangs from 0, and
    // move 3 because it is last.
    const bool leaf =
        at + 1 == moves.size() || moves[at + 1].Parent != static_cast<std::int32_t>(at);
    // In a cut tree a line may end at the size limit instead of by the rules, so no reason is
    // given for any leaf.
    if (!leaf || explanation.Cut)
        return lines;
    std::vector<std::size_t> path;
    const TDispute dispute = Replay(explanation, graph, at, path);
    if (move.Side == TSide::Proponent) {
        // The path's last entry is `at` itself, so its index is the move's position in the
        // dispute.
        WhyNoAttack(dispute, path.size() - 1, names, lines);
    } else {
        lines.push_back("The proponent cannot answer " + arg + ":");
        WhyNoAnswer(dispute, names, lines);
    }
    return lines;
}

} // namespace velmora

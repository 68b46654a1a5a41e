#include "games/GameText.h"

namespace velmora {

namespace {

const char* GameName(TGame game) {
    return game == TGame::Grounded ? "grounded" : "preferred";
}

std::string Standing(TGame game, TSide winner) {
    if (game == TGame::Grounded)
        return winner == TSide::Proponent ? " is in the grounded extension"
                                          : " is not in the grounded extension";
    return winner == TSide::Proponent ? " is in a preferred extension"
                                      : " is in no preferred extension";
}

std::string Thousands(std::size_t number) {
    std::string digits = std::to_string(number);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

std::string VerdictLine(const TExplanation& explanation, TArgNames names) {
    const std::string& name = names[explanation.Arg];
    if (!explanation.Winner)
        return "The " + std::string(GameName(explanation.Game)) + " game of " + name +
               " was stopped before its winner was known.";
    const bool proponent = *explanation.Winner == TSide::Proponent;
    return name + Standing(explanation.Game, *explanation.Winner) + ": the " +
           (proponent ? "proponent" : "opponent") + " wins the " + GameName(explanation.Game) +
           " game.";
}

std::string MoveText(const TDisputeTree& tree, std::size_t at, TArgNames names) {
    const TMove& move = tree.Moves[at];
    std::string text = move.Side == TSide::Proponent ? "P " : "O ";
    text += names[move.Arg];
    if (move.Answers != move.Parent && move.Answers != kNoMove)
        text += " against " + names[tree.Moves[static_cast<std::size_t>(move.Answers)].Arg];
    return text;
}

std::string CutLine(const TTreeCut& cut) {
    return "The tree is cut here: the strategy has more than " + Thousands(cut.Limit) + " moves.";
}

std::string CutSummary(const TTreeCut& cut) {
    return "the strategy has more than " + Thousands(cut.Limit) + " moves: its tree is cut";
}

void WriteExplanation(const TExplanation& explanation, TArgNames names,
                      const std::function<void(const std::string&)>& sink) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string text = VerdictLine(explanation, names) + '\n';
    const std::vector<std::uint32_t> depths = explanation.Tree.Depths();
    for (std::size_t at = 0; at < explanation.Tree.Size(); ++at) {
        text.append(2 * std::size_t{depths[at]}, ' ');
        text += MoveText(explanation.Tree, at, names);
        text += '\n';
        if (text.size() >= kPiece) {
            sink(text);
            text.clear();
        }
    }
    if (explanation.Cut)
        text += CutLine(*explanation.Cut) + '\n';
    sink(text);
}

} // namespace velmora

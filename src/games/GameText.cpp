/*
 * Turns an explanation into lines of English. WriteExplanation drives the work: the verdict, the
 * indented moves and the cut line pass through one helper that counts bytes against the budget,
 * and the text leaves in pieces so that a large tree's text is not held all at once. Names are
 * looked up by argument id without a bounds check, so the span must cover every id in the
 * explanation.
 */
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
    // The position is signed so that short numbers end the loop at once: 100 starts at 0 and gets
    // no comma. For 1234567 commas go in at 4 and then at 1, giving 1,234,567; working from the
    // right keeps the remaining positions valid.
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
    // The first move has neither an answered move nor a parent, so it gets no suffix.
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

// The shift rounds down to whole units of 2^20 bytes, so a budget below one unit reads as 0 MB.
std::string TextStopLine(std::size_t byteBudget) {
    return "The text stops here: the rest would pass " + Thousands(byteBudget >> 20) + " MB.";
}

bool WriteExplanation(const TExplanation& explanation, TArgNames names,
                      const std::function<void(const std::string&)>& sink, std::size_t byteBudget) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::string text;
    std::size_t written = 0;
    // Adds a line unless it would pass the budget.
    auto add = [&](const std::string& line) {
        // Counts what the sink already has, what still waits in `text`, and the new line with its
        // line feed. A refused line leaves nothing behind.
        if (written + text.size() + line.size() + 1 > byteBudget)
            return false;
        text += line;
        text += '\n';
        if (text.size() >= kPiece) {
            written += text.size();
            sink(text);
            text.clear();
        }
        return true;
    };
    bool whole = add(VerdictLine(explanation, names));
    const std::vector<std::uint32_t> depths = explanation.Tree.Depths();
    for (std::size_t at = 0; whole && at < explanation.Tree.Size(); ++at)
        whole = add(std::string(2 * std::size_t{depths[at]}, ' ') +
                    MoveText(explanation.Tree, at, names));
    if (whole && explanation.Cut)
        whole = add(CutLine(*explanation.Cut));
    // Goes round `add`, so the output may pass the budget by this one line.
    if (!whole)
        text += TextStopLine(byteBudget) + '\n';
    // Hands over the remainder, which is empty if the last line had just filled a piece.
    sink(text);
    return whole;
}

} // namespace velmora

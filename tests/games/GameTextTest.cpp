// The explanation as the command line prints it.
#include <gtest/gtest.h>

#include "base/RunControl.h"
#include "games/Explanation.h"
#include "games/GameCases.h"
#include "games/GameText.h"

namespace velmora {
namespace {

std::vector<std::string> TextLines(const TExplanation& explanation,
                                   const std::vector<std::string>& names) {
    std::string text;
    WriteExplanation(explanation, names, [&text](const std::string& piece) { text += piece; });
    return test::Lines(text);
}

std::vector<std::string> LinesOf(const std::string& text, const std::string& arg, TGame game) {
    const test::TGameCase one = test::CaseOfText(text);
    std::uint32_t id = 0;
    while (one.Names[id] != arg)
        ++id;
    const TExplanation explanation =
        Explain(one.Graph, ComputeGroundedRounds(one.Graph, {}), id, game, {});
    return TextLines(explanation, one.Names);
}

using Lines = std::vector<std::string>;

TEST(GameText, ReinstatementInBothGames) {
    EXPECT_EQ(LinesOf("a b, b c", "a", TGame::Grounded),
              (Lines{"a is in the grounded extension: the proponent wins the grounded game.", "P a",
                     "  O b", "    P c"}));
    EXPECT_EQ(LinesOf("a b, b c", "a", TGame::Preferred),
              (Lines{"a is in a preferred extension: the proponent wins the preferred game.", "P a",
                     "  O b", "    P c"}));
    EXPECT_EQ(LinesOf("a b, b c", "b", TGame::Grounded),
              (Lines{"b is not in the grounded extension: the opponent wins the grounded game.",
                     "P b", "  O c"}));
}

TEST(GameText, AnEvenCycleSplitsTheGames) {
    // The proponent may not repeat a in the grounded game; in the preferred
    // game the opponent may not repeat b.
    EXPECT_EQ(LinesOf("a b, b a", "a", TGame::Grounded),
              (Lines{"a is not in the grounded extension: the opponent wins the grounded game.",
                     "P a", "  O b"}));
    EXPECT_EQ(LinesOf("a b, b a", "a", TGame::Preferred),
              (Lines{"a is in a preferred extension: the proponent wins the preferred game.", "P a",
                     "  O b", "    P a"}));
}

TEST(GameText, TheOpponentOfThePreferredGameGoesBackToAnEarlierMove) {
    // a's two attackers need d and e, which attack each other: after P d
    // the opponent attacks a again, with c, and e conflicts with d.
    EXPECT_EQ(LinesOf("a b c, b d, c e, d e, e d", "a", TGame::Preferred),
              (Lines{"a is in no preferred extension: the opponent wins the preferred game.", "P a",
                     "  O b", "    P d", "      O c against a"}));
}

TEST(GameText, ACutTreeSaysSo) {
    TExplanation explanation;
    explanation.Winner = TSide::Proponent;
    explanation.Tree.Moves = {TMove{TSide::Proponent, 0}};
    explanation.Cut = TTreeCut{kMaxTreeMoves};
    const std::vector<std::string> names{"x"};
    EXPECT_EQ(TextLines(explanation, names).back(),
              "The tree is cut here: the strategy has more than 10,000 moves.");
}

} // namespace
} // namespace velmora

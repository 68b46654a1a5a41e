// What a move of a strategy does, in words, and why nothing follows a leaf.
#include <gtest/gtest.h>

#include "base/RunControl.h"
#include "games/Explanation.h"
#include "games/GameCases.h"
#include "games/RuleText.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

// Explains argument 0, the first one named in the text, which is a in each case below; "at"
// indexes the moves of the resulting tree, with the opening move at 0.
Lines MoveOf(const std::string& text, TGame game, std::size_t at) {
    const test::TGameCase one = test::CaseOfText(text);
    const TExplanation explanation =
        Explain(one.Graph, ComputeGroundedRounds(one.Graph, {}), 0, game, {});
    return MoveLines(explanation, one.Graph, at, one.Names);
}

// A move that has a successor gets one line. A leaf gets two more here: a heading that says which
// side is stuck, and the rule that rules out its one candidate, or that there is none.
TEST(RuleText, SaysWhatEachMoveDoesAndWhyALeafEndsItsLine) {
    struct Case {
        std::string Text;
        TGame Game;
        std::size_t At;
        Lines Expected;
    };
    for (const Case& c : {
             // For "a b, b c" the grounded tree is P a, O b, P c, so moves 0 and 1 are inner moves
             // and move 2 is the leaf.
             Case{"a b, b c", TGame::Grounded, 0, {"P a: the proponent puts a forward."}},
             Case{"a b, b c", TGame::Grounded, 1, {"O b attacks P a."}},
             Case{"a b, b c",
                  TGame::Grounded,
                  2,
                  {"P c answers O b: c attacks b.",
                   "The opponent has no attack on c left:", "  nothing attacks c"}},
             Case{"a b, b a",
                  TGame::Grounded,
                  1,
                  {"O b attacks P a.",
                   "The proponent cannot answer b:", "  the proponent may not repeat a"}},
             Case{"a b, b a",
                  TGame::Preferred,
                  2,
                  {"P a answers O b: a attacks b.",
                   "The opponent has no attack on a left:", "  the opponent may not repeat b"}},
             Case{"a b c, b d, c e, d e, e d",
                  TGame::Preferred,
                  3,
                  {"O c attacks P a.",
                   "The proponent cannot answer c:", "  e conflicts with the proponent's move d"}},
         }) {
        // EXPECT lets the later cases run after a mismatch, and the text and move index tell which
        // one failed.
        EXPECT_EQ(MoveOf(c.Text, c.Game, c.At), c.Expected) << c.Text << ", move " << c.At;
    }
}

} // namespace
} // namespace velmora

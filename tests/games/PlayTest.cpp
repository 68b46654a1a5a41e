// Playing a game against Velmora: the student's illegal moves are refused
// with the rule that forbids them, the game ends when the side to move has
// no legal move, and Velmora wins whenever it has a winning strategy.
#include <gtest/gtest.h>

#include <random>

#include "base/RunControl.h"
#include "games/Explanation.h"
#include "games/GameCases.h"
#include "games/Play.h"
#include "games/RuleText.h"

namespace velmora {
namespace {

using test::TGameCase;

// A case with its rounds and its play, by argument name.
class TTable {
public:
    TTable(const std::string& text, TGame game, const std::string& arg, TSide student)
        : Case(test::CaseOfText(text)), Rounds(ComputeGroundedRounds(Case.Graph, {})),
          Play(Case.Graph, Rounds, game, Id(arg), student,
               FindDefence(Case.Graph, Rounds, Id(arg), {}).Set) {}

    std::uint32_t Id(const std::string& name) const {
        std::uint32_t id = 0;
        while (Case.Names[id] != name)
            ++id;
        return id;
    }
    // The student's move, and what refused it ("" when it was made).
    std::string Move(const std::string& arg, std::size_t target = 0) {
        const auto refusal = Play.Move(Id(arg), target);
        return refusal ? RefusalText(*refusal, Case.Names, Play.Student()) : "";
    }
    std::string Respond() {
        const auto move = Play.Respond();
        return move ? Case.Names[move->Arg] : "";
    }
    std::vector<std::string> Ending() const { return EndingLines(Play, Case.Names); }

    TGameCase Case;
    TGroundedRounds Rounds;
    TPlay Play;
};

TEST(Play, TheProponentAnswersAndWins) {
    TTable table("a b, b c", TGame::Grounded, "a", TSide::Proponent);
    EXPECT_FALSE(table.Play.StudentsTurn());
    EXPECT_EQ(table.Respond(), "b");
    EXPECT_EQ(table.Move("a"), "a does not attack b");
    EXPECT_EQ(table.Move("c"), "");
    EXPECT_TRUE(table.Play.Over());
    EXPECT_EQ(table.Play.Winner(), TSide::Proponent);
    EXPECT_EQ(table.Ending(), (std::vector<std::string>{
                                  "The proponent wins: the opponent has no legal move left.",
                                  "Every attack on the proponent's moves has been answered."}));
    EXPECT_EQ(table.Move("c"), "it is not your turn");
}

TEST(Play, TheProponentMayNotRepeatItselfInTheGroundedGame) {
    TTable table("a b, b a", TGame::Grounded, "a", TSide::Proponent);
    EXPECT_EQ(table.Respond(), "b");
    // The game is over at once: a, the only answer, would repeat.
    EXPECT_TRUE(table.Play.Over());
    EXPECT_EQ(table.Play.Winner(), TSide::Opponent);
    EXPECT_EQ(table.Ending(),
              (std::vector<std::string>{"The opponent wins: the proponent cannot answer b.",
                                        "  the proponent may not repeat a"}));
}

TEST(Play, ThePreferredProponentsMovesMayNotConflict) {
    TTable table("a b c, b d, c e, d e, e d", TGame::Preferred, "a", TSide::Proponent);
    EXPECT_EQ(table.Respond(), "b");
    EXPECT_EQ(table.Move("d"), "");
    EXPECT_EQ(table.Respond(), "c"); // against a: e, its only counter, conflicts with d
    EXPECT_EQ(table.Play.Dispute().Latest().Answers, 0);
    EXPECT_TRUE(table.Play.Over());
    EXPECT_EQ(table.Ending(),
              (std::vector<std::string>{"The opponent wins: the proponent cannot answer c.",
                                        "  e conflicts with the proponent's move d"}));
}

TEST(Play, TheStudentsRefusedMovesAreTheRulesOwnWords) {
    TTable conflict("a b c, b d, c e, d e, e d", TGame::Preferred, "a", TSide::Opponent);
    EXPECT_EQ(conflict.Move("b", 1), "the opponent attacks only the proponent's moves");
    EXPECT_EQ(conflict.Move("d"), "d does not attack a");
    EXPECT_EQ(conflict.Move("b"), "");
    EXPECT_EQ(conflict.Respond(), "d");
    EXPECT_EQ(conflict.Move("b"), "b has attacked a already");
    EXPECT_EQ(conflict.Move("e", 2), "");
    EXPECT_EQ(conflict.Respond(), "d");
    // On the line of the proponent's second d the opponent has played e.
    EXPECT_EQ(conflict.Move("e", 4), "the opponent may not repeat e");
    EXPECT_EQ(conflict.Move("c", 4), "c does not attack d");
    EXPECT_EQ(conflict.Move("c", 0), "");
    EXPECT_EQ(conflict.Respond(), "");
    EXPECT_TRUE(conflict.Play.Over());
    EXPECT_EQ(conflict.Play.Winner(), TSide::Opponent);

    TTable answer("a b c, b d, c e, d e, e d", TGame::Preferred, "a", TSide::Proponent);
    answer.Respond();
    answer.Move("d");
    answer.Respond();
    EXPECT_EQ(answer.Move("e"), "it is not your turn");
    TTable self("a b, b b", TGame::Preferred, "a", TSide::Proponent);
    self.Respond();
    EXPECT_TRUE(self.Play.Over());
    EXPECT_EQ(self.Ending().back(), "  b conflicts with itself");
}

TEST(Play, TheOpponentWinsAsTheStudent) {
    // Even cycle, grounded: the student attacks a with b, and Velmora's
    // proponent has no answer.
    TTable table("a b, b a", TGame::Grounded, "a", TSide::Opponent);
    EXPECT_TRUE(table.Play.StudentsTurn());
    EXPECT_EQ(table.Move("b"), "");
    EXPECT_EQ(table.Respond(), "");
    EXPECT_EQ(table.Play.Winner(), TSide::Opponent);
}

// Velmora plays against a student who makes random legal moves, on every
// argument of the examples and random theories in both games, taking the
// side that wins: it must win every time.
void ExpectVelmoraWins(const TGameCase& one, std::mt19937& random) {
    const TGroundedRounds rounds = ComputeGroundedRounds(one.Graph, {});
    for (std::uint32_t arg = 0; arg < one.Graph.Count(); ++arg) {
        for (TGame game : {TGame::Grounded, TGame::Preferred}) {
            const bool proponentWins =
                game == TGame::Grounded
                    ? reference::Has(reference::GroundedRef(one.Small)[0], static_cast<int>(arg))
                    : reference::CredulouslyPreferredRef(one.Small, static_cast<int>(arg));
            const TSide velmora = proponentWins ? TSide::Proponent : TSide::Opponent;
            TPlay play(one.Graph, rounds, game, arg, OtherSide(velmora),
                       FindDefence(one.Graph, rounds, arg, {}).Set);
            while (!play.Over()) {
                if (!play.StudentsTurn()) {
                    ASSERT_TRUE(play.Respond());
                    continue;
                }
                const TDispute& dispute = play.Dispute();
                if (dispute.ToMove() == TSide::Proponent) {
                    const auto answers = dispute.LegalAnswers();
                    ASSERT_FALSE(play.Move(answers[random() % answers.size()]));
                } else {
                    const auto attacks = dispute.LegalAttacks();
                    const TAttack attack = attacks[random() % attacks.size()];
                    ASSERT_FALSE(play.Move(attack.Arg, attack.Target));
                }
            }
            EXPECT_EQ(play.Winner(), velmora)
                << test::Describe(one) << ", " << one.Names[arg]
                << (game == TGame::Grounded ? ", grounded" : ", preferred");
        }
    }
}

TEST(Play, VelmoraWinsWhereItHasAWinningStrategy) {
    std::mt19937 random(7);
    for (const TGameCase& one : test::ExampleCases())
        for (int time = 0; time < 4; ++time)
            ExpectVelmoraWins(one, random);
    for (const TGameCase& one : test::RandomCases(10))
        ExpectVelmoraWins(one, random);
}

} // namespace
} // namespace velmora

// The games' verdicts against the semantics they stand for, and their trees
// against the rules: on the built-in examples and random theories, the
// proponent wins the grounded game exactly for the grounded extension's
// arguments and the preferred game exactly for those of some preferred
// extension, and the winner's tree is a winning strategy.
#include <gtest/gtest.h>

#include <atomic>

#include "base/RunControl.h"
#include "games/Explanation.h"
#include "games/GameCases.h"

namespace velmora {
namespace {

using reference::TRefGame;
using test::TGameCase;

void ExpectGroundedGame(const TGameCase& one, const TGroundedRounds& rounds, std::uint32_t arg) {
    const reference::TMask grounded = reference::GroundedRef(one.Small)[0];
    const TExplanation explanation = Explain(one.Graph, rounds, arg, TGame::Grounded, {});
    const std::string what = test::Describe(one) + ", " + one.Names[arg];
    ASSERT_EQ(explanation.End, TEnd::Complete) << what;
    ASSERT_FALSE(explanation.Cut) << what;
    ASSERT_TRUE(explanation.Winner) << what;
    const bool proponent = *explanation.Winner == TSide::Proponent;
    ASSERT_EQ(proponent, reference::Has(grounded, static_cast<int>(arg))) << what;
    const auto tree = test::RefTree(explanation.Tree);
    if (!proponent) {
        EXPECT_EQ(reference::OpponentStrategyFault(one.Small, tree, arg, TRefGame::Grounded), "")
            << what;
        return;
    }
    EXPECT_EQ(reference::ProponentStrategyFault(one.Small, tree, arg, TRefGame::Grounded), "")
        << what;
    for (const auto& move : tree) {
        if (move.Proponent) {
            EXPECT_TRUE(reference::Has(grounded, move.Arg)) << what << ": " << one.Names[move.Arg];
        }
    }
}

void ExpectPreferredGame(const TGameCase& one, const TGroundedRounds& rounds, std::uint32_t arg) {
    const TExplanation explanation = Explain(one.Graph, rounds, arg, TGame::Preferred, {});
    const std::string what = test::Describe(one) + ", " + one.Names[arg];
    ASSERT_EQ(explanation.End, TEnd::Complete) << what;
    ASSERT_FALSE(explanation.Cut) << what;
    ASSERT_TRUE(explanation.Winner) << what;
    const bool proponent = *explanation.Winner == TSide::Proponent;
    ASSERT_EQ(proponent, reference::CredulouslyPreferredRef(one.Small, static_cast<int>(arg)))
        << what;
    const auto tree = test::RefTree(explanation.Tree);
    if (!proponent) {
        EXPECT_EQ(reference::OpponentStrategyFault(one.Small, tree, arg, TRefGame::Preferred), "")
            << what;
        return;
    }
    EXPECT_EQ(reference::ProponentStrategyFault(one.Small, tree, arg, TRefGame::Preferred), "")
        << what;
    reference::TMask played = 0;
    for (const auto& move : tree)
        if (move.Proponent)
            played |= reference::TMask{1} << move.Arg;
    EXPECT_TRUE(reference::Admissible(one.Small, played)) << what;
}

void ExpectBothGames(const std::vector<TGameCase>& cases) {
    for (const TGameCase& one : cases) {
        const TGroundedRounds rounds = ComputeGroundedRounds(one.Graph, {});
        for (std::uint32_t arg = 0; arg < one.Graph.Count(); ++arg) {
            ExpectGroundedGame(one, rounds, arg);
            ExpectPreferredGame(one, rounds, arg);
        }
    }
}

TEST(Explanation, GamesAgreeWithTheSemanticsOnTheExamples) {
    ExpectBothGames(test::ExampleCases());
}

TEST(Explanation, GamesAgreeWithTheSemanticsOnRandomTheories) {
    ExpectBothGames(test::RandomCases());
}

// A strategy whose size multiplies at every level: x0 is attacked by three
// arguments, each attacked by x1 alone, which is attacked by three more, and
// so on to an unattacked x12. The proponent answers each of the 3^12 lines.
TArgGraph Multiplying(std::uint32_t levels, std::uint32_t width) {
    std::vector<std::vector<std::uint32_t>> attackers;
    for (std::uint32_t level = 0; level < levels; ++level) {
        const auto x = static_cast<std::uint32_t>(attackers.size());
        const std::uint32_t next = x + 1 + width;
        attackers.emplace_back();
        for (std::uint32_t i = 0; i < width; ++i) {
            attackers[x].push_back(x + 1 + i);
            attackers.push_back({next});
        }
    }
    attackers.emplace_back();
    return TArgGraph(attackers);
}

TEST(Explanation, ATreeOverTheLimitIsCutThere) {
    const TArgGraph graph = Multiplying(12, 3);
    const TGroundedRounds rounds = ComputeGroundedRounds(graph, {});
    for (TGame game : {TGame::Grounded, TGame::Preferred}) {
        const TExplanation explanation = Explain(graph, rounds, 0, game, {});
        EXPECT_EQ(explanation.Winner, TSide::Proponent);
        ASSERT_TRUE(explanation.Cut);
        EXPECT_EQ(explanation.Cut->Limit, kMaxTreeMoves);
        EXPECT_EQ(explanation.Tree.Size(), kMaxTreeMoves);
        EXPECT_EQ(explanation.End, TEnd::Complete);
    }
    // Within the limit the same strategy is whole: with two levels, x1's
    // part has 1 + 3 * 2 moves, and x0's 1 + 3 * (1 + that).
    const TArgGraph small = Multiplying(2, 3);
    const TExplanation whole =
        Explain(small, ComputeGroundedRounds(small, {}), 0, TGame::Grounded, {});
    EXPECT_FALSE(whole.Cut);
    EXPECT_EQ(whole.Tree.Size(), 1u + 3 * (2 + 3 * 2));
}

TEST(Explanation, StopsWhenAsked) {
    const TArgGraph graph = Multiplying(12, 3);
    const TGroundedRounds rounds = ComputeGroundedRounds(graph, {});
    const std::atomic<bool> stop{true};
    for (TGame game : {TGame::Grounded, TGame::Preferred}) {
        const TExplanation explanation =
            Explain(graph, rounds, 0, game, TRunControl(&stop, nullptr));
        EXPECT_EQ(explanation.End, TEnd::Stopped);
        EXPECT_FALSE(explanation.Cut);
    }
}

TEST(Explanation, TheDefenceIsACompleteExtensionHoldingTheArgument) {
    // a b, b a: the engine finds {a}; in a b, b c the grounded extension
    // holds a, and nothing holds b.
    const TGameCase even = test::CaseOfText("a b, b a");
    const TGameCase reinstated = test::CaseOfText("a b, b c");
    const TDefence evenDefence =
        FindDefence(even.Graph, ComputeGroundedRounds(even.Graph, {}), 0, {});
    ASSERT_TRUE(evenDefence.Set);
    EXPECT_EQ(*evenDefence.Set, TExtension{0});
    const TDefence grounded =
        FindDefence(reinstated.Graph, ComputeGroundedRounds(reinstated.Graph, {}), 0, {});
    ASSERT_TRUE(grounded.Set);
    EXPECT_EQ(*grounded.Set, (TExtension{0, 2}));
    const TDefence outside =
        FindDefence(reinstated.Graph, ComputeGroundedRounds(reinstated.Graph, {}), 1, {});
    EXPECT_FALSE(outside.Set);
    EXPECT_EQ(outside.End, TEnd::Complete);
}

} // namespace
} // namespace velmora

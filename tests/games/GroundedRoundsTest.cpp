// The grounded labelling round by round against the characteristic
// function applied from the empty set.
#include <gtest/gtest.h>

#include <atomic>

#include "base/RunControl.h"
#include "games/GameCases.h"
#include "games/GroundedRounds.h"

namespace velmora {
namespace {

using test::TGameCase;

// Turns one round into the reference's pair of bit masks. An argument that is undecided at that
// round sets neither bit, so comparing the two masks also checks which arguments are still
// undecided. Argument ids are used as bit positions, so this suits only the small example and
// random theories, not the long chain below.
reference::TRoundLabelling RoundOf(const TGroundedRounds& rounds, std::uint32_t round) {
    reference::TRoundLabelling labelling;
    for (std::uint32_t arg = 0; arg < rounds.InRound.size(); ++arg) {
        const TLabel label = rounds.LabelAt(arg, round);
        if (label == TLabel::In)
            labelling.In |= reference::TMask{1} << arg;
        else if (label == TLabel::Out)
            labelling.Out |= reference::TMask{1} << arg;
    }
    return labelling;
}

void ExpectRoundsOfReference(const TGameCase& one) {
    const TGroundedRounds rounds = ComputeGroundedRounds(one.Graph, TRunControl());
    const auto expected = reference::GroundedRoundsRef(one.Small);
    // A failed ASSERT leaves this helper at once, so the loop and the lookups below run only on a
    // complete result with the right number of rounds.
    ASSERT_EQ(rounds.End, TEnd::Complete);
    // The reference also lists round 0, where nothing is labelled yet, hence the one extra: "a b,
    // b c" has Last 2 and three labellings.
    ASSERT_EQ(rounds.Last + 1, expected.size()) << test::Describe(one);
    for (std::uint32_t round = 0; round < expected.size(); ++round)
        EXPECT_EQ(RoundOf(rounds, round), expected[round])
            << test::Describe(one) << ", round " << round;
    // Past the last round nothing changes.
    EXPECT_EQ(RoundOf(rounds, rounds.Last + 5), expected.back()) << test::Describe(one);
}

TEST(GroundedRounds, AgreeWithTheCharacteristicFunctionOnTheExamples) {
    // A fatal failure in the helper returns only from the helper, so the remaining cases are still
    // checked.
    for (const TGameCase& one : test::ExampleCases())
        ExpectRoundsOfReference(one);
}

TEST(GroundedRounds, AgreeWithTheCharacteristicFunctionOnRandomTheories) {
    for (const TGameCase& one : test::RandomCases())
        ExpectRoundsOfReference(one);
}

TEST(GroundedRounds, ReinstatementTakesTwoRounds) {
    // a b, b c: c goes IN and b OUT in round 1, a IN in round 2.
    const TGameCase one = test::CaseOfText("a b, b c");
    const TGroundedRounds rounds = ComputeGroundedRounds(one.Graph, TRunControl());
    EXPECT_EQ(rounds.Last, 2u);
    // Ids follow the text, a 0, b 1, c 2. An argument has a round in at most one of the two lists,
    // and kNever stands in the other.
    EXPECT_EQ(rounds.InRound, (std::vector<std::uint32_t>{2, TGroundedRounds::kNever, 1}));
    EXPECT_EQ(rounds.OutRound,
              (std::vector<std::uint32_t>{TGroundedRounds::kNever, 1, TGroundedRounds::kNever}));
    // At round 1, a is still undecided because its IN round is 2; Final gives the label it ends
    // with.
    EXPECT_EQ(rounds.LabelAt(0, 1), TLabel::Undec);
    EXPECT_EQ(rounds.Final(0), TLabel::In);
}

TEST(GroundedRounds, ALongChainTakesARoundForEachDefeatedAttacker) {
    // a0 is attacked by a1, a1 by a2, ...: a long chain is where a pass over
    // the arguments would be repeated once per link.
    constexpr std::uint32_t kLength = 200'001;
    std::vector<std::vector<std::uint32_t>> attackers(kLength);
    // The last argument gets no attacker, so labelling can start there.
    for (std::uint32_t arg = 0; arg + 1 < kLength; ++arg)
        attackers[arg].push_back(arg + 1);
    const TGroundedRounds rounds = ComputeGroundedRounds(TArgGraph(attackers), TRunControl());
    // With 200,001 arguments, a200000 goes IN in round 1 together with a199999 going OUT, and each
    // later round settles the next two towards a0. So a1 is OUT in round 100,000 and a0 IN in
    // round 100,001.
    EXPECT_EQ(rounds.Last, kLength / 2 + 1);
    EXPECT_EQ(rounds.InRound[0], kLength / 2 + 1);
    EXPECT_EQ(rounds.OutRound[1], kLength / 2);
    EXPECT_EQ(rounds.InRound[kLength - 1], 1u);
}

TEST(GroundedRounds, AnEmptyTheoryHasOnlyRoundZero) {
    const TGroundedRounds rounds = ComputeGroundedRounds(TArgGraph(), TRunControl());
    EXPECT_EQ(rounds.Last, 0u);
    EXPECT_EQ(rounds.End, TEnd::Complete);
}

TEST(GroundedRounds, StopWhenAsked) {
    std::vector<std::vector<std::uint32_t>> attackers(100'000);
    const std::atomic<bool> stop{true};
    const TGroundedRounds rounds =
        ComputeGroundedRounds(TArgGraph(attackers), TRunControl(&stop, nullptr));
    // A stopped run hands back no rounds at all, so End has to be checked before InRound is
    // indexed.
    EXPECT_EQ(rounds.End, TEnd::Stopped);
    EXPECT_TRUE(rounds.InRound.empty());
}

} // namespace
} // namespace velmora

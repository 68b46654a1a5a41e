// The exercise generator: its numbers depend on the seed alone; the same
// seed gives the same theory; and every theory it gives is worth solving by
// the rule of its semantics, while every theory it drew before and passed
// over is not, both judged by the definitions.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "base/RunControl.h"
#include "exercises/ExerciseCases.h"
#include "exercises/ExerciseSemantics.h"
#include "exercises/Generator.h"
#include "exercises/SeededRandom.h"
#include "exercises/WorthSolving.h"
#include "formats/TheoryFile.h"

namespace velmora {
namespace {

using test::TMask;
using test::TRefSemantics;
using test::TSmallFramework;

const TRunControl kControl;

std::string Notation(const TFramework& framework) {
    return WriteFramework(framework, TFormat::Notation);
}

// SplitMix64's published first outputs for the seed 0: a theory drawn from
// a seed is the same with every compiler and standard library.
TEST(Generator, NumbersDependOnTheSeedAlone) {
    TSeededRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ULL);
    EXPECT_EQ(random.Next(), 0x06C45D188009454FULL);
}

TEST(Generator, DrawsBelowABoundEvenly) {
    TSeededRandom random(7);
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 60000; ++i)
        ++seen[random.Below(6)];
    for (int count : seen) {
        EXPECT_GT(count, 9500);
        EXPECT_LT(count, 10500);
    }
}

TEST(Generator, TheSameSeedGivesTheSameTheory) {
    std::set<std::string> theories;
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const TGenerated first = GenerateExercise(TSemantics::Preferred, 6, seed, kControl);
        const TGenerated again = GenerateExercise(TSemantics::Preferred, 6, seed, kControl);
        ASSERT_TRUE(first.Framework && again.Framework);
        EXPECT_EQ(Notation(*first.Framework), Notation(*again.Framework));
        EXPECT_EQ(first.Tries, again.Tries);
        theories.insert(Notation(*first.Framework));
    }
    EXPECT_GE(theories.size(), 18U) << "seeds give different theories";
}

// A theory handed to a class stays the same from one version to the next.
TEST(Generator, ASeedsTheoryStaysTheSame) {
    const TGenerated generated = GenerateExercise(TSemantics::Preferred, 6, 2026, kControl);
    ASSERT_TRUE(generated.Framework);
    EXPECT_EQ(Notation(*generated.Framework), "a, b, c\na d e\nb a c f\nc f\nd a e\ne c\nf d\n");
}

TEST(Generator, NamesItsArguments) {
    TSeededRandom random(1);
    EXPECT_EQ(RandomTheory(random, 3).Names, (std::vector<std::string>{"a", "b", "c"}));
    const TFramework large = RandomTheory(random, 30);
    EXPECT_EQ(large.Names.front(), "a1");
    EXPECT_EQ(large.Names.back(), "a30");
}

TEST(Generator, GivesUpWhenNoTheoryIsWorthSolving) {
    // One argument cannot have two preferred extensions.
    const TGenerated generated = GenerateExercise(TSemantics::Preferred, 1, 5, kControl);
    EXPECT_FALSE(generated.Framework);
    EXPECT_EQ(generated.Tries, kExerciseTries);
}

std::set<TMask> AsSet(const std::vector<TMask>& sets) {
    return {sets.begin(), sets.end()};
}

// The rule of each semantics, from the definitions.
bool WorthSolvingRef(const TSmallFramework& af, TRefSemantics semantics) {
    for (int arg = 0; arg < af.Count; ++arg) {
        const bool attacked = af.AttackersOf[arg] != 0;
        const bool attacks = (reference::Attacked(af, TMask{1} << arg)) != 0;
        if (!attacked && !attacks)
            return false;
    }
    const auto listable = [](const std::vector<TMask>& sets) { return sets.size() <= kMostToList; };
    const std::vector<TMask> preferred = reference::PreferredRef(af);
    const std::vector<TMask> stable = reference::StableRef(af);
    switch (semantics) {
    case TRefSemantics::Grounded: {
        const TMask grounded = reference::GroundedRef(af).front();
        const TMask decided = reference::Range(af, grounded);
        return decided != 0 && decided != reference::All(af);
    }
    case TRefSemantics::Complete: {
        const std::vector<TMask> complete = reference::CompleteRef(af);
        return complete.size() >= 2 && listable(complete);
    }
    case TRefSemantics::Preferred:
        return preferred.size() >= 2 && listable(preferred);
    case TRefSemantics::Stable:
        return listable(preferred) && AsSet(stable) != AsSet(preferred);
    case TRefSemantics::SemiStable:
        return stable.empty() && listable(reference::SemiStableRef(af));
    case TRefSemantics::Stage: {
        const std::vector<TMask> stage = reference::StageRef(af);
        return stable.empty() && listable(stage) &&
               AsSet(stage) != AsSet(reference::SemiStableRef(af));
    }
    case TRefSemantics::Ideal:
        return reference::IdealRef(af).front() != reference::GroundedRef(af).front();
    case TRefSemantics::Admissible: {
        const std::vector<TMask> admissible = reference::AdmissibleRef(af);
        return admissible.size() >= 3 && listable(admissible);
    }
    case TRefSemantics::Naive: {
        const std::vector<TMask> naive = reference::NaiveRef(af);
        const bool undefended = std::any_of(
            naive.begin(), naive.end(), [&](TMask set) { return !reference::Admissible(af, set); });
        return naive.size() >= 2 && listable(naive) && undefended;
    }
    }
    return false;
}

TEST(Generator, GivesTheFirstTheoryWorthSolvingByTheRule) {
    for (const auto& [semantics, reference] : test::EverySemantics()) {
        for (std::uint32_t args : {3U, 4U, 6U, 9U}) {
            for (std::uint64_t seed = 0; seed < 15; ++seed) {
                SCOPED_TRACE(std::string(SemanticsWord(semantics)) + ", " + std::to_string(args) +
                             " arguments, seed " + std::to_string(seed));
                const TGenerated generated = GenerateExercise(semantics, args, seed, kControl);
                ASSERT_TRUE(generated.Framework);
                // Draw the same theories again: those passed over break the
                // rule, the one given keeps it.
                TSeededRandom random(seed);
                for (int tries = 1; tries <= generated.Tries; ++tries) {
                    const TFramework drawn = RandomTheory(random, args);
                    const TExercise exercise(drawn, "en");
                    EXPECT_EQ(WorthSolvingRef(test::SmallOf(exercise), reference),
                              tries == generated.Tries)
                        << "theory " << tries << ":\n"
                        << Notation(drawn);
                }
            }
        }
    }
}

} // namespace
} // namespace velmora

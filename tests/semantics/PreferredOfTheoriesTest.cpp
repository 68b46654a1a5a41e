// The extensions built from the options that the option search leaves on
// the arguments of typed theories.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Preferred.h"
#include "semantics/HandOptions.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using Texts = std::vector<std::string>;

// ASSERT_FALSE returns from the function it stands in, which must therefore be void. A failure
// here ends this helper only; the calling test goes on.
void ReadWithOptions(TTheory& theory, const std::string& text) {
    test::Read(theory, text);
    MemoryPane trace, rephrased;
    TSearchSettings settings;
    settings.ShowTrace = false;
    ASSERT_FALSE(ComputeAllOptions(theory, settings, trace, rephrased));
}

// Holds copied texts, so it stays valid after the theory and its labelings are gone.
struct Extensions {
    Texts Preferred, SemiStable, Stable, Pane;
};

// Both selections hold pointers into preferred, so their texts are taken before that list goes out
// of scope. The check is an EXPECT because an ASSERT cannot be used in a function that returns a
// value.
Extensions Compute(const std::string& text) {
    TTheory theory("C");
    ReadWithOptions(theory, text);
    TLabelings preferred;
    MemoryPane pane;
    EXPECT_FALSE(ComputePreferred(theory, preferred, pane));
    std::vector<TProofLabeling*> semiStable, stable;
    SelectSemiStable(preferred, semiStable);
    SelectStable(theory, preferred, stable);
    return {test::Texts(preferred), test::Texts(semiStable), test::Texts(stable), pane.Lines};
}

TEST(ExtensionsOfTheories, Table) {
    struct Case {
        const char* text;
        Texts preferred, semiStable, stable;
    };
    // The order of the lists is checked too. For "a b, b a" the assignment with a OUT has the
    // lower number, so "b (a)" comes first. In "a a b, b c, c b" the labeling "c (b)" leaves a
    // unlabelled; its range lies strictly within that of "b (a c)", so it is preferred but not
    // semi-stable. A theory where some argument stays unlabelled in every extension, such as "a
    // a", has no stable one.
    const Case cases[] = {
        {"", {"<Empty>"}, {"<Empty>"}, {"<Empty>"}},
        {"a b", {"b (a)"}, {"b (a)"}, {"b (a)"}},
        {"a b, b c", {"a c (b)"}, {"a c (b)"}, {"a c (b)"}},
        {"a a", {"<Empty>"}, {"<Empty>"}, {}},
        {"a b, b a", {"b (a)", "a (b)"}, {"b (a)", "a (b)"}, {"b (a)", "a (b)"}},
        {"a a b, b c, c b", {"c (b)", "b (a c)"}, {"b (a c)"}, {"b (a c)"}},
        {"a b d, b c, c a, d e, e d, f f", {"e (d)", "c d (a b e)"}, {"c d (a b e)"}, {}},
        {"a b d, b c f, c a, d e, e d, f g, g f",
         {"e g (d f)", "c d g (a b e f)", "a e f (b c d g)", "c d f (a b e g)"},
         {"c d g (a b e f)", "a e f (b c d g)", "c d f (a b e g)"},
         {"c d g (a b e f)", "a e f (b c d g)", "c d f (a b e g)"}},
    };
    for (const Case& c : cases) {
        Extensions got = Compute(c.text);
        EXPECT_EQ(got.Preferred, c.preferred) << c.text;
        EXPECT_EQ(got.SemiStable, c.semiStable) << c.text;
        EXPECT_EQ(got.Stable, c.stable) << c.text;
        EXPECT_TRUE(got.Pane.empty()) << c.text;
    }
}

// The order is that of first mention: a, b, d, c, f, e, g. b is left out; in the extensions listed
// for this theory in the table it is never IN.
TEST(ExtensionsOfTheories, AmbiguousArgumentsInTheoryOrder) {
    TTheory theory("C");
    ReadWithOptions(theory, "a b d, b c f, c a, d e, e d, f g, g f");
    TConstArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    EXPECT_EQ(test::Names(ambiguous), "a |d |c |f |e |g ");
}

// The closing newline lets a caller append another statement directly. Arguments are first
// mentioned as a0, b0, a1, b1 and so on, which fixes the bit each one gets.
std::string EvenCycles(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        std::string a = "a" + std::to_string(i), b = "b" + std::to_string(i);
        text += a + " " + b + ", " + b + " " + a + "\n";
    }
    return text;
}

// 16 x 2 + 1 = 33, one above what is still decided. x counts because it is OUT when a0 is IN and
// IN when a0 is OUT. Compute also expects a false result here: reaching the limit is not reported
// as a stop.
TEST(ExtensionsOfTheories, ThirtyThreeAmbiguousArgumentsGiveTheLimitMessage) {
    // Sixteen even cycles and x, which a0 attacks.
    Extensions got = Compute(EvenCycles(16) + "x a0");
    EXPECT_EQ(got.Pane, (Texts{std::string(kTooManyAmbiguousLine)}));
    EXPECT_TRUE(got.Preferred.empty());
    EXPECT_TRUE(got.SemiStable.empty());
    EXPECT_TRUE(got.Stable.empty());
}

TEST(ExtensionsOfTheories, ThirtyTwoAmbiguousArgumentsAreAllDecided) {
    // 2^32 assignments; each cycle goes either way.
    TTheory theory("C");
    ReadWithOptions(theory, EvenCycles(16));
    TLabelings preferred;
    MemoryPane pane;
    ASSERT_FALSE(ComputePreferred(theory, preferred, pane));
    EXPECT_TRUE(pane.Lines.empty());
    ASSERT_EQ(preferred.size(), std::size_t{1} << 16);
    std::set<std::string> texts;
    for (const auto& labeling : preferred)
        texts.insert(labeling->DisplayText());
    EXPECT_EQ(texts.size(), preferred.size());
    // Assignment numbers grow with the later cycles' bits: the first has
    // every b IN, the second differs in cycle 0 alone, the last has every a IN.
    std::string allB, allA, firstFlipped;
    // Each cycle takes two bits, a the lower and b the higher, and a set bit means OUT. So b IN
    // gives the cycle the value 1 and a IN the value 2: the first extension is 0x55555555, the
    // second 0x55555556, the last 0xAAAAAAAA.
    for (int i = 0; i < 16; ++i) {
        allB += " b" + std::to_string(i);
        allA += " a" + std::to_string(i);
        firstFlipped += i == 0 ? " a0" : " b" + std::to_string(i);
    }
    std::string secondOut = " b0";
    for (int i = 1; i < 16; ++i)
        secondOut += " a" + std::to_string(i);
    // The expected text goes through a labeling as well, so the test need not know in which order
    // names are displayed.
    EXPECT_EQ(preferred.front()->DisplayText(),
              test::LabelingOf(theory, allB + " (" + allA + ")")->DisplayText());
    EXPECT_EQ(preferred[1]->DisplayText(),
              test::LabelingOf(theory, firstFlipped + " (" + secondOut + ")")->DisplayText());
    EXPECT_EQ(preferred.back()->DisplayText(),
              test::LabelingOf(theory, allA + " (" + allB + ")")->DisplayText());
    std::vector<TProofLabeling*> semiStable, stable;
    SelectSemiStable(preferred, semiStable);
    SelectStable(theory, preferred, stable);
    // Every extension labels all 32 arguments, so no range strictly includes another and none is
    // dropped.
    EXPECT_EQ(semiStable.size(), preferred.size());
    EXPECT_EQ(stable.size(), preferred.size());
}

// Random theories of up to eight arguments, letter-case twins among them.
TEST(ExtensionsOfTheories, FastAgreesWithStraightforwardOnRandomTheories) {
    const char* const names[] = {"a", "b", "c", "d", "e", "f", "A", "g"};
    int withSeveral = 0;
    for (std::uint32_t seed = 1; seed <= 1500; ++seed) {
        std::mt19937 random(seed);
        const int count = 1 + static_cast<int>(random() % 8);
        std::string text;
        for (int i = 0; i < count; ++i) {
            text += names[i];
            for (int j = 0; j < count; ++j) {
                if (random() % 3 == 0)
                    text += std::string(" ") + names[j];
            }
            text += "\n";
        }
        TTheory theory("C");
        ReadWithOptions(theory, text);
        TLabelings fast, straight;
        MemoryPane fastPane, straightPane;
        ComputePreferred(theory, fast, fastPane);
        reference::Preferred(theory, straight, straightPane);
        ASSERT_EQ(test::Texts(fast), test::Texts(straight)) << text;
        for (std::size_t i = 0; i < fast.size(); ++i) {
            ASSERT_EQ(fast[i]->InSet.Text(), straight[i]->InSet.Text()) << text;
            ASSERT_EQ(fast[i]->OutSet.Text(), straight[i]->OutSet.Text()) << text;
        }
        std::vector<TProofLabeling*> fastSemi, straightSemi;
        // Both selections get the same list, since their results are compared as pointers;
        // pointers into two separate lists would never match.
        SelectSemiStable(straight, fastSemi);
        reference::SemiStable(straight, straightSemi);
        ASSERT_EQ(fastSemi, straightSemi) << text;
        withSeveral += fast.size() > 1;
    }
    // Keeps the comparison from passing on theories with a single extension alone.
    EXPECT_GT(withSeveral, 100);
}

} // namespace
} // namespace velmora

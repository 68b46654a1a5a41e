/*
 * Checks how semi-stable and stable labelings are picked out of a list of preferred ones, by
 * comparing ranges: the names a labeling holds, whether inside or outside the parentheses of its
 * text. The first test runs the whole path, from theory text through ComputePreferred to both
 * selections. The fixture tests write labelings by hand instead, so that a list can hold
 * combinations chosen only for how their ranges overlap. The selections are raw pointers into the
 * preferred list, which therefore has to outlive them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Preferred.h"
#include "semantics/HandOptions.h"
#include "semantics/OptionCases.h"
#include "semantics/Preferred.h"
#include "semantics/Selection.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using Texts = std::vector<std::string>;

TEST(Selection, AmongPreferredExtensions) {
    struct Case {
        const test::OptionCase& Theory;
        Texts SemiStable, Stable;
    };
    const Case cases[] = {
        // With no arguments every extension labels them all.
        {test::kNoArguments, {"<Empty>"}, {"<Empty>"}},
        // A single extension is semi-stable; a stays unlabelled.
        {test::kSelfAttack, {"<Empty>"}, {}},
        {test::kAttack, {"b (a)"}, {"b (a)"}},
        // Equal ranges do not exclude each other.
        {test::kEvenCycle, {"b (a)", "a (b)"}, {"b (a)", "a (b)"}},
        // {a, b, c} strictly includes {b, c}.
        {test::kSelfAttackedByCycle, {"b (a c)"}, {"b (a c)"}},
        // f is labelled by neither.
        {test::kOddCycleAndEvenCycle, {"c d (a b e)"}, {}},
    };
    for (const Case& c : cases) {
        TTheory theory("C");
        test::Build(theory, c.Theory);
        TLabelings preferred;
        MemoryPane pane;
        ComputePreferred(theory, preferred, pane);
        std::vector<TProofLabeling*> semiStable, stable;
        SelectSemiStable(preferred, semiStable);
        // Stability is judged against all arguments of the theory, hence the extra parameter;
        // semi-stability only compares the listed labelings with each other.
        SelectStable(theory, preferred, stable);
        // Texts are compared as vectors, so the order of the preferred list is checked along with
        // the choice.
        EXPECT_EQ(test::Texts(semiStable), c.SemiStable) << c.Theory.Text;
        EXPECT_EQ(test::Texts(stable), c.Stable) << c.Theory.Text;
        // They refer to the preferred list's own labelings.
        for (const TProofLabeling* chosen : semiStable)
            EXPECT_TRUE(std::any_of(preferred.begin(), preferred.end(),
                                    [&](const auto& p) { return p.get() == chosen; }));
        for (const TProofLabeling* chosen : stable)
            EXPECT_TRUE(std::any_of(preferred.begin(), preferred.end(),
                                    [&](const auto& p) { return p.get() == chosen; }));
    }
}

class RangeTest : public ::testing::Test {
protected:
    TTheory theory{"C"};
    // Both a and A are declared so that the cases can tell whether names differing only in letter
    // case share a place in a range.
    void SetUp() override { test::Read(theory, "a, A, b, c, d"); }
    std::unique_ptr<TProofLabeling> L(const char* text) { return test::LabelingOf(theory, text); }
    TLabelings List(std::initializer_list<const char*> texts) {
        TLabelings list;
        for (const char* text : texts)
            list.push_back(L(text));
        return list;
    }
};

TEST_F(RangeTest, Inclusion) {
    struct Case {
        const char *x, *y;
        // For "a b (c)" over "c (b)" the ranges are {a, b, c} and {b, c}, so both flags hold;
        // equal ranges set only the first.
        bool includes, strictly;
    };
    const Case cases[] = {
        {"a (b)", "b (a)", true, false},  // equal ranges
        {"a b (c)", "c (b)", true, true}, // IN or OUT does not matter
        {"a b", "c d", false, false},     {"a (b)", "", true, true}, {"", "", true, false},
        {"a (a)", "a", true, false}, // a name both IN and OUT counts once
        {"A", "a b", false, false},       {"a b", "A", true, true}, // letter case is ignored
        {"c (d)", "a", false, false},
    };
    for (const Case& c : cases) {
        // The temporaries made by L live until the end of the full expression, long enough for the
        // references passed here.
        EXPECT_EQ(reference::RangeIncludes(*L(c.x), *L(c.y)), c.includes) << c.x << " / " << c.y;
        EXPECT_EQ(reference::RangeStrictlyIncludes(*L(c.x), *L(c.y)), c.strictly)
            << c.x << " / " << c.y;
    }
}

TEST_F(RangeTest, SemiStableKeepsRangesNoOtherStrictlyIncludes) {
    struct Case {
        // Aggregate initialization keeps the array behind each list alive as long as the case
        // itself; a constructor taking the list would lose that.
        std::initializer_list<const char*> preferred;
        Texts semiStable;
    };
    // In the third case {c} falls to {c, d}, while the two labelings with range {a, b} both stay.
    const Case cases[] = {
        {{"a b", "c d"}, {"a b", "c d"}},
        {{"a", "a (b)", "b"}, {"a (b)"}},
        {{"c", "a (b)", "b a", "d (c)"}, {"a (b)", "a b", "d (c)"}},
        {{"a (b)", "b (c)", "a b c"}, {"a b c"}},
        {{"a", "A"}, {"a", "A"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        TLabelings preferred = List(c.preferred);
        std::vector<TProofLabeling*> semiStable;
        SelectSemiStable(preferred, semiStable);
        EXPECT_EQ(test::Texts(semiStable), c.semiStable);
    }
}

TEST_F(RangeTest, ResultListsAreAppendedTo) {
    TLabelings preferred = List({"a b c d", "a (b)"});
    // Its range {c} lies strictly within that of "a b c d", so it would vanish if the selections
    // filtered what the result lists already hold.
    auto earlier = L("c");
    std::vector<TProofLabeling*> semiStable{earlier.get()}, stable{earlier.get()};
    SelectSemiStable(preferred, semiStable);
    SelectStable(theory, preferred, stable);
    EXPECT_EQ(test::Texts(semiStable), (Texts{"c", "a b c d"}));
    // "A " counts as labelled through "a ".
    EXPECT_EQ(test::Texts(stable), (Texts{"c", "a b c d"}));
}

} // namespace
} // namespace velmora

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "base/RunControl.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "reference/Preferred.h"
#include "semantics/HandOptions.h"
#include "semantics/OptionCases.h"
#include "semantics/Preferred.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using Texts = std::vector<std::string>;

struct Outcome {
    Texts Preferred;
    Texts Pane;
    bool Stopped;
};

Outcome Preferred(TTheory& theory, const TRunControl& control = {}) {
    TLabelings preferred;
    MemoryPane pane;
    Outcome outcome;
    outcome.Stopped = ComputePreferred(theory, preferred, pane, control);
    outcome.Preferred = test::Texts(preferred);
    outcome.Pane = pane.Lines;
    for (const auto& labeling : preferred) {
        EXPECT_EQ(labeling->Owner, nullptr);
        EXPECT_TRUE(labeling->NewInSet.Empty());
        EXPECT_TRUE(labeling->NewOutSet.Empty());
    }
    return outcome;
}

Outcome Preferred(const test::OptionCase& c) {
    TTheory theory("C");
    test::Build(theory, c);
    return Preferred(theory);
}

TEST(Preferred, FromHandMadeOptions) {
    struct Case {
        const test::OptionCase& Theory;
        Texts Preferred;
    };
    const Case cases[] = {
        {test::kNoArguments, {"<Empty>"}},
        // No ambiguous argument: the union of all options.
        {test::kAttack, {"b (a)"}},
        {test::kSelfAttack, {"<Empty>"}},
        // k = 0 and k = 3 give the empty candidate, which is not maximal.
        {test::kEvenCycle, {"b (a)", "a (b)"}},
        {test::kSelfAttackedByCycle, {"c (b)", "b (a c)"}},
        // The options of every argument take part, not only of d and e.
        {test::kOddCycleAndEvenCycle, {"e (d)", "c d (a b e)"}},
    };
    for (const Case& c : cases) {
        Outcome outcome = Preferred(c.Theory);
        EXPECT_EQ(outcome.Preferred, c.Preferred) << c.Theory.Text;
        EXPECT_TRUE(outcome.Pane.empty()) << c.Theory.Text;
        EXPECT_FALSE(outcome.Stopped) << c.Theory.Text;
    }
}

TEST(Preferred, EmptiesTheListFirstAndLeavesOptionsAlone) {
    TTheory theory("C");
    test::Build(theory, test::kEvenCycle);
    TLabelings preferred;
    preferred.push_back(test::LabelingOf(theory, "a b"));
    MemoryPane pane;
    ComputePreferred(theory, preferred, pane);
    EXPECT_EQ(test::Texts(preferred), (Texts{"b (a)", "a (b)"}));
    EXPECT_EQ(test::Texts(test::ArgNamed(theory, "a").Options), (Texts{"a (b)", "b (a)"}));
    EXPECT_EQ(test::Texts(test::ArgNamed(theory, "b").Options), (Texts{"b (a)", "a (b)"}));
}

TEST(Preferred, EqualDisplayTextsAreListedOnce) {
    // The one option of x is never compatible, so both assignments give the
    // same candidate "(q)".
    TTheory theory("C");
    test::Read(theory, "x, q");
    test::AddOptions(theory, "x", {"x q (x)"});
    test::AddOptions(theory, "q", {"(q)"});
    EXPECT_EQ(Preferred(theory).Preferred, (Texts{"(q)"}));
}

TEST(Preferred, MoreThanThirtyTwoAmbiguousArgumentsWritesTheLimit) {
    TTheory theory("C");
    std::string text;
    for (int i = 0; i < 33; ++i)
        text += "x" + std::to_string(i) + "\n";
    test::Read(theory, text);
    for (int i = 0; i < 33; ++i) {
        std::string word = "x" + std::to_string(i);
        test::AddOptions(theory, word, {word.c_str(), ("(" + word + ")").c_str()});
    }
    TConstArgs ambiguous;
    AmbiguousArgs(theory, ambiguous);
    ASSERT_EQ(ambiguous.size(), 33u);
    Outcome outcome = Preferred(theory);
    EXPECT_TRUE(outcome.Preferred.empty());
    EXPECT_EQ(outcome.Pane, (Texts{std::string(kTooManyAmbiguousLine)}));
    EXPECT_FALSE(outcome.Stopped);
}

// 31 and 32 ambiguous arguments: the last one, z, is decided by the top
// bit, so its OUT side appears only from assignment 2^30 or 2^31 on. Every
// x has only an option that no assignment and no candidate agrees with.
TEST(Preferred, ThirtyOneAndThirtyTwoAmbiguousArgumentsReachEveryAssignment) {
    for (int m : {31, 32}) {
        TTheory theory("C");
        std::string text = "y\n";
        for (int i = 0; i + 1 < m; ++i)
            text += "x" + std::to_string(i) + "\n";
        test::Read(theory, text + "z");
        test::AddOptions(theory, "y", {"(y)"});
        for (int i = 0; i + 1 < m; ++i) {
            std::string x = "x" + std::to_string(i);
            test::AddOptions(theory, x, {(x + " y (" + x + ")").c_str()});
        }
        test::AddOptions(theory, "z", {"z", "(z)"});
        TConstArgs ambiguous;
        AmbiguousArgs(theory, ambiguous);
        ASSERT_EQ(static_cast<int>(ambiguous.size()), m);

        Outcome outcome = Preferred(theory);
        EXPECT_EQ(outcome.Preferred, (Texts{"z (y)", "(y z)"})) << m;
        EXPECT_TRUE(outcome.Pane.empty()) << m;
    }
}

// Reads `text` into `theory` and gives every argument its options, without
// a trace; `ambiguous` arguments must be left neither proved nor refuted.
void ReadWithOptions(TTheory& theory, const std::string& text, std::size_t ambiguous) {
    test::Read(theory, text);
    MemoryPane trace, rephrased;
    TSearchSettings settings;
    settings.ShowTrace = false;
    ASSERT_FALSE(ComputeAllOptions(theory, settings, trace, rephrased));
    TConstArgs left;
    AmbiguousArgs(theory, left);
    ASSERT_EQ(left.size(), ambiguous);
}

// Two even cycles and one of 18 arguments, with the options the option
// search gives them: 2 x 2 x 2 preferred extensions.
class StoppedPreferred : public ::testing::Test {
protected:
    void SetUp() override {
        std::string text = "s t, t s, u v, v u\n";
        for (int i = 0; i < 18; ++i)
            text += "x" + std::to_string(i) + "\n";
        for (int i = 0; i < 18; ++i)
            text += "x" + std::to_string(i) + " x" + std::to_string((i + 17) % 18) + "\n";
        ASSERT_NO_FATAL_FAILURE(ReadWithOptions(theory, text, 22));
    }
    TTheory theory{"C"};
};

TEST_F(StoppedPreferred, ReportsProgressToTheEnd) {
    std::vector<TProgress> reports;
    TRunControl control(nullptr, [&](const TProgress& p) { reports.push_back(p); });
    Outcome all = Preferred(theory, control);
    EXPECT_EQ(all.Preferred.size(), 8u);
    EXPECT_FALSE(all.Stopped);
    ASSERT_GE(reports.size(), 3u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].Stage, TStage::Preferred);
        EXPECT_EQ(reports[i].Total, reports[0].Total);
        if (i > 0) {
            EXPECT_GT(reports[i].Step, reports[i - 1].Step);
        }
    }
    EXPECT_EQ(reports.front().Step, 0u);
    EXPECT_EQ(reports.back().Step, reports.back().Total);
    // The long cycle alone has 2^18 assignments to examine.
    EXPECT_GE(reports.back().Total, 1u << 18);
    EXPECT_LE(reports.back().Total, 1u << 22);
}

TEST_F(StoppedPreferred, KeepsWhatWasFound) {
    Outcome all = Preferred(theory);
    // Asked to stop half-way through the long cycle: x0 OUT comes before
    // x0 IN there, so only its first alternation has been found, with
    // each choice on the two small cycles.
    std::atomic<bool> stop{false};
    TRunControl control(&stop, [&](const TProgress& p) {
        if (p.Step >= (1u << 17))
            stop = true;
    });
    Outcome part = Preferred(theory, control);
    EXPECT_TRUE(part.Stopped);
    ASSERT_EQ(part.Preferred.size(), 4u);
    EXPECT_EQ(part.Preferred, Texts(all.Preferred.begin(), all.Preferred.begin() + 4));
    EXPECT_EQ(part.Pane, (Texts{std::string(kPreferredStoppedLine)}));

    // A stop asked before the start examines nothing.
    std::atomic<bool> early{true};
    Outcome none = Preferred(theory, TRunControl(&early, nullptr));
    EXPECT_TRUE(none.Stopped);
    EXPECT_TRUE(none.Preferred.empty());
    EXPECT_EQ(none.Pane, (Texts{std::string(kPreferredStoppedLine)}));
}

TEST(StoppedPreferredCombinations, ListOnlyAFewAfterAStopInTheLastPart) {
    // Seven even cycles of two, then one of 18 that the stop cuts half-way:
    // 2^7 combinations of what was found, but a stopped search lists only
    // the first few of them, each a preferred extension in the order of the
    // whole search.
    std::string text;
    for (int i = 0; i < 7; ++i) {
        const std::string s = "s" + std::to_string(i), t = "t" + std::to_string(i);
        text += s + " " + t + ", " + t + " " + s + "\n";
    }
    for (int i = 0; i < 18; ++i)
        text += "x" + std::to_string(i) + " x" + std::to_string((i + 17) % 18) + "\n";
    TTheory theory{"C"};
    ASSERT_NO_FATAL_FAILURE(ReadWithOptions(theory, text, 32));

    const Outcome all = Preferred(theory);
    ASSERT_EQ(all.Preferred.size(), 256u);
    std::atomic<bool> stop{false};
    TRunControl control(&stop, [&](const TProgress& p) {
        if (p.Step >= (1u << 17))
            stop = true;
    });
    const Outcome part = Preferred(theory, control);
    EXPECT_TRUE(part.Stopped);
    EXPECT_FALSE(part.Preferred.empty());
    EXPECT_LE(part.Preferred.size(), 64u);
    auto at = all.Preferred.begin();
    for (const std::string& found : part.Preferred) {
        at = std::find(at, all.Preferred.end(), found);
        EXPECT_NE(at, all.Preferred.end()) << found;
    }
}

TEST(PowerOfTwo, CountsInSixtyFourBits) {
    EXPECT_EQ(reference::PowerOfTwo(-1), -1);
    EXPECT_EQ(reference::PowerOfTwo(0), 1);
    EXPECT_EQ(reference::PowerOfTwo(1), 2);
    EXPECT_EQ(reference::PowerOfTwo(10), 1024);
    EXPECT_EQ(reference::PowerOfTwo(31), std::int64_t{2147483648});
    EXPECT_EQ(reference::PowerOfTwo(32), std::int64_t{4294967296});
    EXPECT_EQ(reference::PowerOfTwo(62), std::int64_t{1} << 62);
    EXPECT_EQ(reference::PowerOfTwo(63), -1);
}

class OptionTests : public ::testing::Test {
protected:
    TTheory theory{"C"};
    void SetUp() override { test::Read(theory, "a, A, b, c"); }
    std::unique_ptr<TProofLabeling> L(const char* text) { return test::LabelingOf(theory, text); }
};

TEST_F(OptionTests, IsCompatible) {
    struct Case {
        const char *labeling, *option;
        bool compatible;
    };
    const Case cases[] = {
        {"a (b)", "a c (b)", true}, {"a", "b (a)", false}, // IN against OUT
        {"(a)", "a c", false},                             // OUT against IN
        {"a", "b (A)", false},                             // letter case is ignored
        {"", "a (b)", true},                               // nothing labelled, nothing in conflict
        {"c", "a (b)", true},                              // unlabelled names never conflict
        {"a (b)", "", true},        {"b (a)", "a (b)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reference::IsCompatible(*L(c.labeling), *L(c.option)), c.compatible)
            << c.labeling << " / " << c.option;
}

TEST_F(OptionTests, IsAmbiguousAndAmbiguousArgs) {
    TArg& a = test::ArgNamed(theory, "a");
    TArg& b = test::ArgNamed(theory, "b");
    TArg& c = test::ArgNamed(theory, "c");
    TArg& upper = test::ArgNamed(theory, "A");
    a.Options.push_back(test::LabelingOf(theory, "a", &a));
    EXPECT_FALSE(IsAmbiguous(a));
    a.Options.push_back(test::LabelingOf(theory, "b (a)", &a));
    EXPECT_TRUE(IsAmbiguous(a));
    // One option holding the name both IN and OUT is enough.
    b.Options.push_back(test::LabelingOf(theory, "b (b)", &b));
    EXPECT_TRUE(IsAmbiguous(b));
    // Name-set look-ups: "a " stands for "A ".
    upper.Options.push_back(test::LabelingOf(theory, "a", &upper));
    upper.Options.push_back(test::LabelingOf(theory, "(a)", &upper));
    EXPECT_TRUE(IsAmbiguous(upper));
    c.Options.push_back(test::LabelingOf(theory, "(c)", &c));
    EXPECT_FALSE(IsAmbiguous(c));

    TConstArgs ambiguous;
    ambiguous.push_back(&c);
    AmbiguousArgs(theory, ambiguous);
    EXPECT_EQ(test::Names(ambiguous), "a |A |b ");
}

TEST_F(OptionTests, NotYetListedComparesDisplayTextsExactly) {
    TLabelings list;
    EXPECT_TRUE(reference::NotYetListed(list, *L("a (b)")));
    list.push_back(L("c"));
    list.push_back(L("a (b)"));
    EXPECT_FALSE(reference::NotYetListed(list, *L("a (b)")));
    EXPECT_TRUE(reference::NotYetListed(list, *L("A (b)")));
    EXPECT_TRUE(reference::NotYetListed(list, *L("a b")));
}

} // namespace
} // namespace velmora

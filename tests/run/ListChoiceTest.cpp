// Whose lists a run shows, the dialectical search's or the SAT engine's,
// decided by a rule on the theory alone; every list cut at its cap says its
// true length; and every run ends, the engine's lists bounded in time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "base/Pane.h"
#include "model/Labeling.h"
#include "model/NameSet.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/RunSummary.h"
#include "support/RunText.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using test::PaneLines;

// "p0 q0, q0 p0, p1 q1, ...": 2^k preferred extensions, 2k ambiguous
// arguments in k parts of two.
std::string MutualPairs(int k) {
    std::string text;
    for (int i = 0; i < k; ++i) {
        const std::string p = "p" + std::to_string(i), q = "q" + std::to_string(i);
        text += p + " " + q + ", " + q + " " + p + ", ";
    }
    return text;
}

// "x0 x(m-1), x1 x0, ...": an even cycle of m ambiguous arguments in one
// part, whose walk examines 2^m assignments; two preferred extensions.
std::string Cycle(int m) {
    std::string text;
    for (int i = 0; i < m; ++i)
        text += "x" + std::to_string(i) + " x" + std::to_string((i + m - 1) % m) + ", ";
    return text;
}

bool StartsSome(const PaneLines& lines, const std::string& prefix) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.starts_with(prefix); });
}

constexpr const char* kEngineLine = "The extensions below were computed directly from the attacks";

TEST(ListChoice, the_same_theory_gives_the_same_panes_on_every_run) {
    // Pairs walk quickly whatever their count: the search's lists, in the
    // walk's order, every time. A cycle of 26 would walk for seconds: the
    // engine's lists, in the walk's order too, every time.
    struct Case {
        std::string Text;
        bool Engine;
        std::size_t Preferred;
    };
    const Case cases[] = {
        {MutualPairs(10), false, 1024}, {MutualPairs(11), false, 2048},
        {MutualPairs(12), false, 4096}, {MutualPairs(13), false, 8192},
        {Cycle(24), false, 2},          {Cycle(26), true, 2},
    };
    for (const Case& c : cases) {
        TTheory theory("C");
        const test::RunResult first = test::RunReport(theory, c.Text);
        EXPECT_EQ(StartsSome(first.Extensions, kEngineLine), c.Engine) << c.Text;
        EXPECT_EQ(first.Outcome.Preferred.Labelings.size(), c.Preferred) << c.Text;
        for (int again = 0; again < 2; ++again)
            EXPECT_EQ(test::RunReport(theory, c.Text).Extensions, first.Extensions) << c.Text;
    }
}

TEST(ListChoice, a_walk_past_its_bound_gives_way_in_its_own_order) {
    TTheory theory("C");
    const test::RunResult run = test::RunReport(theory, Cycle(26));
    EXPECT_EQ(run.Outcome.EngineReason, TEngineReason::WalkTooLong);
    EXPECT_NE(std::find(run.Extensions.begin(), run.Extensions.end(),
                        std::string(kEngineLine) +
                            ": deciding the 26 dialectically ambiguous arguments one assignment "
                            "at a time takes too long."),
              run.Extensions.end());
    // The walk's order: x0 IN comes before x0 OUT, as the walk would list.
    const auto preferred =
        std::find(run.Extensions.begin(), run.Extensions.end(), "Preferred extensions");
    ASSERT_NE(preferred, run.Extensions.end());
    EXPECT_TRUE(preferred[1].starts_with("  x0 x10 x12")) << preferred[1];
    EXPECT_TRUE(preferred[2].starts_with("  x1 x11 x13")) << preferred[2];
}

TEST(ListChoice, a_list_cut_at_its_cap_says_its_true_length) {
    // 17 pairs are too many ambiguous arguments for the walk: the engine's
    // lists of 2^17, cut at 1000.
    TTheory theory("C");
    const test::RunResult run = test::RunReport(theory, MutualPairs(17));
    const std::string cap = "The list stops at 1000 extensions: 1,000 of 131,072 shown.";
    EXPECT_EQ(std::count(run.Extensions.begin(), run.Extensions.end(), cap), 3);
    EXPECT_EQ(run.Outcome.Preferred.Total, 131072u);
    ASSERT_NE(run.Outcome.Limit(TLimit::ListCap), nullptr);
    const TRunSummary summary = Summarize(run.Outcome);
    EXPECT_TRUE(summary.Warning);
    EXPECT_NE(summary.Text.find("the lists stop at their cap of 1000: 1,000 of 131,072 preferred"),
              std::string::npos)
        << summary.Text;
}

TEST(ListChoice, past_the_cap_a_depth_cut_lists_the_engines_extensions) {
    // At depth 0 the search gives 8,192 labelings of which 3 are extensions:
    // the engine's one extension of each semantics is listed instead, none
    // of them marked.
    TTheory theory("C");
    const test::RunResult run =
        test::RunReport(theory, "a b1 b2 b3 b4, b1 c1 c2, b2 c3 c4, b3 c5 c6, b4 c7 c8", 0);
    EXPECT_EQ(run.Outcome.EngineReason, TEngineReason::TooManyListed);
    EXPECT_EQ(run.Outcome.SearchCandidates, 8192u);
    EXPECT_FALSE(StartsSome(run.Extensions, "^"));
    for (const TExtensionList* list :
         {&run.Outcome.Preferred, &run.Outcome.SemiStable, &run.Outcome.Stable}) {
        ASSERT_EQ(list->Labelings.size(), 1u);
        EXPECT_EQ(list->Labelings[0]->DisplayText(), "a c1 c2 c3 c4 c5 c6 c7 c8 (b1 b2 b3 b4)");
    }
}

// A labeling checked on its own, as past the engine's cap, is an extension
// exactly when the engine's whole list holds it: every IN set of small
// random theories, with OUT what it attacks, and with OUT one short.
TEST(ListChoice, a_labeling_checked_on_its_own_is_judged_as_the_whole_list_judges_it) {
    std::mt19937 random(21);
    const std::pair<TSemantics, const TExactList TExactResult::*> semantics[] = {
        {TSemantics::Preferred, &TExactResult::Preferred},
        {TSemantics::SemiStable, &TExactResult::SemiStable},
        {TSemantics::Stable, &TExactResult::Stable},
    };
    const TRunControl control;
    for (int round = 0; round < 40; ++round) {
        const std::string text = test::SmallRandomTheory(random, 6);
        TTheory theory("C");
        test::Read(theory, text);
        const int count = static_cast<int>(theory.Args.Count());
        TExactExtensions exact(theory, control);
        ASSERT_EQ(exact.Wait(std::chrono::steady_clock::time_point::max()), TEngineEnd::Lists);
        for (const auto& [kind, member] : semantics) {
            const TExactList& whole = exact.Result().*member;
            TExactList capped;
            capped.Capped = true;
            TLabelingCheck byList(exact.Graph(), kind, whole, control);
            TLabelingCheck onItsOwn(exact.Graph(), kind, capped, control);
            for (unsigned set = 0; set < (1u << count); ++set) {
                TProofLabeling labeling(theory);
                for (int a = 0; a < count; ++a)
                    if ((set >> a) & 1u) {
                        const TArg& arg = *theory.Args[static_cast<std::size_t>(a)];
                        labeling.InSet.Add(arg);
                        for (const TArg* target : arg.Targets)
                            labeling.OutSet.Add(*target);
                    }
                EXPECT_EQ(onItsOwn.IsExtension(labeling), byList.IsExtension(labeling))
                    << text << " set " << set;
                if (labeling.OutSet.Empty())
                    continue;
                TProofLabeling shortOut(theory);
                shortOut.InSet = labeling.InSet;
                for (std::size_t i = 1; i < labeling.OutSet.Count(); ++i)
                    shortOut.OutSet.Add(*labeling.OutSet.Arg(i));
                EXPECT_EQ(onItsOwn.IsExtension(shortOut), std::optional<bool>(false))
                    << text << " set " << set;
            }
        }
    }
}

// A random theory of `count` arguments with five times as many attacks.
std::string RandomTheory(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> statements(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        statements[static_cast<std::size_t>(i)] = "x" + std::to_string(i);
    for (int i = 0; i < 5 * count; ++i) {
        const auto target = random() % static_cast<unsigned>(count);
        statements[target] += " x" + std::to_string(random() % static_cast<unsigned>(count));
    }
    std::string text;
    for (const std::string& statement : statements)
        text += statement + "\n";
    return text;
}

TEST(ListChoice, every_run_ends_within_the_engines_time) {
    // At depth 1 the search of this theory decides little, and the engine
    // does not have its lists for minutes: the run ends once its time is up,
    // and says so.
    TTheory theory("C");
    TRunInput input;
    input.Lines = test::Lines(RandomTheory(5000, 8));
    input.Depth = 1;
    input.ShowTrace = false;
    input.EngineTime = std::chrono::milliseconds(1000);
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    const auto start = std::chrono::steady_clock::now();
    const TRunOutcome outcome = RunAnalysis(theory, input, panes);
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(20));
    ASSERT_NE(outcome.Limit(TLimit::EngineTime), nullptr);
    EXPECT_FALSE(outcome.Stopped());
    const TRunSummary summary = Summarize(outcome);
    EXPECT_TRUE(summary.Warning);
    EXPECT_TRUE(summary.Text.ends_with("the engine had no lists within 1 s")) << summary.Text;
    EXPECT_EQ(extensions.Lines.back(), "The extensions could not be computed directly from the "
                                       "attacks within 1 s: they are not listed.");
}

} // namespace
} // namespace velmora

#include <gtest/gtest.h>

#include <atomic>
#include <regex>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/RunSummary.h"
#include "support/HostileTheories.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

// The summary of one run with the run's time masked as "#".
TRunSummary SummaryOf(const TRunInput& input, const TRunControl& control = {}) {
    TTheory theory("C");
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunSummary summary = Summarize(RunAnalysis(theory, input, panes, control));
    static const std::regex time("; [0-9.]+ m?s");
    summary.Text =
        std::regex_replace(summary.Text, time, "; #", std::regex_constants::format_first_only);
    return summary;
}

TRunInput InputOf(const std::string& text, std::int32_t depth = 100) {
    TRunInput input;
    input.Lines = test::Lines(text);
    input.Depth = depth;
    return input;
}

// "x0 x1, x1 x2, ..." with `count` attacks.
std::string Chain(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "x" + std::to_string(i) + " x" + std::to_string(i + 1) + ", ";
    return text;
}

// `count` pairs of arguments that attack each other.
std::string MutualPairs(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "p" + std::to_string(i) + " q" + std::to_string(i) + ", q" + std::to_string(i) +
                " p" + std::to_string(i) + ", ";
    return text;
}

TEST(RunSummary, CountsTheExtensionsOfACompleteRun) {
    struct Case {
        std::string text, summary;
    } cases[] = {
        {"", "Extensions: 1 preferred, 1 semi-stable, 1 stable; #"},
        {"a b, b c", "Extensions: 1 preferred, 1 semi-stable, 1 stable; #"},
        {"a b, b a", "Extensions: 2 preferred, 2 semi-stable, 2 stable; #"},
        {"a a", "Extensions: 1 preferred, 1 semi-stable, 0 stable; #"},
    };
    for (const Case& c : cases) {
        TRunSummary summary = SummaryOf(InputOf(c.text));
        EXPECT_EQ(summary.Text, c.summary) << c.text;
        EXPECT_FALSE(summary.Warning) << c.text;
    }
}

TEST(RunSummary, NamesEveryLimitThatCutTheResults) {
    TRunInput combination = InputOf("a b1 b2, b1 c1 c2, b2 c3 c4");
    combination.CombinationBound = 3; // a's proof search needs 4
    TRunInput options = InputOf("a b, b c");
    options.OptionsByteBudget = 10;
    TRunInput combinations = InputOf("a b, b x1 x2, c a, x1 y1 y2, x2 z1 z2");
    combinations.CombinationBound = 1;
    struct Case {
        std::string what;
        TRunInput input;
        std::string summary;
    } cases[] = {
        // After a depth cut the listed labelings are checked against the
        // extensions computed directly from the attacks: the counts are of
        // those confirmed, and the others are counted apart.
        {"depth, one search", InputOf("a b c, b d", 2),
         "Extensions: 0 preferred, 0 semi-stable, 0 stable confirmed directly from the attacks, "
         "and 3 more listed that are none (the depth cut the searches that gave them); #; Depth "
         "2 was not sufficient for a search of a: raise Depth"},
        {"depth, many searches", InputOf(Chain(10), 3),
         "Extensions: 1 preferred, 1 semi-stable, 1 stable confirmed directly from the attacks, "
         "and 31 more listed that are none (the depth cut the searches that gave them); #; Depth "
         "3 was not sufficient for 16 searches, the first of x0: raise Depth"},
        // Where a bound cut the search, the lists come from the attacks.
        {"defence combinations, one search", combination,
         "Extensions computed directly from the attacks: 1 preferred, 1 semi-stable, 1 stable; "
         "#; the defence combination bound cut the proof search of a"},
        {"defence combinations, many searches", combinations,
         "Extensions computed directly from the attacks: 1 preferred, 1 semi-stable, 1 stable; "
         "#; the defence combination bound cut 8 searches, the first the proof search of a"},
        {"options pane", options,
         "Extensions: 1 preferred, 1 semi-stable, 1 stable; #; the Options pane was cut at its "
         "size bound"},
        // 2^17 extensions: the lists stop at their cap, and the summary gives
        // their true length.
        {"ambiguous arguments", InputOf(MutualPairs(17)),
         "Extensions computed directly from the attacks: 131072 preferred, 131072 semi-stable, "
         "131072 stable; #; 34 dialectically ambiguous arguments are too many for the preferred "
         "extensions (at most 32); the lists stop at their cap of 1000: 1,000 of 131,072 "
         "preferred, 1,000 of 131,072 semi-stable, 1,000 of 131,072 stable shown"},
    };
    for (const Case& c : cases) {
        TRunSummary summary = SummaryOf(c.input);
        EXPECT_EQ(summary.Text, c.summary) << c.what;
        EXPECT_TRUE(summary.Warning) << c.what;
    }
}

TEST(RunSummary, SaysAStoppedRunStopped) {
    std::atomic<bool> stop{true};
    TRunSummary stopped = SummaryOf(InputOf("a b, b c"), TRunControl(&stop, nullptr));
    EXPECT_EQ(stopped.Text, "Extensions: incomplete; #; stopped");
    EXPECT_TRUE(stopped.Warning);

    TRunInput tight;
    tight.Lines = test::WideDefenceTheory(20); // hundreds of MB of options
    tight.ShowTrace = false;
    tight.MemoryBudget = std::size_t{32} << 20;
    TRunSummary memory = SummaryOf(tight);
    // The engine had the few extensions long before the options reached
    // the bound; the listing of the options may have reached it too.
    EXPECT_TRUE(memory.Text.starts_with("Extensions computed directly from the attacks: 1 "
                                        "preferred, 1 semi-stable, 1 stable; #; "))
        << memory.Text;
    EXPECT_TRUE(memory.Text.ends_with("; stopped at the memory bound")) << memory.Text;
    EXPECT_TRUE(memory.Warning);

    // A theory that passes the bound while it is read is not analysed.
    TRunInput large;
    large.MemoryBudget = std::size_t{2} << 20;
    for (int i = 0; i < 50'000; ++i)
        large.Lines.push_back("x" + std::to_string(i) + " y" + std::to_string(i));
    TRunSummary unread = SummaryOf(large);
    EXPECT_EQ(unread.Text,
              "Nothing was analysed; #; stopped at the memory bound while reading the theory");
    EXPECT_TRUE(unread.Warning);
}

TEST(RunSummary, ShortensAnOverlongName) {
    TRunOutcome outcome;
    outcome.Depth = 5;
    outcome.Note({TLimit::Depth, 1, std::string(58, 'n') + "\xC3\xA9\xC3\xA9 "});
    outcome.ExtensionsListed = true;
    TRunSummary summary = Summarize(outcome);
    // 58 letters and one whole "é" are 60 bytes; the next "é" would pass them.
    EXPECT_EQ(summary.Text, "Extensions: 0 preferred, 0 semi-stable, 0 stable; 0 ms; Depth 5 was "
                            "not sufficient for a search of " +
                                std::string(58, 'n') + "\xC3\xA9...: raise Depth");
}

TEST(RunSummary, GivesLongRunsInSeconds) {
    TRunOutcome outcome;
    outcome.ExtensionsListed = true;
    outcome.Milliseconds = 34'650;
    EXPECT_EQ(Summarize(outcome).Text, "Extensions: 0 preferred, 0 semi-stable, 0 stable; 34.6 s");
}

} // namespace
} // namespace velmora

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/Report.h"
#include "support/HostileTheories.h"
#include "support/PeakMemory.h"
#include "support/Reinstatement.h"
#include "support/RunText.h"

namespace velmora {
namespace {

using test::PaneLines;
using test::RunReport;

// Four extension groups, each a heading, its lines, an empty line and a
// timing line, the groups separated by empty lines.
PaneLines Extensions(const PaneLines& grounded, const PaneLines& preferred,
                     const PaneLines& semiStable, const PaneLines& stable) {
    PaneLines lines{"Grounded extension"};
    lines.insert(lines.end(), grounded.begin(), grounded.end());
    lines.insert(lines.end(), {"", "# ms elapsed", "", "Preferred extensions"});
    lines.insert(lines.end(), preferred.begin(), preferred.end());
    lines.insert(lines.end(), {"", "# ms elapsed", "", "Semi-stable extensions"});
    lines.insert(lines.end(), semiStable.begin(), semiStable.end());
    lines.insert(lines.end(), {"", "# ms elapsed", "", "Stable extensions"});
    lines.insert(lines.end(), stable.begin(), stable.end());
    lines.insert(lines.end(), {"", "# ms elapsed"});
    return lines;
}

TEST(AnalysisRun, EmptyInput) {
    TTheory theory("C");
    auto run = RunReport(theory, "");
    EXPECT_EQ(run.Options, (PaneLines{"", "# ms elapsed"}));
    EXPECT_EQ(run.Extensions,
              Extensions({"  <Empty>"}, {"  <Empty>"}, {"  <Empty>"}, {"  <Empty>"}));
    EXPECT_TRUE(run.Trace.empty());
    EXPECT_EQ(run.Rephrased.size(), 6u);
    EXPECT_FALSE(run.Outcome.Stopped());
}

TEST(AnalysisRun, ReinstatementFillsEveryPane) {
    TTheory theory("C");
    auto run = RunReport(theory, "a b, b c");
    EXPECT_EQ(run.Rephrased, (PaneLines{"STANDARD STYLE", "a b", "b c", "", "COMMA STYLE",
                                        "a b, b c", "", "YET ANOTHER STYLE", "a ", "  x-- b ", "",
                                        "b ", "  x-- c ", "  --x a ", "", "c ", "  --x b ", ""}));
    EXPECT_EQ(run.Trace, test::kReinstatementTrace);
    EXPECT_EQ(run.Options,
              (PaneLines{"a :", "  a c (b)", "b :", "  c (b)", "c :", "  c", "", "# ms elapsed"}));
    EXPECT_EQ(run.Extensions,
              Extensions({"  a c (b)"}, {"  a c (b)"}, {"  a c (b)"}, {"  a c (b)"}));
    // The theory keeps its arguments and options after the run.
    ASSERT_EQ(theory.Args.Count(), 3u);
    EXPECT_EQ(theory.Args[0]->Options.size(), 1u);
}

TEST(AnalysisRun, TraceOffKeepsOnlyStopLines) {
    TTheory theory("C");
    auto run = RunReport(theory, "a b, b c", 100, false);
    EXPECT_EQ(run.Trace, test::kReinstatementStopLines);
    EXPECT_EQ(run.Options,
              (PaneLines{"a :", "  a c (b)", "b :", "  c (b)", "c :", "  c", "", "# ms elapsed"}));
}

TEST(AnalysisRun, TooManyAmbiguousArgumentsAreDecidedDirectlyFromTheAttacks) {
    // An even cycle of 34 (c1 attacked by c0, ..., c0 by c33): every argument
    // ambiguous, and two extensions, the even and the odd arguments.
    std::string text;
    for (int i = 0; i < 34; ++i)
        text += "c" + std::to_string(i) + " c" + std::to_string((i + 33) % 34) + ", ";
    TTheory theory("C");
    auto run = RunReport(theory, text);
    ASSERT_GE(run.Extensions.size(), 5u);
    EXPECT_EQ(run.Extensions[0], "Grounded extension");
    EXPECT_EQ(run.Extensions[1], "  <Empty>");
    const std::string even = "  c0 c10 c12 c14 c16 c18 c2 c20 c22 c24 c26 c28 c30 c32 c4 c6 c8 "
                             "(c1 c11 c13 c15 c17 c19 c21 c23 c25 c27 c29 c3 c31 c33 c5 c7 c9)";
    const std::string odd = "  c1 c11 c13 c15 c17 c19 c21 c23 c25 c27 c29 c3 c31 c33 c5 c7 c9 "
                            "(c0 c10 c12 c14 c16 c18 c2 c20 c22 c24 c26 c28 c30 c32 c4 c6 c8)";
    PaneLines rest(run.Extensions.begin() + 2, run.Extensions.end());
    EXPECT_EQ(rest, (PaneLines{"",
                               "# ms elapsed",
                               "There are too many dialectically ambiguous arguments for this "
                               "version of the algorithm",
                               "",
                               "The extensions below were computed directly from the attacks, "
                               "because the dialectical search could not decide 34 arguments.",
                               "",
                               "Preferred extensions",
                               even,
                               odd,
                               "",
                               "# ms elapsed",
                               "",
                               "Semi-stable extensions",
                               even,
                               odd,
                               "",
                               "# ms elapsed",
                               "",
                               "Stable extensions",
                               even,
                               odd,
                               "",
                               "# ms elapsed"}));
}

TEST(AnalysisRun, PreferredWithoutStable) {
    TTheory theory("C");
    auto run = RunReport(theory, "a b, b c, c a");
    EXPECT_EQ(run.Extensions,
              Extensions({"  <Empty>"}, {"  <Empty>"}, {"  <Empty>"}, {"  <None>"}));
}

TEST(AnalysisRun, EvenCycleHasTwoPreferredAndStableExtensions) {
    TTheory theory("C");
    auto run = RunReport(theory, "a b, b a");
    EXPECT_EQ(run.Extensions, Extensions({"  <Empty>"}, {"  b (a)", "  a (b)"},
                                         {"  b (a)", "  a (b)"}, {"  b (a)", "  a (b)"}));
    EXPECT_EQ(run.Options, (PaneLines{"a :", "  a (b)", "  b (a)", "b :", "  b (a)", "  a (b)", "",
                                      "# ms elapsed"}));
}

TEST(AnalysisRun, TheDepthGivenBoundsEverySearch) {
    TTheory theory("C");
    auto refused = RunReport(theory, "a b, b c", 2);
    EXPECT_EQ(refused.Outcome.Depth, 2);
    // Depth 2 cuts both searches of a short: two warnings.
    PaneLines warnings(refused.Rephrased.begin() + 18, refused.Rephrased.end());
    EXPECT_EQ(warnings,
              (PaneLines{"***", "Check whether computation depth was sufficient", "***", "***",
                         "Check whether computation depth was sufficient", "***"}));

    auto accepted = RunReport(theory, "a b, b c", 100);
    EXPECT_EQ(accepted.Outcome.Depth, 100);
    EXPECT_EQ(accepted.Rephrased.size(), 18u);
}

TEST(AnalysisRun, DepthZeroWarnsForEverySearch) {
    TTheory theory("C");
    auto run = RunReport(theory, "a b, b c", 0);
    EXPECT_EQ(run.Outcome.Depth, 0);
    EXPECT_EQ(run.Rephrased.size(), 18u + 6 * 3);
    EXPECT_EQ(run.Options, (PaneLines{"a :", "  a", "  (a)", "b :", "  b", "  (b)", "c :", "  c",
                                      "  (c)", "", "# ms elapsed"}));
}

TEST(AnalysisRun, RerunGivesTheSamePanes) {
    TTheory theory("C");
    const std::string text = "a b d, b c f, c a, d e, e d, f g, g f";
    auto first = RunReport(theory, text);
    auto second = RunReport(theory, text);
    EXPECT_EQ(first.Rephrased, second.Rephrased);
    EXPECT_EQ(first.Trace, second.Trace);
    EXPECT_EQ(first.Options, second.Options);
    EXPECT_EQ(first.Extensions, second.Extensions);
    PaneLines preferred(first.Extensions.begin() + 6, first.Extensions.begin() + 10);
    EXPECT_EQ(preferred, (PaneLines{"  e g (d f)", "  c d g (a b e f)", "  a e f (b c d g)",
                                    "  c d f (a b e g)"}));
}

TEST(AnalysisRun, StopRequestGivesPartialResultsSaidSo) {
    TTheory theory("C");
    std::atomic<bool> stop{true};
    TRunControl control(&stop, nullptr);
    TRunInput input;
    input.Lines = {"a b, b a"};
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes, control);
    EXPECT_TRUE(outcome.Stopped());
    ASSERT_GE(rephrased.Lines.size(), 3u);
    EXPECT_EQ(PaneLines(rephrased.Lines.end() - 3, rephrased.Lines.end()),
              (PaneLines{"***", std::string(kRunStoppedLine), "***"}));
    EXPECT_EQ(extensions.Lines.back(), kRunStoppedLine);
    EXPECT_EQ(extensions.Lines[0], "Grounded extension");
    // The grounded extension does not depend on the search and is complete.
    EXPECT_EQ(extensions.Lines[1], "  <Empty>");
}

// A stop during the option search lists the options of the arguments
// searched so far, the one it cut included, and no argument it never reached.
TEST(AnalysisRun, StoppedSearchListsOnlyTheArgumentsItReached) {
    TTheory theory("C");
    std::atomic<bool> stop{false};
    // The stop comes as the search of the second argument, b, begins.
    TRunControl control(&stop, [&stop](const TProgress& progress) {
        if (progress.Stage == TStage::Options && progress.Step == 2)
            stop = true;
    });
    TRunInput input;
    input.Lines = {"a b, b c, c d, d e"};
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes, control);
    EXPECT_TRUE(outcome.Stopped());
    ASSERT_GE(options.Lines.size(), 4u);
    EXPECT_EQ(options.Lines.front(), "a :");
    EXPECT_NE(std::find(options.Lines.begin(), options.Lines.end(), "b :"), options.Lines.end());
    for (const char* unreached : {"c :", "d :", "e :"})
        EXPECT_EQ(std::find(options.Lines.begin(), options.Lines.end(), unreached),
                  options.Lines.end())
            << unreached;
    EXPECT_EQ(options.Lines[options.Lines.size() - 2], "");
    EXPECT_EQ(extensions.Lines.back(), kRunStoppedLine);
}

// A stop that comes once every search is done, as the options are listed:
// the options found are listed whole, and the run ends before the preferred
// walk.
TEST(AnalysisRun, AStopAfterTheSearchesEndsTheRunBeforeTheWalk) {
    // The Options pane is first written once every search is done.
    class StopAtFirstLine final : public Pane {
    public:
        explicit StopAtFirstLine(std::atomic<bool>& stop) : Stop(stop) {}
        void Clear() override { Lines.Clear(); }
        void Append(std::string_view line) override {
            Stop = true;
            Lines.Append(line);
        }
        std::size_t Count() const override { return Lines.Count(); }
        const std::string& Line(std::size_t index) const override { return Lines.Line(index); }
        MemoryPane Lines;

    private:
        std::atomic<bool>& Stop;
    };
    TTheory theory("C");
    std::atomic<bool> stop{false};
    TRunControl control(&stop, nullptr);
    TRunInput input;
    input.Lines = {"a b, b a, c d"};
    MemoryPane rephrased, trace, extensions;
    StopAtFirstLine options(stop);
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes, control);
    EXPECT_TRUE(outcome.Stopped());
    EXPECT_FALSE(outcome.Walked);
    const std::vector<std::string>& lines = options.Lines.Lines;
    for (const char* listed : {"a :", "b :", "c :", "d :"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), listed), lines.end()) << listed;
    EXPECT_EQ(extensions.Lines.back(), kRunStoppedLine);
}

TEST(AnalysisRun, TraceStopsAtItsBudgetWhileResultsStayComplete) {
    TTheory theory("C");
    TRunInput input;
    input.Lines = {"a b, b c"};
    input.TraceByteBudget = 60;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    RunAnalysis(theory, input, panes);
    // "Partial proof options of a " (28) + "0:" (3) + "  a" (4) + "1:" (3) + "  a (b)" (8)
    // + "2:" (3) + "  a c (b)" (10) = 59 bytes with their line breaks.
    EXPECT_EQ(trace.Lines,
              (PaneLines{"Partial proof options of a ", "0:", "  a", "1:", "  a (b)",
                         "2:", "  a c (b)", "*** The trace stops here: it passed 60 bytes."}));
    EXPECT_EQ(
        PaneLines(rephrased.Lines.begin() + 18, rephrased.Lines.end()),
        (PaneLines{"***", "The trace was cut at 60 bytes; the options and extensions are complete",
                   "***"}));
    EXPECT_EQ(test::WithoutTimings(options.Lines),
              (PaneLines{"a :", "  a c (b)", "b :", "  c (b)", "c :", "  c", "", "# ms elapsed"}));

    // The next run starts with a whole budget again.
    input.TraceByteBudget = kTraceByteBudget;
    RunAnalysis(theory, input, panes);
    EXPECT_EQ(trace.Lines.size(), 48u);
    EXPECT_EQ(rephrased.Lines.size(), 18u);
}

TEST(AnalysisRun, AStoppedRunNeverCallsItsResultsComplete) {
    // The trace is cut during the first argument's searches, then the run
    // is stopped before the second argument.
    std::atomic<bool> stop{false};
    TRunControl control(&stop, [&stop](const TProgress& progress) {
        if (progress.Stage == TStage::Options && progress.Step == 2)
            stop = true; // the run sees it at its next poll
    });
    TTheory theory("C");
    TRunInput input;
    input.Lines = {"a b, b c"};
    input.TraceByteBudget = 20;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes, control);
    EXPECT_TRUE(outcome.Stopped());
    EXPECT_TRUE(outcome.Limit(TLimit::TraceCut) != nullptr);
    EXPECT_EQ(PaneLines(rephrased.Lines.begin() + 18, rephrased.Lines.end()),
              (PaneLines{"***", "The trace was cut at 20 bytes.", "***", "***",
                         std::string(kRunStoppedLine), "***"}));
    for (const auto& line : rephrased.Lines)
        EXPECT_EQ(line.find("complete"), std::string::npos) << line;
}

TEST(AnalysisRun, ACutTraceBesideAnotherLimitNeverCallsTheResultsComplete) {
    // The depth cuts the search of a, and the trace is cut too: the trace's
    // line does not say the options are complete.
    TTheory theory("C");
    TRunInput input;
    input.Lines = {"a b c, b d"};
    input.Depth = 2;
    input.TraceByteBudget = 20;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes);
    EXPECT_FALSE(outcome.Stopped());
    EXPECT_TRUE(outcome.Limit(TLimit::TraceCut) != nullptr);
    EXPECT_GE(outcome.Cuts(TLimit::Depth), 1u);
    EXPECT_NE(
        std::find(rephrased.Lines.begin(), rephrased.Lines.end(), "The trace was cut at 20 bytes."),
        rephrased.Lines.end());
    for (const auto& line : rephrased.Lines)
        EXPECT_EQ(line.find("complete"), std::string::npos) << line;
}

TEST(AnalysisRun, MemoryBoundStopsTheRun) {
    TTheory theory("C");
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunInput input;
    input.MemoryBudget = std::size_t{32} << 20; // its options alone need hundreds of MB
    input.ShowTrace = false;
    const std::string bound = std::string(kMemoryStoppedPrefix) + "32 MB";

    input.Lines = test::WideDefenceTheory(20);
    TRunOutcome wide = RunAnalysis(theory, input, panes);
    EXPECT_TRUE(wide.Stopped());
    EXPECT_TRUE(wide.MemoryExceeded());
    EXPECT_EQ(extensions.Lines.back(), bound + ": its results are partial.");
    EXPECT_EQ(PaneLines(rephrased.Lines.end() - 3, rephrased.Lines.end()),
              (PaneLines{"***", bound + ": its results are partial.", "***"}));
    // The grounded extension does not depend on the search and is complete.
    EXPECT_EQ(extensions.Lines[0], "Grounded extension");
    EXPECT_TRUE(extensions.Lines[1].starts_with("  A0 A1 A10 ")) << extensions.Lines[1];

    // A theory that passes the bound while it is read is not analysed.
    input.MemoryBudget = std::size_t{2} << 20;
    const std::string small = std::string(kMemoryStoppedPrefix) + "2 MB";
    input.Lines.assign(50'000, "");
    for (std::size_t i = 0; i < input.Lines.size(); ++i)
        input.Lines[i] = "x" + std::to_string(i) + " y" + std::to_string(i);
    TRunOutcome large = RunAnalysis(theory, input, panes);
    EXPECT_TRUE(large.MemoryExceeded());
    EXPECT_TRUE(large.NothingAnalysed);
    EXPECT_EQ(theory.Args.Count(), 0u);
    EXPECT_EQ(theory.NameClassCount(), 0u);
    EXPECT_EQ(theory.ArgOfName("x1 "), nullptr);
    const std::string reading = small + " while reading the theory; nothing was analysed.";
    EXPECT_EQ(rephrased.Lines, (PaneLines{"***", reading, "***"}));
    EXPECT_EQ(extensions.Lines, PaneLines{reading});
    EXPECT_TRUE(options.Lines.empty());

    // With the bound back, the same theory runs to its end.
    input.MemoryBudget = kMemoryBudget;
    TRunOutcome normal = RunAnalysis(theory, input, panes);
    EXPECT_FALSE(normal.Stopped());
    EXPECT_FALSE(normal.MemoryExceeded());
    EXPECT_EQ(theory.Args.Count(), 100'000u);
}

TEST(AnalysisRun, MemoryBoundHoldsInsideOneStep) {
    // 2^13 options after the first defence step, to each of which the next
    // attack step would add 5,000 names OUT: over a GB in one step. The
    // step polls the stop request, so the bound holds, and it gives back
    // what it added, so the options listed are those of the last whole level.
    if (!test::ResetPeakResident() || !test::PeakResidentBytes())
        GTEST_SKIP() << "the peak resident memory cannot be read here";
    // The bound counts resident memory: with what the step gave back still
    // resident, the run would stop before its first whole level.
    if (!test::ResidentIsHeldMemory())
        GTEST_SKIP() << "freed memory stays resident here; the test runs once more without that";
    const std::size_t before = *test::PeakResidentBytes();
    TTheory theory("C");
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunInput input;
    input.Lines = test::WideDefenceTheory(5000, 13);
    input.MemoryBudget = std::size_t{64} << 20;
    TRunOutcome outcome = RunAnalysis(theory, input, panes);
    const std::size_t peak = *test::PeakResidentBytes();

    EXPECT_TRUE(outcome.MemoryExceeded());
    EXPECT_EQ(extensions.Lines.back(),
              std::string(kMemoryStoppedPrefix) + "64 MB: its results are partial.");
    EXPECT_LE(peak - before, input.MemoryBudget / 10 * 11) << "peak " << (peak >> 20) << " MB";
    ASSERT_GE(options.Lines.size(), 2u);
    EXPECT_EQ(options.Lines[0], "t :");
    std::size_t listed = 0;
    for (std::size_t i = 1; i < options.Lines.size() && options.Lines[i].starts_with("  "); ++i) {
        ++listed;
        EXPECT_EQ(options.Lines[i].find("A0"), std::string::npos) << options.Lines[i];
        EXPECT_TRUE(options.Lines[i].ends_with(" t (u0 u1 u10 u11 u12 u2 u3 u4 u5 u6 u7 u8 u9)"))
            << options.Lines[i];
    }
    EXPECT_EQ(listed, std::size_t{1} << 13);
}

TEST(AnalysisRun, SolversStartOnlyWhenTheirMemoryFitsTheBound) {
    // 33 dialectically ambiguous arguments, whose extensions only the
    // solvers give, and 12,000 arguments that nothing attacks: the solvers
    // would take some 36 MB at once, more than half of a 64 MB bound.
    // The bound counts resident memory, which freed memory must leave.
    if (!test::ResidentIsHeldMemory())
        GTEST_SKIP() << "freed memory stays resident here; the test runs once more without that";
    std::vector<std::string> lines = {
        "a b1 b2 b3 b4 b5 b6 b7 b8 b9 b10 b11 b12 b13 b14 b15 b16 b17 b18, "
        "b1 a, b2 a, b3 a, b4 a, b5 a, b6 a, b7 a, b8 a, b9 a, b10 a, b11 a, b12 a, b13 a, "
        "b14 a, b15 a, b16 a, b17 a, b18 a, c d, d c, e f, f e, g h, h g, i j, j i, k l, l k, "
        "m n, n m, o p, p o"};
    for (int i = 0; i < 12'000; ++i)
        lines.push_back("z" + std::to_string(i));
    for (std::size_t megabytes : {2048, 64}) {
        TTheory theory("C");
        MemoryPane rephrased, trace, options, extensions;
        TRunPanes panes{rephrased, trace, options, extensions};
        TRunInput input;
        input.Lines = lines;
        input.ShowTrace = false;
        input.MemoryBudget = megabytes << 20;
        TRunOutcome outcome = RunAnalysis(theory, input, panes);
        EXPECT_FALSE(outcome.Stopped()) << megabytes;
        EXPECT_TRUE(outcome.Limit(TLimit::Ambiguous) != nullptr) << megabytes;
        EXPECT_EQ(outcome.ExactExtensions(), megabytes == 2048) << megabytes;
    }
}

TEST(AnalysisRun, MemoryBoundCountsOnlyWhatTheRunUses) {
    // What the process holds before the run, as a window holds the last
    // run's results, does not count against the bound.
    std::vector<char> held(std::size_t{64} << 20);
    for (std::size_t i = 0; i < held.size(); i += 4096)
        held[i] = 1; // resident, not only reserved
    TTheory theory("C");
    TRunInput input;
    input.Lines = {"a b, b c"};
    input.MemoryBudget = std::size_t{32} << 20;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes);
    EXPECT_FALSE(outcome.Stopped());
    EXPECT_FALSE(outcome.MemoryExceeded());
    EXPECT_EQ(test::WithoutTimings(options.Lines),
              (PaneLines{"a :", "  a c (b)", "b :", "  c (b)", "c :", "  c", "", "# ms elapsed"}));
    EXPECT_EQ(held[4096], 1);
}

TEST(AnalysisRun, OptionsPaneStopsAtItsBudgetWhileExtensionsStayComplete) {
    TTheory theory("C");
    TRunInput input;
    input.Lines = {"a b, b c"};
    // "a :" (4) + "  a c (b)" (10) + "b :" (4) + "  c (b)" (8) + "c :" (4) = 30 bytes
    // with their line breaks.
    input.OptionsByteBudget = 30;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    TRunOutcome outcome = RunAnalysis(theory, input, panes);
    EXPECT_EQ(test::WithoutTimings(options.Lines),
              (PaneLines{"a :", "  a c (b)", "b :", "  c (b)",
                         "c :", "*** The Options pane stops here: it passed 30 bytes.", "",
                         "# ms elapsed"}));
    EXPECT_TRUE(outcome.Limit(TLimit::OptionsCut) != nullptr);
    EXPECT_FALSE(outcome.Stopped());
    EXPECT_EQ(test::WithoutTimings(extensions.Lines),
              Extensions({"  a c (b)"}, {"  a c (b)"}, {"  a c (b)"}, {"  a c (b)"}));
}

TEST(ListAllOptions, StopsMakingLinesOnceThePaneIsFull) {
    // 500 arguments attacked by one of 4,000-letter name each: some 12 KB
    // of option lines apiece. The listing asks whether to go on after every
    // slice of about 1 MB.
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "x" + std::to_string(i) + " " + std::string(4000, 'y') + std::to_string(i) + ", ";
    TTheory theory("C");
    RunReport(theory, text, 100, false);
    MemoryPane whole;
    EXPECT_TRUE(ListAllOptions(theory, whole));
    std::size_t asked = 0;
    MemoryPane cut;
    EXPECT_FALSE(ListAllOptions(theory, cut, [&asked] { return ++asked < 1; }));
    EXPECT_EQ(asked, 1u);
    EXPECT_LT(cut.Lines.size(), whole.Lines.size());
    EXPECT_EQ(cut.Lines, PaneLines(whole.Lines.begin(), whole.Lines.begin() + cut.Lines.size()));
}

TEST(ListAllOptions, ArgumentsWithoutOptionsGetTheirNameLine) {
    TTheory theory("C");
    RunReport(theory, "a a, b");
    MemoryPane pane;
    ListAllOptions(theory, pane);
    EXPECT_EQ(pane.Lines, (PaneLines{"a :", "b :", "  b"}));
}

} // namespace
} // namespace velmora

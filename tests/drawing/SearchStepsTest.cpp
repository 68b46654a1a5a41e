#include "drawing/SearchSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingTheories.h"
#include "base/Pane.h"
#include "run/AnalysisRun.h"

namespace velmora {
namespace {

// The trace of a run, as the Trace pane holds it.
std::vector<std::string> TraceOf(std::vector<std::string> lines, std::int32_t depth = 100) {
    TTheory theory("en_US");
    TRunInput input;
    input.Lines = std::move(lines);
    input.Depth = depth;
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    RunAnalysis(theory, input, panes);
    return trace.Lines;
}

// Each level of the search as "number: option | option", "=" marking a
// level the trace says is as the one before.
std::vector<std::string> Levels(const std::vector<std::string>& trace, TSearchKind kind,
                                const std::string& name) {
    const std::string heading = SearchHeading(kind, name);
    auto at = std::find(trace.begin(), trace.end(), heading);
    EXPECT_NE(at, trace.end()) << heading;
    std::vector<std::string> shown;
    for (const TSearchLevel& level :
         ReadSearchLevels(trace, static_cast<std::size_t>(at - trace.begin()) + 1)) {
        std::string line = std::to_string(level.Number) + (level.Unchanged ? "=" : "") + ":";
        for (std::size_t i = 0; i < level.Options.size(); ++i)
            line += (i == 0 ? " " : " | ") + level.Options[i];
        shown.push_back(line);
    }
    return shown;
}

TEST(SearchSteps, reads_every_level_of_both_searches_as_the_trace_lists_them) {
    const auto trace = TraceOf({"a b, b c"});
    using V = std::vector<std::string>;
    EXPECT_EQ(Levels(trace, TSearchKind::Proof, "a "),
              (V{"0: a", "1: a (b)", "2: a c (b)", "3=: a c (b)"}));
    EXPECT_EQ(Levels(trace, TSearchKind::Refutation, "a "),
              (V{"0: (a)", "1: b (a)", "2: b (a c)", "3:"}));
    EXPECT_EQ(Levels(trace, TSearchKind::Proof, "b "), (V{"0: b", "1: b (c)", "2:"}));
    EXPECT_EQ(Levels(trace, TSearchKind::Proof, "c "), (V{"0: c", "1=: c"}));
    // The last search of the trace ends with it.
    EXPECT_EQ(Levels(trace, TSearchKind::Refutation, "c "), (V{"0: (c)", "1:"}));
}

TEST(SearchSteps, several_options_a_level_and_a_search_cut_by_the_depth) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Levels(TraceOf({"a b1 b2, b1 c1 c2, b2 c3 c4"}), TSearchKind::Refutation, "a "),
              (V{"0: (a)", "1: b1 (a) | b2 (a)", "2: b1 (a c1 c2) | b2 (a c3 c4)", "3:"}));
    // With depth 2 the search ends after level 2, at the separator.
    EXPECT_EQ(Levels(TraceOf({"a b, b c"}, 2), TSearchKind::Proof, "a "),
              (V{"0: a", "1: a (b)", "2: a c (b)"}));
}

TEST(SearchSteps, headings_name_the_kind_and_the_argument_and_nothing_else_is_one) {
    auto proof = ReadSearchHeading("Partial proof options of x y ");
    ASSERT_TRUE(proof.has_value());
    EXPECT_EQ(proof->Kind, TSearchKind::Proof);
    EXPECT_EQ(proof->Name, "x y ");
    auto refutation = ReadSearchHeading(SearchHeading(TSearchKind::Refutation, "\xc3\xa9 "));
    ASSERT_TRUE(refutation.has_value());
    EXPECT_EQ(refutation->Kind, TSearchKind::Refutation);
    EXPECT_EQ(refutation->Name, "\xc3\xa9 ");
    for (const char* line : {"Partial proof options of ", "0:", "  a (b)", "", "a :"})
        EXPECT_FALSE(ReadSearchHeading(line).has_value()) << line;
    // Without a level line after the heading there is no search to read.
    EXPECT_TRUE(ReadSearchLevels({"Partial proof options of a ", "  a"}, 1).empty());
}

// The run's outcome says where each search stands in the trace, so the
// levels are found without looking for headings: for every search of a
// theory they are those under its heading, and with the trace off, or past
// the trace's cut, there are none.
TEST(SearchSteps, the_outcome_leads_to_every_search_of_the_trace) {
    TTheory theory("en_US");
    TRunInput input;
    input.Lines = {"a b1 b2, b1 c1 c2, b2 c3 c4", "d d"};
    MemoryPane rephrased, trace, options, extensions;
    TRunPanes panes{rephrased, trace, options, extensions};
    const TRunOutcome outcome = RunAnalysis(theory, input, panes);
    for (const TArg* arg : theory.Args)
        for (TSearchKind kind : {TSearchKind::Proof, TSearchKind::Refutation}) {
            const std::optional<std::size_t> line = SearchTraceLine(outcome, arg->Id, kind);
            ASSERT_TRUE(line.has_value()) << arg->Name;
            EXPECT_EQ(trace.Lines[*line], SearchHeading(kind, arg->Name));
            const std::vector<TSearchLevel> levels =
                SearchLevels(outcome, trace.Lines, arg->Id, kind);
            ASSERT_FALSE(levels.empty()) << arg->Name;
            EXPECT_EQ(levels.size(), ReadSearchLevels(trace.Lines, *line + 1).size());
        }
    EXPECT_FALSE(SearchTraceLine(outcome, static_cast<std::uint32_t>(theory.Args.Count()),
                                 TSearchKind::Proof));

    input.ShowTrace = false;
    const TRunOutcome untraced = RunAnalysis(theory, input, panes);
    EXPECT_FALSE(SearchTraceLine(untraced, 0, TSearchKind::Proof));
    EXPECT_TRUE(SearchLevels(untraced, trace.Lines, 0, TSearchKind::Proof).empty());

    // A trace cut after a few lines holds the first search only.
    input.ShowTrace = true;
    input.TraceByteBudget = 40;
    const TRunOutcome cut = RunAnalysis(theory, input, panes);
    EXPECT_TRUE(SearchTraceLine(cut, 0, TSearchKind::Proof));
    EXPECT_FALSE(SearchTraceLine(cut, 3, TSearchKind::Refutation));
}

} // namespace
} // namespace velmora

/*
 * Runs small theories through the whole analysis and checks the ways to pick a colouring from the
 * outcome: the list of choices, a written request, and a line of a result pane. FinishedRun
 * performs the run in its constructor and keeps theory, panes and outcome together, as the checked
 * functions need them side by side. Labelings are written as the IN arguments followed by the OUT
 * ones in brackets, so "b (a c)" has b IN, a and c OUT, and an argument left out is undecided.
 */
#include "drawing/ColourChoices.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "DrawingTheories.h"
#include "base/Pane.h"
#include "model/Labeling.h"
#include "run/AnalysisRun.h"

namespace velmora {
namespace {

using enum TNodeLabel;

// A finished run of a theory, as the window and the command line have it.
struct FinishedRun {
    // The analysis is complete when the constructor returns, so a test can read Outcome and the
    // panes at once. Each input line names an argument and then its attackers.
    explicit FinishedRun(std::vector<std::string> lines)
        : Theory(std::make_unique<TTheory>("en_US")) {
        TRunInput input;
        input.Lines = std::move(lines);
        input.ShowTrace = false;
        TRunPanes panes{Rephrased, Trace, Options, Extensions};
        Outcome = RunAnalysis(*Theory, input, panes);
    }
    std::unique_ptr<TTheory> Theory;
    MemoryPane Rephrased, Trace, Options, Extensions;
    TRunOutcome Outcome;
};

TEST(ColourChoices, lists_the_extensions_in_pane_order_then_every_option) {
    // Two preferred extensions, both stable; a and b each have a proof and a
    // refutation option; c has two refutation options.
    FinishedRun run({"a b", "b a", "c a b"});
    std::vector<std::string> listed;
    for (const TColourChoice& choice : ColourChoices(*run.Theory, run.Outcome))
        listed.push_back(choice.Title + ": " + choice.Text);
    // The whole list is compared, so order, numbering and wording are all fixed here. The grounded
    // extension is empty because a and b attack each other and nothing is unattacked. c gets no
    // proof option: it would need both a and b OUT, yet each of them is OUT only if the other is
    // IN.
    EXPECT_EQ(listed, (std::vector<std::string>{
                          "Grounded extension: <Empty>",
                          "Preferred extension 1: b (a c)",
                          "Preferred extension 2: a (b c)",
                          "Semi-stable extension 1: b (a c)",
                          "Semi-stable extension 2: a (b c)",
                          "Stable extension 1: b (a c)",
                          "Stable extension 2: a (b c)",
                          "Proof option 1 of a: a (b)",
                          "Refutation option 1 of a: b (a)",
                          "Proof option 1 of b: b (a)",
                          "Refutation option 1 of b: a (b)",
                          "Refutation option 1 of c: a (b c)",
                          "Refutation option 2 of c: b (a c)",
                      }));
}

TEST(ColourChoices, a_theory_without_stable_extensions_lists_none) {
    // An argument that attacks itself cannot be IN, and nothing else here could put it OUT, so no
    // stable extension exists.
    FinishedRun run({"a a"});
    for (const TColourChoice& choice : ColourChoices(*run.Theory, run.Outcome))
        EXPECT_NE(choice.Kind, TChoiceKind::Stable) << choice.Text;
}

TEST(ColouringOfRequest, picks_by_kind_and_number_or_by_display_text) {
    FinishedRun run({"a b", "b a", "c a b"});
    struct Case {
        const char* Request;
        TColouring Expected;
    };
    // Expected labels stand in the order a, b, c. The numbers are those of the list above:
    // "preferred:2" is a (b c), hence In, Out, Out. "b (c)" does not mention a, which stays
    // Undecided.
    for (const Case& c :
         {Case{"grounded", {Undecided, Undecided, Undecided}}, Case{"preferred:1", {Out, In, Out}},
          Case{"preferred:2", {In, Out, Out}}, Case{"semi-stable:2", {In, Out, Out}},
          Case{"stable:1", {Out, In, Out}}, Case{"b (c)", {Undecided, In, Out}},
          Case{"<Empty>", {Undecided, Undecided, Undecided}}}) {
        std::string error;
        // Reading the request looks at its text alone; the theory comes in with the next call,
        // which resolves numbers and names.
        auto request = ReadColourRequest(c.Request, error);
        ASSERT_TRUE(request.has_value()) << c.Request << ": " << error;
        const TColourAnswer answer = ColouringOfRequest(*run.Theory, run.Outcome, *request);
        ASSERT_TRUE(answer.End.Complete()) << c.Request << ": " << answer.End.Reason;
        EXPECT_EQ(answer.Colouring, c.Expected) << c.Request;
        EXPECT_EQ(answer.Note, "") << c.Request;
    }
}

TEST(ColouringOfRequest, says_what_is_wrong_with_a_request) {
    FinishedRun run({"a b", "b a"});
    struct Case {
        const char* Request;
        // False when ReadColourRequest already refuses the text, true when the refusal comes from
        // ColouringOfRequest.
        bool WellFormed; // only the theory refuses it
        const char* Said;
    };
    // A word without a usable number form is taken as a labeling instead of a kind, so "preferred"
    // and "grounded:1" are refused as unknown argument names. A bad number after a numbered kind,
    // such as 0, x or 1x, is refused while reading.
    for (const Case& c :
         {Case{"preferred:3", true, "has 2 preferred extensions"},
          Case{"grounded:1", true, "no argument named \"grounded:1\""},
          Case{"stable:0", false, "counts from 1"}, Case{"stable:x", false, "counts from 1"},
          Case{"preferred:1x", false, "counts from 1"},
          Case{"preferred", true, "no argument named \"preferred\""},
          Case{"a (q)", true, "no argument named \"q\""}}) {
        std::string error;
        auto request = ReadColourRequest(c.Request, error);
        ASSERT_EQ(request.has_value(), c.WellFormed) << c.Request;
        if (request) {
            const TColourAnswer answer = ColouringOfRequest(*run.Theory, run.Outcome, *request);
            EXPECT_EQ(answer.End.End, TEnd::Failed) << c.Request;
            // Puts the second stage's reason where the first stage's message would be, so the two
            // checks below serve both.
            error = answer.End.Reason;
        }
        EXPECT_NE(error.find(c.Said), std::string::npos) << c.Request << ": " << error;
        EXPECT_TRUE(error.starts_with("\"" + std::string(c.Request) + "\"")) << error;
    }
}

} // namespace
} // namespace velmora

namespace velmora {
namespace {

TEST(LinesOfThePanes, every_labeling_line_leads_to_the_choice_it_lists) {
    // The self-attacking d rules out stable extensions, which brings a "  <None>" line into the
    // test.
    FinishedRun run({"a b", "b a", "c a b", "d d"});
    const std::vector<TColourChoice> choices = ColourChoices(*run.Theory, run.Outcome);
    std::size_t extensionLines = 0;
    for (std::size_t i = 0; i < run.Extensions.Count(); ++i) {
        const std::string& line = run.Extensions.Line(i);
        auto found = ExtensionOfLine(run.Extensions, i);
        // Labelings are indented by two spaces. Headings are not, and "  <None>" is indented but
        // names no extension, so neither may lead to a choice.
        if (!line.starts_with("  ") || line == "  <None>") {
            EXPECT_FALSE(found.has_value()) << i << ": " << line;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << i << ": " << line;
        // Counted so that the loop cannot pass by finding no labeling lines at all.
        ++extensionLines;
        auto choice = std::find_if(choices.begin(), choices.end(), [&](const TColourChoice& c) {
            return c.Kind == found->Kind && c.Number == found->Number;
        });
        ASSERT_NE(choice, choices.end()) << line;
        EXPECT_EQ("  " + choice->Text, line);
    }
    // grounded, two preferred, two semi-stable; no stable one, as d attacks
    // only itself
    EXPECT_EQ(extensionLines, 5U);
    std::size_t optionLines = 0;
    for (std::size_t i = 0; i < run.Options.Count(); ++i) {
        const std::string& line = run.Options.Line(i);
        auto found = OptionOfLine(run.Options, i);
        if (!line.starts_with("  ")) {
            EXPECT_FALSE(found.has_value()) << i << ": " << line;
            continue;
        }
        ASSERT_TRUE(found.has_value()) << i << ": " << line;
        ++optionLines;
        const TArg* arg = run.Theory->ArgOfName(found->Name);
        ASSERT_NE(arg, nullptr) << found->Name;
        // Option is an index counting from 0, unlike the numbers in the displayed titles, and must
        // be within range before it is used below.
        ASSERT_LT(found->Option, arg->Options.size());
        EXPECT_EQ("  " + arg->Options[found->Option]->DisplayText(), line);
    }
    EXPECT_EQ(optionLines, 6U); // a and b two each, c two, d none
    // An index just past the last line must give no value.
    EXPECT_FALSE(ExtensionOfLine(run.Extensions, run.Extensions.Count()));
    EXPECT_FALSE(OptionOfLine(run.Options, run.Options.Count()));
}

} // namespace
} // namespace velmora

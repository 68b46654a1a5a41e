/*
 * Runs the option search on small theories and compares its trace, its warnings and the options it
 * leaves on the arguments with exact texts. In the notation "a b" means that b attacks a, and an
 * option's text gives its in set first and its out set in parentheses, as in "a c (b)". The
 * fixture's Run reads a text into the shared theory and searches it with the shared settings and
 * panes; Options and TraceOf then read the result back. A run starts the trace afresh, but one
 * without warnings leaves the rephrased pane as it was, so tests that run repeatedly clear that
 * pane themselves. The later tests drive the single steps by hand, in the order start option,
 * attack step, defence step.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "dialectic/OptionSearch.h"
#include "model/Labeling.h"
#include "model/Theory.h"
#include "support/Reinstatement.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using Lines = std::vector<std::string>;

// One such group of three lines is written for each search that the depth cuts off, so tests count
// the cut searches with Repeat.
const Lines kDepthWarning = {"***", "Check whether computation depth was sufficient", "***"};

class OptionSearchTest : public ::testing::Test {
protected:
    TTheory theory{"C"};
    MemoryPane trace;
    MemoryPane rephrased;
    TSearchSettings settings;

    // Returns true only when the run was ended by a stop request; a search cut by the depth or by
    // the combination bound still gives false. The text replaces the theory of an earlier call,
    // while `settings` keeps whatever the test has set.
    bool Run(const std::string& text, const TRunControl& control = {}) {
        test::Read(theory, text);
        return ComputeAllOptions(theory, settings, trace, rephrased, control);
    }

    // The display texts of the options of `word`'s argument, joined by '|'.
    std::string Options(const std::string& word) {
        // Argument names are stored with a trailing space, which callers of this helper leave out.
        // `word` must name an argument of the theory, since the loop below reads through `arg`.
        const TArg* arg = theory.ArgOfName(word + " ");
        EXPECT_NE(arg, nullptr) << word;
        std::string out;
        // Options stand in the order the searches left them, proof options before refutation
        // options. An empty result means that neither search left one.
        for (const auto& option : arg->Options) {
            if (!out.empty())
                out += '|';
            out += option->DisplayText();
        }
        return out;
    }

    // The trace lines from the heading of one search to its separator.
    Lines TraceOf(const std::string& heading) {
        // `in` stays true from the heading on, and the empty line that closes the search is copied
        // before the loop ends. Expected lists therefore end in "", and a heading that never
        // occurs gives an empty list.
        Lines lines;
        bool in = false;
        for (const std::string& line : trace.Lines) {
            in = in || line == heading;
            if (!in)
                continue;
            lines.push_back(line);
            if (line.empty())
                break;
        }
        return lines;
    }

    static Lines Repeat(const Lines& group, int times) {
        Lines lines;
        for (int i = 0; i < times; ++i)
            lines.insert(lines.end(), group.begin(), group.end());
        return lines;
    }
};

TEST_F(OptionSearchTest, ReinstatementTraceLineByLine) {
    rephrased.Append("a b");
    EXPECT_FALSE(Run("a b, b c"));
    EXPECT_EQ(trace.Lines, test::kReinstatementTrace);
    EXPECT_EQ(Options("a"), "a c (b)");
    EXPECT_EQ(Options("b"), "c (b)");
    EXPECT_EQ(Options("c"), "c");
    // No warning: the pane holds what it held before.
    EXPECT_EQ(rephrased.Lines, Lines{"a b"});
}

TEST_F(OptionSearchTest, TraceOffStillWritesStopLines) {
    settings.ShowTrace = false;
    // This line must be gone after the run, which shows that the trace is cleared even when the
    // levels are not traced.
    trace.Append("from an earlier run");
    Run("a b, b c");
    EXPECT_EQ(trace.Lines, test::kReinstatementStopLines);
    EXPECT_EQ(Options("a"), "a c (b)");
    EXPECT_EQ(Options("b"), "c (b)");
    EXPECT_EQ(Options("c"), "c");
    EXPECT_TRUE(rephrased.Lines.empty());
}

TEST_F(OptionSearchTest, DepthLimitWarnsAndKeepsLastLevel) {
    settings.Depth = 2;
    Run("a b, b c");
    EXPECT_EQ(TraceOf("Partial proof options of a "),
              (Lines{"Partial proof options of a ", "0:", "  a", "1:", "  a (b)", "2:", "  a c (b)",
                     ""}));
    EXPECT_EQ(TraceOf("Partial refutation options of a "),
              (Lines{"Partial refutation options of a ", "0:", "  (a)", "1:", "  b (a)",
                     "2:", "  b (a c)", ""}));
    EXPECT_EQ(TraceOf("Partial refutation options of b "),
              (Lines{"Partial refutation options of b ", "0:", "  (b)", "1:", "  c (b)",
                     "2:", "  <as previous level>", ""}));
    // Of the six searches only the proof and the refutation of a were still changing at step 2.
    // The refutation of b also reached step 2, but that step changed nothing, so it ended by
    // itself without a warning.
    EXPECT_EQ(rephrased.Lines, Repeat(kDepthWarning, 2));
    // "b (a c)" survives only because of the cut. One step more would need an attacker of c to put
    // c out, and c has none, which is why the full search leaves a with "a c (b)" alone.
    EXPECT_EQ(Options("a"), "a c (b)|b (a c)");
    EXPECT_EQ(Options("b"), "c (b)");
    EXPECT_EQ(Options("c"), "c");
}

TEST_F(OptionSearchTest, NoStepAtDepthZeroOrBelow) {
    // A negative depth behaves as zero: each search writes level 0, takes no step and keeps its
    // start option.
    for (int depth : {0, -5}) {
        settings.Depth = depth;
        trace.Clear();
        rephrased.Clear();
        Run("a b, b c");
        const Lines expected = {"Partial proof options of a ",      "0:", "  a",   "",
                                "Partial refutation options of a ", "0:", "  (a)", "",
                                "Partial proof options of b ",      "0:", "  b",   "",
                                "Partial refutation options of b ", "0:", "  (b)", "",
                                "Partial proof options of c ",      "0:", "  c",   "",
                                "Partial refutation options of c ", "0:", "  (c)", ""};
        EXPECT_EQ(trace.Lines, expected) << depth;
        // Three arguments with two searches each give six warnings.
        EXPECT_EQ(rephrased.Lines, Repeat(kDepthWarning, 6)) << depth;
        EXPECT_EQ(Options("a"), "a|(a)");
        EXPECT_EQ(Options("b"), "b|(b)");
        EXPECT_EQ(Options("c"), "c|(c)");
    }
}

TEST_F(OptionSearchTest, ListThatOnlyLostOptionsAtItsEndIsUnchanged) {
    Run("a b, b c1 c2, c2 d");
    // Step 4 has to defend against d, which nothing attacks, so "a c2 (b d)" is dropped. The
    // option that remains equals the first one of the level before, so the level counts as
    // unchanged although it is shorter.
    EXPECT_EQ(TraceOf("Partial proof options of a "),
              (Lines{"Partial proof options of a ", "0:", "  a", "1:", "  a (b)",
                     "2:", "  a c1 (b)", "  a c2 (b)", "3:", "  a c1 (b)", "  a c2 (b d)",
                     "4:", "  <as previous level>", ""}));
    // The dropped option is really gone from the result, whatever "<as previous level>" suggests
    // to a reader of the trace.
    EXPECT_EQ(Options("a"), "a c1 (b)");
}

TEST_F(OptionSearchTest, FurtherSearches) {
    struct Case {
        const char* text;
        const char* word;
        const char* options;
    };
    // The first row fixes the order of the combinations: the choice against the first attacker
    // changes fastest, so c1 and c2 alternate while c3 stays, then again with c4. For "a a" both
    // searches fail, because a would have to be in and out at once.
    const Case cases[] = {
        {"a b1 b2, b1 c1 c2, b2 c3 c4", "a",
         "a c1 c3 (b1 b2)|a c2 c3 (b1 b2)|a c1 c4 (b1 b2)|a c2 c4 (b1 b2)"},
        {"a b1 b2, b1 c1 c2, b2 c3 c4", "b1", "c1 (b1)|c2 (b1)"},
        {"a b, b a", "a", "a (b)|b (a)"},
        {"a b, b a", "b", "b (a)|a (b)"},
        {"a a", "a", ""},
        // The odd cycle: every defence ends in a conflict.
        {"a b, b c, c a", "a", ""},
        {"a b, b c, c a", "c", ""},
    };
    for (const Case& c : cases) {
        Run(c.text);
        EXPECT_EQ(Options(c.word), c.options) << c.text << " / " << c.word;
        EXPECT_TRUE(rephrased.Lines.empty()) << c.text;
    }
}

TEST_F(OptionSearchTest, FurtherTraces) {
    Run("a b1 b2, b1 c1 c2, b2 c3 c4");
    EXPECT_EQ(TraceOf("Partial proof options of a "),
              (Lines{"Partial proof options of a ", "0:", "  a", "1:", "  a (b1 b2)",
                     "2:", "  a c1 c3 (b1 b2)", "  a c2 c3 (b1 b2)", "  a c1 c4 (b1 b2)",
                     "  a c2 c4 (b1 b2)", "3:", "  <as previous level>", ""}));
    // To put a out, one attacker in is enough, so step 1 gives one option for each of b1 and b2.
    // Step 2 puts their attackers out, and step 3 finds nothing that attacks those, which ends
    // both.
    EXPECT_EQ(TraceOf("Partial refutation options of a "),
              (Lines{"Partial refutation options of a ", "0:", "  (a)", "1:", "  b1 (a)",
                     "  b2 (a)", "2:", "  b1 (a c1 c2)", "  b2 (a c3 c4)", "3:", "  <none>", ""}));

    Run("a b, b a");
    for (const char* heading :
         {"Partial proof options of a ", "Partial refutation options of a ",
          "Partial proof options of b ", "Partial refutation options of b "}) {
        Lines lines = TraceOf(heading);
        // Without this check size() - 3 would wrap around on a shorter list, as the sizes are
        // unsigned.
        ASSERT_GE(lines.size(), 3u) << heading;
        // Counted from the end, the last line is the empty separator, before it comes the note and
        // before that the level's number.
        EXPECT_EQ(lines[lines.size() - 3], "2:") << heading;
        EXPECT_EQ(lines[lines.size() - 2], "  <as previous level>") << heading;
    }

    Run("a a");
    EXPECT_EQ(trace.Lines,
              (Lines{"Partial proof options of a ", "0:", "  a", "1:", "  <none>", "",
                     "Partial refutation options of a ", "0:", "  (a)", "1:", "  <none>", ""}));
}

TEST_F(OptionSearchTest, SnapshotHoldsLastStepOfRefutationSearch) {
    Run("a b, b c");
    // The refutation search of c ended at step 1, which started from "(c)".
    const TArg* c = theory.ArgOfName("c ");
    // Each search overwrites the snapshot of its argument, and the refutation search runs second,
    // so that is the one still found here.
    ASSERT_EQ(c->PreviousOptions.size(), 1u);
    EXPECT_EQ(c->PreviousOptions[0]->DisplayText(), "(c)");
    EXPECT_EQ(c->PreviousOptions[0]->Owner, c);
    EXPECT_TRUE(c->PreviousOptions[0]->NewOutSet.Empty());
    for (const TArg* arg : theory.Args) {
        for (const auto& option : arg->Options)
            EXPECT_EQ(option->Owner, arg);
    }
}

// Whichever step ends a search, by the depth or by changing nothing, the
// snapshot holds the options as they were before that step.
TEST_F(OptionSearchTest, SnapshotHoldsOptionsBeforeTheLastStep) {
    struct Case {
        const char* theory;
        std::int32_t depth;
        const char* snapshot; // of a's refutation search, the last one of a
    };
    // The refutation of a grows from "(a)" to "b (a)", "b (a c)", "b d (a c)" and so on. With
    // depth 2 the last step made "b (a c)", so the snapshot is the level before it, "b (a)". In
    // the last row step 2 finds no attacker of b to put out, and the search ends far below its
    // depth.
    const Case cases[] = {
        {"a b, b c, c d, d e", 2, "b (a)"},     // cut after an attack step
        {"a b, b c, c d, d e", 3, "b (a c)"},   // cut after a defence step
        {"a b, b c, c d, d e", 4, "b d (a c)"}, // an attack step again
        {"a b", 100, "b (a)"},                  // an attack step changed nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.theory) + " at depth " + std::to_string(c.depth));
        // A theory of its own for each row keeps options and snapshots of the row before out of
        // the comparison.
        TTheory fresh("C");
        test::Read(fresh, c.theory);
        TArg& a = *fresh.ArgOfName("a ");
        TSearchSettings cut;
        cut.Depth = c.depth;
        ComputeOptions(a, cut, trace, rephrased);
        ASSERT_EQ(a.PreviousOptions.size(), 1u);
        EXPECT_EQ(a.PreviousOptions[0]->DisplayText(), c.snapshot);
    }
}

TEST_F(OptionSearchTest, SnapshotComparisonCountsLetterCase) {
    test::Read(theory, "a, A, b");
    TArg& b = *theory.ArgOfName("b ");
    auto option = std::make_unique<TProofLabeling>(theory, &b);
    option->InSet.Add(*theory.ArgOfName("a "));
    b.Options.push_back(std::move(option));
    SnapshotOptions(b);
    EXPECT_TRUE(OptionsUnchanged(b));
    // Position 1 lies past the snapshot's single entry; that counts as different even for an
    // option that equals entry 0.
    EXPECT_FALSE(SameAsSnapshot(b, *b.Options[0], 1));

    // The same set text but for letter case is a change.
    auto twin = std::make_unique<TProofLabeling>(theory, &b);
    // "a" and "A" are two separate arguments of this theory, so a comparison that ignored case
    // would take one labeling for the other.
    twin->InSet.Add(*theory.ArgOfName("A "));
    b.Options[0] = std::move(twin);
    EXPECT_FALSE(OptionsUnchanged(b));

    // A list that grew is never unchanged; an emptied list is.
    SnapshotOptions(b);
    b.Options.push_back(std::make_unique<TProofLabeling>(theory, &b));
    EXPECT_FALSE(OptionsUnchanged(b));
    b.Options.clear();
    // Only the options still in the list are compared, so an empty list has nothing that differs.
    // This is the same rule by which a list that lost options at its end passes as unchanged.
    EXPECT_TRUE(OptionsUnchanged(b));
}

// A defence step with more combinations than the bound ends its search with
// the options of the last level and a warning; the other searches run.
TEST_F(OptionSearchTest, CombinationBoundStopsOneSearch) {
    // b1 and b2 have two attackers each, so the defence step of a has 2 x 2 = 4 combinations, one
    // more than allowed here.
    settings.CombinationBound = 3;
    Run("a b1 b2, b1 c1 c2, b2 c3 c4");
    EXPECT_EQ(rephrased.Lines,
              (Lines{"***", "Search stopped at too many defence combinations: proof options of a ",
                     "***"}));
    // No "2:" appears: the step that hit the bound leaves no level behind, and the search closes
    // with its separator.
    EXPECT_EQ(TraceOf("Partial proof options of a "),
              (Lines{"Partial proof options of a ", "0:", "  a", "1:", "  a (b1 b2)", ""}));
    EXPECT_EQ(Options("a"), "a (b1 b2)");
    EXPECT_EQ(Options("b1"), "c1 (b1)|c2 (b1)");

    // The bound is inclusive: exactly four combinations still pass.
    settings.CombinationBound = 4;
    // The next run writes no warning and so would leave the one from the run before in the pane.
    rephrased.Clear();
    Run("a b1 b2, b1 c1 c2, b2 c3 c4");
    EXPECT_TRUE(rephrased.Lines.empty());
    EXPECT_EQ(Options("a"), "a c1 c3 (b1 b2)|a c2 c3 (b1 b2)|a c1 c4 (b1 b2)|a c2 c4 (b1 b2)");
}

TEST_F(OptionSearchTest, TheoryFarPastTheBoundFinishesQuickly) {
    // a has 40 attackers of 3 attackers each (3^40 combinations); the
    // refutation search of b0 and the searches of the others still run.
    std::string text = "a";
    for (int i = 0; i < 40; ++i)
        text += " b" + std::to_string(i);
    for (int i = 0; i < 40; ++i) {
        text += "\nb" + std::to_string(i);
        for (int j = 0; j < 3; ++j)
            text += " c" + std::to_string(i) + "_" + std::to_string(j);
    }
    auto started = std::chrono::steady_clock::now();
    // Giving up one search at the bound is not a stop request, so the run reports that it went to
    // its end.
    EXPECT_FALSE(Run(text));
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started);
    // A wide limit that only an attempt to go through the combinations, about 1.2 x 10^19 of them,
    // would exceed.
    EXPECT_LT(seconds.count(), 10.0);
    EXPECT_EQ(rephrased.Lines,
              (Lines{"***", "Search stopped at too many defence combinations: proof options of a ",
                     "***"}));
    // The start is enough to show that a kept its level 1, with its attackers out and no defender
    // chosen yet.
    EXPECT_EQ(Options("a").substr(0, 9), "a (b0 b1 ");
    // Putting b0 out needs just one of its three attackers, far below the bound, so this search
    // finishes as usual.
    EXPECT_EQ(Options("b0"), "c0_0 (b0)|c0_1 (b0)|c0_2 (b0)");
    EXPECT_EQ(Options("c39_2"), "c39_2");
}

TEST_F(OptionSearchTest, StopRequestEndsTheRun) {
    std::atomic<bool> stop{false};
    std::vector<TProgress> reports;
    // The report for an argument comes before its searches, so raising the flag at the second
    // report catches b with no step taken.
    TRunControl control(&stop, [&](const TProgress& progress) {
        reports.push_back(progress);
        if (progress.Step == 2)
            stop = true;
    });
    rephrased.Append("kept");
    EXPECT_TRUE(Run("a b, b c", control));
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].Stage, TStage::Options);
    EXPECT_EQ(reports[0].Step, 1u);
    EXPECT_EQ(reports[1].Step, 2u);
    EXPECT_EQ(reports[1].Total, 3u);
    // a was searched fully; b's proof search stopped before its first step
    // and keeps its start option; c was not reached.
    EXPECT_EQ(Options("a"), "a c (b)");
    EXPECT_EQ(Options("b"), "b");
    EXPECT_EQ(Options("c"), "");
    EXPECT_EQ(TraceOf("Partial proof options of b "),
              (Lines{"Partial proof options of b ", "0:", "  b", ""}));
    EXPECT_EQ(TraceOf("Partial refutation options of b "), Lines{});
    EXPECT_EQ(rephrased.Lines, Lines{"kept"});

    // Without a stop request every argument is reported once, in order.
    reports.clear();
    stop = false;
    // A null flag means that nothing can stop this run, while progress is still reported.
    TRunControl progressOnly(nullptr, [&](const TProgress& p) { reports.push_back(p); });
    EXPECT_FALSE(Run("a b, b c, d", progressOnly));
    ASSERT_EQ(reports.size(), 4u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        // Steps count from 1, and Total is the number of arguments in the theory, here a, b, c and
        // d.
        EXPECT_EQ(reports[i].Step, i + 1);
        EXPECT_EQ(reports[i].Total, 4u);
    }
    EXPECT_EQ(Options("c"), "c");
}

TEST_F(OptionSearchTest, RepeatedRunStartsFromNoOptions) {
    test::Read(theory, "a b, b c");
    ComputeAllOptions(theory, settings, trace, rephrased);
    const Lines first = trace.Lines;
    // Called directly and not through Run, which would read the theory again and so drop the old
    // options. If the second run added to them, a would show "a c (b)" twice.
    ComputeAllOptions(theory, settings, trace, rephrased);
    EXPECT_EQ(trace.Lines, first);
    EXPECT_EQ(Options("a"), "a c (b)");
    EXPECT_EQ(Options("b"), "c (b)");
}

TEST_F(OptionSearchTest, ListArgOptionsListsEveryOptionInOrder) {
    Run("a b, b a");
    MemoryPane pane;
    // The line already there and the second call show that listing only appends: it neither clears
    // the pane nor skips texts that it holds already.
    pane.Append("a (b)");
    ListArgOptions(*theory.ArgOfName("a "), pane);
    ListArgOptions(*theory.ArgOfName("a "), pane);
    EXPECT_EQ(pane.Lines, (Lines{"a (b)", "  a (b)", "  b (a)", "  a (b)", "  b (a)"}));
}

// A pane that takes one batch of lines and is full after it, counting the
// lines it was handed.
class OneBatchPane final : public Pane {
public:
    void Clear() override {}
    // A single line adds to Handed but not to Batches, so it does not make the pane full; only a
    // batch does.
    void Append(std::string_view) override { ++Handed; }
    void AppendLines(std::vector<std::string> lines) override {
        Handed += lines.size();
        ++Batches;
    }
    std::size_t Count() const override { return 0; }
    // The interface returns a reference, so the empty line has to be a member that outlives the
    // call.
    const std::string& Line(std::size_t) const override { return Empty; }
    bool Full() const override { return Batches > 0; }

    std::size_t Handed = 0;
    std::size_t Batches = 0;

private:
    std::string Empty;
};

TEST_F(OptionSearchTest, TraceLevelStopsMakingLinesOnceThePaneIsFull) {
    // 4,096 options of some 1 KB text each: the level's lines come in slices
    // of about 1 MB, and a full pane gets no second slice.
    std::string text = "x";
    // x gets 12 attackers with two attackers each, so the defence step yields 2^12 = 4,096
    // options. The long names make each option's text large enough for the level to need several
    // slices.
    for (int i = 0; i < 12; ++i)
        text += " u" + std::to_string(i);
    for (int i = 0; i < 12; ++i) {
        const std::string d = std::string(40, 'd') + std::to_string(i);
        text += ", u" + std::to_string(i) + " " + d + "a " + d + "b";
    }
    test::Read(theory, text);
    TArg& x = *theory.ArgOfName("x ");
    // The start option puts x in, the attack step puts its 12 attackers out, and the defence step
    // picks one of two defenders against each. Each step builds on the one before, so the order
    // matters.
    AddStartOption(x, TSearchKind::Proof);
    AttackStep(x);
    ASSERT_EQ(DefenceStep(x), TStepEnd::Done);
    ASSERT_EQ(x.Options.size(), 4096u);

    OneBatchPane full;
    TraceLevel(x, 2, TSearchKind::Proof, true, full);
    EXPECT_EQ(full.Batches, 1u);
    // The range is loose because a slice is measured by the size of its text and not by a number
    // of lines; it need only lie well below the 4,096 options.
    EXPECT_GT(full.Handed, 100u);
    EXPECT_LT(full.Handed, 2000u);

    MemoryPane whole;
    TraceLevel(x, 2, TSearchKind::Proof, true, whole);
    // One line for the level's number and one for each of the 4,096 options.
    EXPECT_EQ(whole.Lines.size(), 4097u);
    EXPECT_EQ(whole.Lines[0], "2:");
}

TEST_F(OptionSearchTest, AStoppedAttackStepLeavesTheOptionsAsTheyWere) {
    test::Read(theory, "a b c, b d");
    TArg& a = *theory.ArgOfName("a ");
    AddStartOption(a, TSearchKind::Proof);
    // The flag is up before the step begins, so the step has to notice it without leaving a partly
    // changed list.
    std::atomic<bool> stop{true};
    EXPECT_EQ(AttackStep(a, TOptionChecks::Full, TRunControl(&stop, nullptr)), TStepEnd::Stopped);
    ASSERT_EQ(a.Options.size(), 1u);
    EXPECT_EQ(a.Options[0]->DisplayText(), "a");
    // The new in set must still hold a, because the step finds the attackers to put out from it.
    // Had it been emptied, the repeated step below would have nothing to work on.
    EXPECT_EQ(a.Options[0]->NewInSet.Count(), 1u);
    EXPECT_TRUE(a.Options[0]->NewOutSet.Empty());
    // The step, run again, does what it would have done.
    stop = false;
    EXPECT_EQ(AttackStep(a, TOptionChecks::Full, TRunControl(&stop, nullptr)), TStepEnd::Done);
    // Only the direct attackers of a are put out in this step; d, which attacks b, would be the
    // concern of the defence step after it.
    EXPECT_EQ(a.Options[0]->DisplayText(), "a (b c)");
}

} // namespace
} // namespace velmora

// The game modes through the command line's entry point: --explain prints a
// verdict and the winner's strategy, --rounds the grounded labelling round
// by round.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ExitCodes.h"
#include "support/CommandLine.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Command;

TEST(ExplainMode, PrintsTheVerdictAndTheWinnersTree) {
    struct Case {
        std::vector<std::string> Args;
        std::string Input, Out;
    };
    // Each move is indented two blanks deeper than the move it answers. In the fourth case the
    // proponent meets b with d, and the opponent turns back to play c against a. The one attacker
    // of c is e, which is in conflict with d, so no answer is left and the opponent wins.
    for (const Case& c : {
             // a is attacked by b, and b by c. Nothing attacks c, so the opponent has no further
             // move.
             Case{{"--explain", "a"},
                  "a b, b c",
                  "a is in the grounded extension: the proponent wins the grounded game.\n"
                  "P a\n  O b\n    P c\n"},
             Case{{"--explain", "b", "-", "--semantics", "grounded"},
                  "a b, b c",
                  "b is not in the grounded extension: the opponent wins the grounded game.\n"
                  "P b\n  O c\n"},
             Case{{"--semantics", "preferred", "--explain", "a"},
                  "a b\nb a\n",
                  "a is in a preferred extension: the proponent wins the preferred game.\n"
                  "P a\n  O b\n    P a\n"},
             Case{{"--explain", "a", "--semantics", "preferred"},
                  "a b c, b d, c e, d e, e d",
                  "a is in no preferred extension: the opponent wins the preferred game.\n"
                  "P a\n  O b\n    P d\n      O c against a\n"},
             // Names are exact: A is an argument of its own.
             Case{{"--explain", "A"},
                  "a A",
                  "A is in the grounded extension: the proponent wins the grounded game.\n"
                  "P A\n"},
         }) {
        const auto result = Command(c.Args, c.Input);
        EXPECT_EQ(result.Status, kExitOk) << result.Err;
        EXPECT_EQ(result.Out, c.Out);
        EXPECT_EQ(result.Err, "");
    }
}

TEST(ExplainMode, ReadsAFileInItsFormat) {
    const test::TempFolder folder;
    const std::string apx = folder.Write("theory.apx", "arg(a).\narg(b).\narg(c).\n"
                                                       "att(b,a).\natt(c,b).\n");
    // The facts describe the same theory as "a b, b c": the verdict and the moves a, b and c make
    // four lines.
    const auto result = Command({"--explain", "a", apx});
    EXPECT_EQ(result.Status, kExitOk) << result.Err;
    EXPECT_EQ(test::SplitLines(result.Out).size(), 4u);
}

TEST(ExplainMode, AnUnknownArgumentIsAnInputError) {
    const auto unknown = Command({"--explain", "x"}, "a b, b c");
    EXPECT_EQ(unknown.Status, kExitInputError);
    EXPECT_EQ(unknown.Out, "");
    // The message names its source: standard input in words here, a file by its quoted path below.
    EXPECT_EQ(unknown.Err, "velmora: standard input has no argument \"x\"\n");
    const test::TempFolder folder;
    const std::string file = folder.Write("theory.txt", "a b\n");
    // The file holds a but not A, so a lookup that ignored case would wrongly succeed.
    const auto inFile = Command({"--explain", "A", file});
    EXPECT_EQ(inFile.Status, kExitInputError);
    EXPECT_EQ(inFile.Err, "velmora: \"" + file + "\" has no argument \"A\"\n");
}

TEST(ExplainMode, BadUsageExitsWithTwo) {
    // The element type is spelled out once, for the first entry, and deduced for the others.
    // Neither of the two file names has to exist, since a second file is refused as bad usage.
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"--explain"},
             {"--explain", "a", "--semantics", "stable"},
             {"--explain", "a", "--semantics"},
             {"--explain", "a", "--explain", "b"},
             {"--explain", "a", "--depth", "3"},
             {"--explain", "a", "one.txt", "two.txt"},
         }) {
        const auto result = Command(args, "a b");
        EXPECT_EQ(result.Status, kExitUsage) << args.back();
        EXPECT_EQ(result.Out, "");
        EXPECT_TRUE(result.Err.ends_with("Try \"velmora --help\".\n")) << result.Err;
    }
    // "stable" is a semantics elsewhere in the program, so the message has to say which ones have
    // games.
    EXPECT_TRUE(Command({"--explain", "a", "--semantics", "stable"}, "a")
                    .Err.starts_with("velmora: --semantics \"stable\": the games are grounded "
                                     "and preferred\n"));
}

// x0 is attacked by three arguments, each attacked by x1 alone, which is
// attacked by three more, and so on: the proponent's strategy answers each
// of 3^levels lines.
std::string Multiplying(int levels) {
    // The three attackers of one level share a single argument of the next. The text therefore
    // grows by four lines a level, while the strategy's tree, which repeats the shared part under
    // each attacker, grows threefold. The last x is never given attackers, so the proponent's
    // lines end there.
    std::string text;
    for (int level = 0; level < levels; ++level) {
        const std::string x = "x" + std::to_string(level);
        const std::string next = "x" + std::to_string(level + 1);
        text += x;
        for (int i = 0; i < 3; ++i)
            text += " b" + std::to_string(level) + "_" + std::to_string(i);
        text += "\n";
        for (int i = 0; i < 3; ++i)
            text += "b" + std::to_string(level) + "_" + std::to_string(i) + " " + next + "\n";
    }
    return text;
}

TEST(ExplainMode, ATreeOverTenThousandMovesIsCutWithStatusThree) {
    // With 12 levels the whole tree would end in 3^12 = 531,441 lines of play, far beyond the
    // limit.
    const auto result = Command({"--explain", "x0"}, Multiplying(12));
    EXPECT_EQ(result.Status, kExitResultsCut);
    const auto lines = test::SplitLines(result.Out);
    // One line for the verdict, 10,000 moves and the closing line that tells of the cut.
    ASSERT_EQ(lines.size(), 10'002u);
    EXPECT_EQ(lines.front(),
              "x0 is in the grounded extension: the proponent wins the grounded game.");
    EXPECT_EQ(lines.back(), "The tree is cut here: the strategy has more than 10,000 moves.");
    EXPECT_EQ(result.Err, "velmora: the strategy has more than 10,000 moves: its tree is cut\n");
    // Seven levels stay within the limit: x7 is one move, and each level
    // above it 1 + 3 * (1 + the level below), 6,559 moves for x0.
    const auto whole = Command({"--explain", "x0"}, Multiplying(7));
    EXPECT_EQ(whole.Status, kExitOk);
    // Counted up from x7 the moves are 1, 7, 25, 79, 241, 727, 2,185 and 6,559; the extra line is
    // the verdict. An eighth level would give 1 + 3 * 6,560 = 19,681 and be cut.
    EXPECT_EQ(test::SplitLines(whole.Out).size(), 1u + 6'559u);
}

TEST(ExplainMode, StopsItsTextAt128Megabytes) {
    // The last argument of the multiplying theory, named by 100,000
    // letters, stands on thousands of the tree's 10,000 lines.
    std::string text = Multiplying(12);
    const std::string huge(100'000, 'z');
    // The search resumes at the replaced spot, which is sound because the new name contains no
    // "x12". No other name in the theory begins with "x12", so the replacement changes the last
    // argument and nothing else.
    for (std::size_t at = text.find("x12"); at != std::string::npos; at = text.find("x12", at))
        text.replace(at, 3, huge);
    const auto result = Command({"--explain", "x0"}, text);
    EXPECT_EQ(result.Status, kExitResultsCut);
    // The bound includes the closing notice. At 100,000 letters a line, about 1,342 lines fill 128
    // MB, so the size limit is met well before the limit on moves.
    EXPECT_LE(result.Out.size(), std::size_t{128} << 20);
    EXPECT_TRUE(result.Out.ends_with("\nThe text stops here: the rest would pass 128 MB.\n"));
    EXPECT_EQ(result.Err, "velmora: the explanation's text was cut at 128 MB\n");
}

TEST(RoundsMode, PrintsEachRoundOnceUntilNothingChanges) {
    struct Case {
        std::string Input;
        std::vector<std::string> Lines;
    };
    // Bare names are IN, names in parentheses OUT and names in brackets undecided. In "a b, b c"
    // round 1 puts the unattacked c IN and b OUT; round 2 then has a IN, as its attacker is OUT.
    // In the last case b2 becomes IN and a OUT within the same round. A round that would change
    // nothing is not printed, so a mutual attack ends at round 0.
    for (const Case& c : {
             Case{"a b, b c",
                  {"Round 0: <Empty> [a b c]", "Round 1: c (b) [a]", "Round 2: a c (b)"}},
             Case{"a b, b a", {"Round 0: <Empty> [a b]"}},
             Case{"a", {"Round 0: <Empty> [a]", "Round 1: a"}},
             Case{"", {"Round 0: <Empty>"}},
             Case{"a b1 b2, b1 c1, b2 c2, c2 d2",
                  {"Round 0: <Empty> [a b1 b2 c1 c2 d2]", "Round 1: c1 d2 (b1 c2) [a b2]",
                   "Round 2: b2 c1 d2 (a b1 c2)"}},
         }) {
        const auto result = Command({"--rounds"}, c.Input);
        EXPECT_EQ(result.Status, kExitOk) << result.Err;
        EXPECT_EQ(test::SplitLines(result.Out), c.Lines) << c.Input;
    }
    EXPECT_EQ(Command({"--rounds", "--depth", "3"}, "a").Status, kExitUsage);
}

TEST(RoundsMode, StopsAt128MegabytesWithStatusThree) {
    // A chain of 20,001 arguments: rounds 0 to 10,001, of 20,001 names each.
    std::string chain;
    // The last argument, a20000, has no attacker. Each round settles two more arguments, one IN
    // and one OUT, so 20,001 arguments take 10,001 rounds after round 0, 10,002 in all. A round
    // takes about 129 KB, so roughly a thousand of them fit.
    for (int i = 0; i < 20'000; ++i)
        chain += "a" + std::to_string(i) + " a" + std::to_string(i + 1) + "\n";
    const auto result = Command({"--rounds"}, chain);
    EXPECT_EQ(result.Status, kExitResultsCut);
    // The 200 bytes leave room for the closing line, which comes after the rounds have been cut.
    EXPECT_LE(result.Out.size(), (std::size_t{128} << 20) + 200);
    const auto lines = test::SplitLines(result.Out);
    ASSERT_GT(lines.size(), 100u);
    // One line is the closing notice; the rest are rounds, round 0 among them. Both messages must
    // give this same number.
    const std::string shown = std::to_string(lines.size() - 1);
    EXPECT_EQ(lines.back(), "The rounds stop here: " + shown +
                                " of 10002 are shown, the next would pass 128 MB.");
    EXPECT_EQ(result.Err, "velmora: the rounds were cut at 128 MB, after " + shown + " of 10002\n");
}

TEST(GameModes, KeepToTheMemoryBound) {
    std::string many;
    // About 6.2 MB of text naming 800,000 arguments: the input alone is far below 64 MB, so the
    // run has to stop because of what it holds beyond the text.
    for (int i = 0; i < 400'000; ++i)
        many += "x" + std::to_string(i) + " y" + std::to_string(i) + "\n";
    const std::size_t bound = std::size_t{64} << 20;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--explain", "x0"}, {"--rounds"}}) {
        const auto result = test::CommandWithin(bound, args, many);
        EXPECT_EQ(result.Status, kExitResultsCut) << args[0];
        EXPECT_TRUE(result.Err.starts_with("velmora: stopped at the memory bound of 64 MB"))
            << result.Err;
    }
}

} // namespace
} // namespace velmora

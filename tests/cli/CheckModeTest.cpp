// The check and the exercise through the command line's entry point: right
// answers exit 0 and wrong ones 4 with the reason that names the property,
// both judged by the definitions; unreadable answers and unknown names exit
// 1 with the line, bad usage 2; an exercise drawn from a seed is the same
// every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercises/ExerciseCases.h"
#include "exercises/ExerciseSemantics.h"
#include "formats/TheoryFile.h"
#include "support/CommandLine.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

using test::Command;
using test::TMask;
using test::TSmallFramework;

// Bit 0 stands for "a", bit 1 for "b" and so on: the mask 5 with a count of 3 gives "a c". Letters
// are enough for up to 26 arguments. The empty set gets a word of its own, as an empty line would
// not stand for a set.
std::string NamesOf(TMask set, int count) {
    std::string text;
    for (int arg = 0; arg < count; ++arg)
        if (reference::Has(set, arg))
            text += (text.empty() ? "" : " ") + std::string(1, static_cast<char>('a' + arg));
    return text.empty() ? "<Empty>" : text;
}

// The set at index i lands on line i + 1, which the expected reasons rely on. No sets give an
// empty text, the answer that there is no extension.
std::string AnswerText(const std::vector<TMask>& sets, int count) {
    std::string text;
    for (TMask set : sets)
        text += NamesOf(set, count) + "\n";
    return text;
}

// The part has to lie within one line, so text spread over two lines doesn't match.
bool HasLineWith(const std::string& out, const std::string& part) {
    for (const std::string& line : test::SplitLines(out))
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

// The first set that `keep` accepts, if any.
template <typename Keep> std::optional<TMask> FirstSet(const TSmallFramework& af, Keep keep) {
    // Masks are tried in rising order, so the result is the same on each run. The bound is
    // included, so it must be less than the largest TMask for the loop to end.
    for (TMask set = 0; set <= reference::All(af); ++set)
        if (keep(set))
            return set;
    return std::nullopt;
}

// For every semantics, exercises drawn from seeds: the reference's
// extensions exit 0; with a set that breaks a property added, 4 and the
// reason that names it; with one left out, or one twice, 4 and that line.
TEST(CheckMode, JudgesAnswersToDrawnExercisesByTheDefinitions) {
    // One folder serves all rounds: each theory and each answer overwrites the one before under
    // the same name.
    test::TempFolder folder;
    for (const auto& [semantics, reference] : test::EverySemantics()) {
        const std::string word(SemanticsWord(semantics));
        for (int seed = 0; seed < 6; ++seed) {
            const auto drawn =
                Command({"--exercise", word, "--args", "5", "--seed", std::to_string(seed)});
            ASSERT_EQ(drawn.Status, 0) << drawn.Err;
            const std::string theory = folder.Write("theory.txt", drawn.Out);
            const auto exercise = test::ExerciseOf(drawn.Out);
            const TSmallFramework af = test::SmallOf(*exercise);
            ASSERT_EQ(af.Count, 5);
            // Worked out from the definitions and not by the program, so that the two can
            // disagree.
            const std::vector<TMask> right = reference::ExtensionsRef(af, reference);
            // Each call writes the answer file anew and checks it against the theory of this
            // round.
            const auto check = [&](const std::vector<TMask>& sets) {
                return Command({"--check", word, theory,
                                folder.Write("answer.txt", AnswerText(sets, af.Count))});
            };
            // Names the semantics, the seed and the theory in the message of each failure below,
            // enough to draw the same case again.
            SCOPED_TRACE(word + ", seed " + std::to_string(seed) + ":\n" + drawn.Out);

            const auto ok = check(right);
            EXPECT_EQ(ok.Status, 0) << ok.Out;
            EXPECT_TRUE(HasLineWith(ok.Out, "The answer is right")) << ok.Out;

            // One wrong set for each property. The last two are chosen by the property that breaks
            // first, because that is the one the reason has to name. Each text starts with the
            // bracket that closes the set's names in the printed line.
            const std::pair<std::optional<TMask>, const char*> wrongs[] = {
                {FirstSet(af, [&](TMask s) { return !reference::ConflictFree(af, s); }),
                 "): not conflict-free: "},
                {FirstSet(af,
                          [&](TMask s) {
                              return reference::FirstBroken(af, reference, s) ==
                                     reference::TBroken::Admissible;
                          }),
                 "): not admissible: "},
                {FirstSet(af,
                          [&](TMask s) {
                              return reference::FirstBroken(af, reference, s) ==
                                     reference::TBroken::Maximal;
                          }),
                 "): not maximal: "},
            };
            for (const auto& [wrong, reason] : wrongs) {
                // Not every drawn theory and semantics has a set that breaks a given property
                // first; such a case is passed over.
                if (!wrong)
                    continue;
                std::vector<TMask> sets = right;
                sets.push_back(*wrong);
                const auto result = check(sets);
                EXPECT_EQ(result.Status, 4);
                EXPECT_TRUE(HasLineWith(result.Out, "line " + std::to_string(sets.size()) + " (" +
                                                        NamesOf(*wrong, af.Count) + reason))
                    << result.Out;
            }
            // A theory may have no extension at all, for instance no stable one, and then there is
            // none to leave out or to repeat.
            if (!right.empty()) {
                const auto missing = check({right.begin() + 1, right.end()});
                EXPECT_EQ(missing.Status, 4);
                EXPECT_TRUE(HasLineWith(missing.Out, " is missing")) << missing.Out;
                std::vector<TMask> twice = right;
                twice.push_back(right.front());
                const auto repeated = check(twice);
                EXPECT_EQ(repeated.Status, 4);
                EXPECT_TRUE(HasLineWith(repeated.Out, "listed twice, first on line 1"))
                    << repeated.Out;
            }
        }
    }
}

TEST(CheckMode, ChecksTheOutAndUndecPartsAndShowsTheSolutionWhenAsked) {
    test::TempFolder folder;
    // Nothing attacks a, so it is in; b is attacked by a and so OUT, which lets c in; d attacks
    // only itself and stays UNDEC. In an answer the OUT part stands in round brackets and the
    // UNDEC part in square ones.
    const std::string theory = folder.Write("theory.txt", "a b\nb c\nd d\n");
    const auto check = [&](const std::string& answer, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--check", "grounded", theory,
                                         folder.Write("answer.txt", answer)};
        args.insert(args.end(), more.begin(), more.end());
        return Command(args);
    };
    const auto right = check("a c (b) [d]\n");
    EXPECT_EQ(right.Status, 0);
    EXPECT_EQ(right.Out, "The answer is right: it lists the grounded extension.\n");

    // The set itself is right and only its OUT part is wrong, in two ways: b is missing and d
    // doesn't belong there. Both must be named.
    const auto wrongOut = check("a c (d)\n");
    EXPECT_EQ(wrongOut.Status, 4);
    EXPECT_EQ(wrongOut.Out, "line 1 (a c (d)): the OUT part is wrong: b is attacked by the set; "
                            "d is not attacked by it\n");
    EXPECT_FALSE(HasLineWith(wrongOut.Out, "Grounded extension")) << "no solution unasked";

    // The same wrong answer keeps its status 4; --show only adds the solution to the output.
    const auto shown = check("a c (d)\n", {"--show"});
    EXPECT_EQ(shown.Status, 4);
    EXPECT_TRUE(HasLineWith(shown.Out, "Grounded extension")) << shown.Out;
    EXPECT_TRUE(HasLineWith(shown.Out, "  a c (b)")) << shown.Out;

    // No OUT part is given, and that is no fault: the parts may be left out, as the right answers
    // of the drawn exercises do. Only the UNDEC part given is judged.
    const auto wrongUndec = check("a c [b]\n");
    EXPECT_EQ(wrongUndec.Status, 4);
    EXPECT_EQ(wrongUndec.Out, "line 1 (a c [b]): the UNDEC part is wrong: d is neither in the "
                              "set nor attacked by it\n");
}

TEST(CheckMode, ReadsTheTheoryInAnyFormatAndTheAnswerFromStandardInput) {
    test::TempFolder folder;
    const std::string apx = folder.Write("theory.apx", "arg(a).\narg(b).\natt(a,b).\natt(b,a).\n");
    // The second argument is the standard input, which "-" names as the answer. A carriage return
    // at a line's end and an empty line are passed over. As a and b attack each other, each alone
    // is stable and the other is OUT.
    const auto result = Command({"--check", "stable", apx, "-"}, "a (b)\r\n\nb (a)\n");
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(result.Out, "The answer is right: it lists 2 stable extensions.\n");

    // A cycle of three has no stable extension, so the empty input is the right answer and not a
    // missing one. The theory also shows attacks parted by commas on one line.
    const auto none =
        Command({"--check", "stable", folder.Write("odd.txt", "a b, b c, c a"), "-"}, "");
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Out, "The answer is right: there is no stable extension.\n");
}

TEST(CheckMode, RefusesWhatItCannotReadWithTheLine) {
    test::TempFolder folder;
    const std::string theory = folder.Write("theory.txt", "a b, b a");
    const std::string answer = folder.Write("answer.txt", "a\n\nb x\n");
    const auto unknown = Command({"--check", "preferred", theory, answer});
    EXPECT_EQ(unknown.Status, 1);
    EXPECT_EQ(unknown.Err, "velmora: cannot read \"" + answer +
                               "\" as an answer: line 3: no argument named \"x\" in the theory\n");
    EXPECT_EQ(unknown.Out, "");

    const auto unclosed =
        Command({"--check", "preferred", theory, folder.Write("unclosed.txt", "a (b\n")});
    EXPECT_EQ(unclosed.Status, 1);
    EXPECT_TRUE(HasLineWith(unclosed.Err, "line 1: the OUT part has no closing")) << unclosed.Err;

    // A missing file is an input error whether it is the answer or, in the next check, the theory.
    EXPECT_EQ(Command({"--check", "preferred", theory, (folder.Path / "none.txt").string()}).Status,
              1);
    EXPECT_EQ(Command({"--check", "preferred", (folder.Path / "none.txt").string(), answer}).Status,
              1);
}

TEST(CheckMode, RefusesBadUsage) {
    // Two "-" are refused because the standard input can't give both the theory and the answer.
    // For the number of arguments, 0 and 101 are refused, and the last seed is 2^64, one more than
    // 64 bits hold.
    const std::vector<std::string> cases[] = {
        {"--check"},
        {"--check", "preferred", "t.txt"},
        {"--check", "preferred", "t.txt", "a.txt", "b.txt"},
        {"--check", "preferd", "t.txt", "a.txt"},
        {"--check", "preferred", "-", "-"},
        {"--check", "preferred", "t.txt", "a.txt", "--depth", "3"},
        {"--check", "preferred", "t.txt", "a.txt", "--show", "--show"},
        {"--exercise"},
        {"--exercise", "naif"},
        {"--exercise", "preferred", "--args", "0"},
        {"--exercise", "preferred", "--args", "101"},
        {"--exercise", "preferred", "--args", "six"},
        {"--exercise", "preferred", "--seed", "-1"},
        {"--exercise", "preferred", "--seed", "18446744073709551616"},
        {"--exercise", "preferred", "stable"},
    };
    for (const auto& args : cases) {
        const auto result = Command(args);
        EXPECT_EQ(result.Status, 2) << args.back() << ": " << result.Err;
        EXPECT_TRUE(HasLineWith(result.Err, "velmora --help")) << result.Err;
    }
}

TEST(ExerciseMode, DrawsTheSameTheoryFromTheSameSeed) {
    // The seed is the largest 64-bit value, which must be read and printed back without loss.
    const std::vector<std::string> args = {"--exercise", "stable", "--args",
                                           "8",          "--seed", "18446744073709551615"};
    const auto first = Command(args);
    const auto again = Command(args);
    ASSERT_EQ(first.Status, 0) << first.Err;
    // The theory goes to standard output and the question to standard error, so the output can be
    // saved as a theory file as it stands.
    EXPECT_EQ(first.Out, again.Out);
    EXPECT_EQ(first.Err, "Find the stable extensions of this theory, one per line.\n"
                         "(8 arguments, seed 18446744073709551615; check an answer with: velmora "
                         "--check stable THEORY ANSWER)\n");
    EXPECT_EQ(FrameworkOfLines(test::SplitLines(first.Out)).Count(), 8U);

    // Without a seed, the question names the one it drew from, which gives
    // the same theory again.
    const auto fresh = Command({"--exercise", "ideal"});
    ASSERT_EQ(fresh.Status, 0);
    const std::size_t at = fresh.Err.find("seed ");
    ASSERT_NE(at, std::string::npos) << fresh.Err;
    // Skips the five characters of "seed " and stops before the semicolon: "seed 42; check" would
    // give "42".
    const std::string seed = fresh.Err.substr(at + 5, fresh.Err.find(';', at) - at - 5);
    EXPECT_EQ(Command({"--exercise", "ideal", "--seed", seed}).Out, fresh.Out);
}

TEST(ExerciseMode, SaysWhenNoTheoryIsWorthSolving) {
    // The seed is given so that the message, which names it, is the same every time. Giving up
    // after a fixed number of draws keeps a request that can't be met from running on without end.
    const auto result = Command({"--exercise", "preferred", "--args", "1", "--seed", "3"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "velmora: no theory of 1 argument worth solving under preferred turned "
                          "up in 2000 draws from seed 3; ask for more arguments\n");
}

} // namespace
} // namespace velmora

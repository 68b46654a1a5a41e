/*
 * Checks how input text becomes arguments and attacks, from splitting one statement to reading
 * whole lines. The first word of a statement is the attacked argument and the words after it are
 * its attackers, while commas and line breaks end statements. Each stored name ends in one blank,
 * so expected names read "a " and the blank argument is " ". The table-driven cases compare
 * arguments in order of creation and then the attacker lists, and the remaining tests cover long
 * lines, theories that already hold arguments, and stop requests.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "base/RunControl.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

using test::Names;

TEST(SplitFirstWord, SplitsAtFirstBlankAfterTrimming) {
    struct Case {
        std::string text, name, rest;
    };
    // The text is trimmed at both ends first, then exactly one blank is consumed at the split: "
    // a  b " becomes "a  b", which gives "a " and " b". A tab counts as blank only while trimming,
    // so "a\tb" stays one word and "a \tb" leaves "\tb" as the rest. Text with nothing in it still
    // yields the name " ".
    const Case cases[] = {
        {"a b c", "a ", "b c"}, {"  a  b ", "a ", " b"}, {"a", "a ", ""},
        {"", " ", ""},          {" \t\r ", " ", ""},     {"a\tb", "a\tb ", ""},
        {"a \tb", "a ", "\tb"}, {"a\t b", "a\t ", "b"},
    };
    for (const Case& c : cases) {
        auto [name, rest] = SplitFirstWord(c.text);
        EXPECT_EQ(name, c.name) << '"' << c.text << '"';
        EXPECT_EQ(std::string(rest), c.rest) << '"' << c.text << '"';
    }
}

// Each row: the Input pane's text, the arguments in order of creation, and
// every argument's attackers as "name:attackers" for those that have some.
struct ParseCase {
    const char* label;
    std::string text;
    std::string args;
    std::string attacks;
};

// Arguments without attackers are skipped, so an empty result means no attacks at all. For "a b, b
// c" the result is "a :b ;b :c ", the blanks being part of the names.
std::string Attacks(const TTheory& theory) {
    std::string out;
    for (const TArg* arg : theory.Args) {
        if (arg->Attackers.Empty())
            continue;
        if (!out.empty())
            out += ';';
        out += arg->Name + ":" + Names(arg->Attackers);
    }
    return out;
}

class ParseInput : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseInput, GivesArgumentsAndAttacks) {
    const ParseCase& c = GetParam();
    TTheory theory;
    test::Read(theory, c.text);
    EXPECT_EQ(Names(theory.Args), c.args);
    EXPECT_EQ(Attacks(theory), c.attacks);
}

// The blank argument depends on small differences. "a b," ends with its comma and adds nothing,
// but "a b, " has a blank after the comma and creates " ". An empty line creates nothing, while a
// line of blanks creates " ". In "a \tb" the rest "\tb" is trimmed again, so the attacker is plain
// "b ".
INSTANTIATE_TEST_SUITE_P(
    Statements, ParseInput,
    ::testing::Values(
        ParseCase{"two_attackers", "a b c", "a |b |c ", "a :b |c "},
        ParseCase{"default_text", "a b c\nb d e z\nc f g h i", "a |b |c |d |e |z |f |g |h |i ",
                  "a :b |c ;b :d |e |z ;c :f |g |h |i "},
        ParseCase{"single_word", "a", "a ", ""},
        ParseCase{"comma_is_line_break", "a b, b c", "a |b |c ", "a :b ;b :c "},
        ParseCase{"blanks_around_words", "   a  b   ", "a |b ", "a :b "},
        ParseCase{"tab_inside_word", "a\tb", "a\tb ", ""},
        ParseCase{"tab_after_blank_trimmed", "a \tb", "a |b ", "a :b "},
        ParseCase{"tab_before_blank_kept", "a\t b", "a\t |b ", "a\t :b "},
        ParseCase{"trailing_comma", "a b,", "a |b ", "a :b "},
        ParseCase{"trailing_comma_blank", "a b, ", "a |b | ", "a :b "},
        ParseCase{"lone_comma", ",", " ", ""}, ParseCase{"two_commas", ",,", " ", ""},
        ParseCase{"commas_in_a_row", "a,,b", "a | |b ", ""},
        ParseCase{"empty_line", "\n\n", "", ""}, ParseCase{"blank_line", "   ", " ", ""},
        ParseCase{"self_attack", "a a", "a ", "a :a "},
        ParseCase{"repeated_attacker", "a b b", "a |b ", "a :b "},
        ParseCase{"statements_accumulate", "a b\na c", "a |b |c ", "a :b |c "},
        ParseCase{"case_distinct", "a A", "a |A ", "a :A "},
        ParseCase{"number_sign_is_a_name", "#x", "#x ", ""},
        ParseCase{"lone_carriage_return", "a b\rc d", "a |b |c |d ", "a :b ;c :d "},
        ParseCase{"crlf_is_one_break", "a b\r\nc", "a |b |c ", "a :b "},
        ParseCase{"targets_order", "x b, y b, z a", "x |b |y |z |a ", "x :b ;y :b ;z :a "}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ReadInput, BlankNameTakesItsPlaceOfCreation) {
    // "a b, " creates the blank argument third; later blank statements find it.
    TTheory theory;
    test::Read(theory, "a b, \n , c");
    EXPECT_EQ(Names(theory.Args), "a |b | |c ");
}

TEST(ReadInput, ReadsVeryLongLinesWhole) {
    std::string line = "a";
    for (int i = 0; i < 3000; ++i)
        line += " b" + std::to_string(i);
    TTheory theory;
    ReadInput({line}, theory);
    EXPECT_EQ(theory.Args.Count(), 3001u);
    // All 3000 generated words are distinct, so the counts show that none was cut off or merged:
    // 3000 attackers, and with "a " itself 3001 arguments.
    EXPECT_EQ(theory.Args[0]->Attackers.Count(), 3000u);
}

TEST(ReadInput, DoesNotEmptyTheTheoryFirst) {
    TTheory theory;
    theory.FindOrAddArg("x ");
    ReadInput({"a"}, theory);
    EXPECT_EQ(Names(theory.Args), "x |a ");
}

TEST(ReadInput, AStopRequestCutsOneLongStatementShort) {
    std::string line = "a";
    for (int i = 0; i < 100000; ++i)
        line += " b" + std::to_string(i);
    // The flag is already set before reading starts, so the bounds below measure how far the
    // reader gets before it notices the request.
    const std::atomic<bool> stop{true};
    const TRunControl control(&stop, nullptr);
    TTheory theory;
    EXPECT_FALSE(ReadInput({line}, theory, control));
    // Stopped within a few thousand words, keeping what it read.
    EXPECT_GT(theory.Args.Count(), 1u);
    EXPECT_LT(theory.Args.Count(), 10000u);
    // Each argument other than "a " must already be recorded as its attacker, so the stop may not
    // fall between creating an argument and adding its attack.
    EXPECT_EQ(theory.Args[0]->Attackers.Count(), theory.Args.Count() - 1);

    TTheory whole;
    const std::atomic<bool> go{false};
    // With the flag clear the same line is read to its end and the result is true, which ties the
    // false above to the stop request.
    EXPECT_TRUE(ReadInput({line}, whole, TRunControl(&go, nullptr)));
    EXPECT_EQ(whole.Args.Count(), 100001u);
}

} // namespace
} // namespace velmora

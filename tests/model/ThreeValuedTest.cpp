// The three-valued labelling line: IN, (OUT), [UNDEC], each part in the
// order of name sets and left out when empty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "base/Lines.h"
#include "base/RunControl.h"
#include "model/Labeling.h"
#include "model/NameSet.h"
#include "model/Parser.h"
#include "model/Theory.h"
#include "model/ThreeValued.h"

namespace velmora {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    return SplitLines(text, TLineBreaks::LineFeed);
}

class ThreeValuedTest : public ::testing::Test {
protected:
    TTheory theory{"C"};
    TArg& Arg(const std::string& word) { return theory.FindOrAddArg(word + " "); }
    NameSet Set(std::initializer_list<const char*> words) {
        NameSet set;
        for (const char* w : words)
            set.Add(Arg(w));
        return set;
    }
};

TEST_F(ThreeValuedTest, writes_each_part_in_order_and_leaves_out_empty_ones) {
    struct Case {
        std::initializer_list<const char*> in, out, undec;
        const char* text;
    };
    const Case cases[] = {
        {{"a"}, {"b"}, {"c"}, "a (b) [c]"},
        {{}, {}, {"a", "b", "c"}, "<Empty> [a b c]"},
        {{"c", "a"}, {"e", "d"}, {}, "a c (d e)"},
        {{"a"}, {}, {"b"}, "a [b]"},
        {{}, {"d"}, {}, "<Empty> (d)"},
        {{}, {}, {}, "<Empty>"},
        {{"b2", "b10", "b", "B1"}, {}, {"Z", "y"}, "b B1 b10 b2 [y Z]"},
        // "" is the blank argument " ": its blanks are trimmed away.
        {{"", "b"}, {"a"}, {""}, "b (a) []"},
        {{""}, {}, {"c"}, "<Empty> [c]"},
    };
    for (const Case& c : cases) {
        const TThreeValued labelling{Set(c.in), Set(c.out), Set(c.undec)};
        EXPECT_EQ(ThreeValuedText(labelling), c.text);
        EXPECT_EQ(ThreeValuedLine(labelling), std::string("  ") + c.text);
        std::string line = "x";
        AppendThreeValuedText(labelling, line);
        EXPECT_EQ(line, std::string("x") + c.text);
    }
}

TEST_F(ThreeValuedTest, labels_every_other_argument_of_the_theory_undec) {
    for (const char* w : {"d", "a", "c", "b", "E"})
        Arg(w);
    TProofLabeling labeling(theory);
    labeling.InSet.Add(Arg("c"));
    labeling.OutSet.Add(Arg("a"));
    EXPECT_EQ(ThreeValuedText(ThreeValuedOf(labeling)), "c (a) [b d E]");

    // A name that differs from an IN name only in letter case is that name
    // for the labelling, as for every name set.
    Arg("C");
    EXPECT_EQ(ThreeValuedText(ThreeValuedOf(labeling)), "c (a) [b d E]");

    TProofLabeling none(theory);
    EXPECT_EQ(ThreeValuedText(ThreeValuedOf(none)), "<Empty> [a b c d E]");
}

// The lines of extensions held as argument ids: what the IN arguments
// attack OUT, the rest UNDEC, each part in the order of name sets.
TEST(ThreeValuedLines, name_what_the_in_arguments_attack_out_and_the_rest_undec) {
    struct Case {
        const char* theory; // "a b": a is attacked by b
        std::vector<const char*> in;
        const char* line;
    };
    const Case cases[] = {
        // The cycle a, b, c feeding d (c attacks d).
        {"a b\nb c\nc a\nd c", {"d", "a"}, "  a d (c) [b]"},
        {"a b\nb c\nc a\nd c", {"c"}, "  c (b d) [a]"},
        {"a b\nb c\nc a\nd c", {}, "  <Empty> [a b c d]"},
        {"", {}, "  <Empty>"},
        // The order of name sets, whatever the order of the ids.
        {"b2\nb10\nB1\nb\ny Z", {"b10", "b", "b2", "B1"}, "  b B1 b10 b2 [y Z]"},
        // Names equal but for letter case are two arguments: both named.
        {"c\nC\na c", {"C"}, "  C [a c]"},
        {"c\nC\na c", {"c", "C"}, "  c C (a)"},
    };
    for (const Case& c : cases) {
        TTheory theory("C");
        ReadInput(Lines(c.theory), theory);
        std::vector<std::uint32_t> in;
        for (const char* name : c.in)
            in.push_back(theory.ArgOfName(std::string(name) + " ")->Id);
        TThreeValuedLines lines(theory);
        EXPECT_EQ(lines.Line(in), c.line) << c.theory;
        // The writer is left as it was: the same line once more.
        EXPECT_EQ(lines.Line(in), c.line) << c.theory;
    }
}

TEST(ThreeValuedLines, give_the_line_of_the_labelling_of_the_same_extension) {
    // Random theories, read and ranked as a run ranks them or not: each
    // conflict-free set of IN arguments gives the line of the labelling
    // that holds them IN and what they attack OUT.
    std::mt19937 random(24);
    for (int round = 0; round < 200; ++round) {
        TTheory theory("C");
        std::string text;
        const int count = 1 + static_cast<int>(random() % 12);
        for (int a = 0; a < count; ++a) {
            text += "n" + std::to_string(random() % 40);
            for (int b = 0; b < count; ++b)
                if (random() % 100 < 25)
                    text += " n" + std::to_string(b);
            text += "\n";
        }
        ReadInput(Lines(text), theory);
        if (round % 2 == 0) {
            ASSERT_TRUE(RankNameClasses(theory, TRunControl()));
        }
        std::vector<std::uint32_t> in;
        TProofLabeling labeling(theory);
        for (const TArg* arg : theory.Args) {
            const auto clashes = [&](const TArg* other) {
                return other == arg || labeling.InSet.Contains(*other);
            };
            if (random() % 2 != 0 ||
                std::any_of(arg->Attackers.begin(), arg->Attackers.end(), clashes) ||
                std::any_of(arg->Targets.begin(), arg->Targets.end(), clashes))
                continue;
            in.push_back(arg->Id);
            labeling.InSet.Add(*arg);
            for (const TArg* target : arg->Targets)
                labeling.OutSet.Add(*target);
        }
        EXPECT_EQ(TThreeValuedLines(theory).Line(in), ThreeValuedLine(ThreeValuedOf(labeling)))
            << text;
    }
}

TEST(ThreeValuedLines, cut_short_say_so) {
    TTheory theory("C");
    ReadInput(Lines("alpha beta\ngamma"), theory);
    TThreeValuedLines lines(theory);
    const std::vector<std::uint32_t> in = {theory.ArgOfName("alpha ")->Id};
    std::string whole;
    EXPECT_TRUE(lines.AppendText(in, whole, 100));
    EXPECT_EQ(whole, "alpha [beta gamma]");
    // Cut anywhere, the text says so unless it is whole, and begins as the
    // whole text does.
    for (std::size_t most = 0; most < whole.size(); ++most) {
        std::string cut;
        const bool said = lines.AppendText(in, cut, most);
        EXPECT_EQ(said, cut == whole) << most << ": " << cut;
        EXPECT_TRUE(whole.starts_with(cut.substr(0, most))) << most << ": " << cut;
        EXPECT_GT(cut.size(), most) << most << ": " << cut;
    }
    std::string early;
    EXPECT_FALSE(lines.AppendText(in, early, 3));
}

TEST(ThreeValuedEmpty, an_empty_theory_gives_empty_alone) {
    const TTheory theory{"C"};
    const TProofLabeling labeling(theory);
    EXPECT_EQ(ThreeValuedText(ThreeValuedOf(labeling)), "<Empty>");
}

// The names of a part read back, joined by blanks.
std::string Joined(const std::vector<const TArg*>& args) {
    std::string text;
    for (const TArg* arg : args)
        text += (text.empty() ? "" : " ") + arg->Name.substr(0, arg->Name.size() - 1);
    return text;
}

TEST_F(ThreeValuedTest, reads_lines_as_people_write_them) {
    for (const char* w : {"a", "b", "c", "d", "A", "(x", "(y)"})
        Arg(w);
    struct Case {
        const char* text;
        const char *in, *out, *undec;
        bool outGiven, undecGiven;
    };
    const Case cases[] = {
        {"a c (b) [d]", "a c", "b", "d", true, true},
        {"  c   a  ( b )  ", "c a", "b", "", true, false},
        {"a (b d)", "a", "b d", "", true, false},
        {"(b)", "", "b", "", true, false},
        {"<Empty> (d)", "", "d", "", true, false},
        {"<Empty>", "", "", "", false, false},
        {"a ()", "a", "", "", true, false},
        {"a [b c]", "a", "", "b c", false, true},
        {"a ( ) [ ]", "a", "", "", true, true},
        // Exact names: a and A are two arguments.
        {"a A", "a A", "", "", false, false},
        // A name that begins with a bracket, in a part or alone.
        {"a ((y))", "a", "(y)", "", true, false},
        {"(x a", "(x a", "", "", false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::optional<TWrittenLabelling> read = ReadThreeValuedText(theory, c.text, error);
        ASSERT_TRUE(read) << c.text << ": " << error;
        EXPECT_EQ(Joined(read->In), c.in) << c.text;
        EXPECT_EQ(Joined(read->Out), c.out) << c.text;
        EXPECT_EQ(Joined(read->Undec), c.undec) << c.text;
        EXPECT_EQ(read->OutGiven, c.outGiven) << c.text;
        EXPECT_EQ(read->UndecGiven, c.undecGiven) << c.text;
    }
}

TEST_F(ThreeValuedTest, says_why_a_line_is_not_a_labelling) {
    for (const char* w : {"a", "b", "c"})
        Arg(w);
    const std::pair<const char*, const char*> cases[] = {
        {"a x", "no argument named \"x\" in the theory"},
        {"a (x)", "no argument named \"x\" in the theory"},
        {"a\tb", "no argument named \"a\\tb\" in the theory"},
        {"a (b", "the OUT part has no closing \")\""},
        {"a [b", "the UNDEC part has no closing \"]\""},
        {"a (b) c", "\"c\" follows the parts in parentheses and brackets"},
        {"a [b] (c)", "\"(c)\" follows the parts in parentheses and brackets"},
        {"<Empty> a", "no argument named \"<Empty>\" in the theory"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ReadThreeValuedText(theory, text, error)) << text;
        EXPECT_EQ(error, reason) << text;
    }
}

TEST_F(ThreeValuedTest, reads_back_what_it_writes) {
    const char* words[] = {"a", "b", "c", "d", "e", "B1", "b10"};
    for (const char* w : words)
        Arg(w);
    for (unsigned mask = 0; mask < 3 * 3 * 3 * 3 * 3 * 3 * 3; ++mask) {
        TThreeValued labelling;
        unsigned rest = mask;
        for (const char* w : words) {
            NameSet* parts[] = {&labelling.In, &labelling.Out, &labelling.Undec};
            parts[rest % 3]->Add(Arg(w));
            rest /= 3;
        }
        const std::string text = ThreeValuedText(labelling);
        std::string error;
        const std::optional<TWrittenLabelling> read = ReadThreeValuedText(theory, text, error);
        ASSERT_TRUE(read) << text << ": " << error;
        const auto same = [](const NameSet& set, const std::vector<const TArg*>& args) {
            return std::vector<const TArg*>(set.begin(), set.end()) == args;
        };
        EXPECT_TRUE(same(labelling.In, read->In)) << text;
        EXPECT_TRUE(same(labelling.Out, read->Out)) << text;
        EXPECT_TRUE(same(labelling.Undec, read->Undec)) << text;
    }
}

} // namespace
} // namespace velmora

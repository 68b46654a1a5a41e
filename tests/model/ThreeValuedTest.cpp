// The three-valued labelling line: IN, (OUT), [UNDEC], each part in the
// order of name sets and left out when empty.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/Labeling.h"
#include "model/Theory.h"
#include "model/ThreeValued.h"

namespace velmora {
namespace {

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

// The three-valued labelling line: IN, (OUT), [UNDEC], each part in the
// order of name sets and left out when empty.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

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

} // namespace
} // namespace velmora

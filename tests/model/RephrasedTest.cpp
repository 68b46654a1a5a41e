/*
 * Checks the three renderings that WriteRephrased puts in a pane: one statement per line, all
 * attacks joined by commas, and one block per argument listing its attackers and then its targets.
 * Rephrase reads a text into a fresh theory, writes it and returns the pane's lines, which the
 * tests compare whole, blank lines included. Its pane starts with a leftover line, so each
 * comparison also requires the writer to clear old content first.
 */
#include <gtest/gtest.h>

#include "base/Pane.h"
#include "model/Rephrased.h"
#include "model/Theory.h"
#include "support/TheoryText.h"

namespace velmora {
namespace {

std::vector<std::string> Rephrase(const std::string& text) {
    TTheory theory;
    test::Read(theory, text);
    MemoryPane pane;
    pane.Append("left over from the last run");
    WriteRephrased(theory, pane);
    return pane.Lines;
}

using Lines = std::vector<std::string>;

// Here c has no attackers but attacks b, so it gets no standard line and appears only as a block.
// In the blocks "x--" marks an attacker of the heading argument and "--x" one of its targets.
TEST(Rephrased, WorkedExample) {
    EXPECT_EQ(Rephrase("a b, b c"),
              (Lines{"STANDARD STYLE", "a b", "b c", "", "COMMA STYLE", "a b, b c", "",
                     "YET ANOTHER STYLE", "a ", "  x-- b ", "", "b ", "  x-- c ", "  --x a ", "",
                     "c ", "  --x b ", ""}));
}

// The empty line after COMMA STYLE is the joined text itself, written even without attacks; the
// next one is the separator.
TEST(Rephrased, EmptyTheoryGivesSixLines) {
    EXPECT_EQ(Rephrase(""),
              (Lines{"STANDARD STYLE", "", "COMMA STYLE", "", "", "YET ANOTHER STYLE"}));
}

// An argument with no attacks either way still gets a standard line, or it would be lost when the
// text is read again. That line is the stored name, so it ends in a blank, unlike "a b". The comma
// style leaves it out.
TEST(Rephrased, IsolatedArgumentsKeepTheirBlank) {
    EXPECT_EQ(Rephrase("a"), (Lines{"STANDARD STYLE", "a ", "", "COMMA STYLE", "", "",
                                    "YET ANOTHER STYLE", "a ", ""}));
    EXPECT_EQ(Rephrase(" "), (Lines{"STANDARD STYLE", " ", "", "COMMA STYLE", "", "",
                                    "YET ANOTHER STYLE", " ", ""}));
}

TEST(Rephrased, SelfAttack) {
    EXPECT_EQ(Rephrase("a a"), (Lines{"STANDARD STYLE", "a a", "", "COMMA STYLE", "a a", "",
                                      "YET ANOTHER STYLE", "a ", "  x-- a ", "  --x a ", ""}));
}

TEST(Rephrased, AttackersKeepOrderOfWriting) {
    // c and b only attack: no standard line or comma part of their own.
    EXPECT_EQ(Rephrase("a c b, d a"), (Lines{"STANDARD STYLE",
                                             "a c b",
                                             "d a",
                                             "",
                                             "COMMA STYLE",
                                             "a c b, d a",
                                             "",
                                             "YET ANOTHER STYLE",
                                             "a ",
                                             "  x-- c ",
                                             "  x-- b ",
                                             "  --x d ",
                                             "",
                                             "c ",
                                             "  --x a ",
                                             "",
                                             "b ",
                                             "  --x a ",
                                             "",
                                             "d ",
                                             "  x-- a ",
                                             ""}));
}

TEST(Rephrased, SecondRunGivesSameText) {
    TTheory theory;
    test::Read(theory, "a b c\nb d e z\nc f g h i");
    MemoryPane pane;
    WriteRephrased(theory, pane);
    // This must be a copy, since the second run rewrites pane.Lines.
    Lines first = pane.Lines;
    WriteRephrased(theory, pane);
    EXPECT_EQ(pane.Lines, first);
}

} // namespace
} // namespace velmora

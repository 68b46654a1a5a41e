/*
 * Checks the two ways a colouring is made: parsed from a display text, where bare names are In and
 * names in parentheses are Out, and taken from the In and Out sets of a proof labeling. Both give
 * one label per argument in the order of the theory's Args, so the expected values are written by
 * position.
 */
#include "drawing/Colouring.h"

#include <gtest/gtest.h>

#include "DrawingTheories.h"
#include "model/Labeling.h"

namespace velmora {
namespace {

using enum TNodeLabel;

struct TextCase {
    const char* Text;
    TColouring Expected; // by argument in theory order: a, b, c, (x, (y)
};

class ColouringOfTextTest : public ::testing::TestWithParam<TextCase> {};

// In ((y)) the outer parentheses mark Out and the inner pair belongs to the name (y), so the last
// argument is Out. A name given both bare and in parentheses, like b in "a b (b)", becomes
// InAndOut.
TEST_P(ColouringOfTextTest, labels_every_argument_as_the_display_text_says) {
    // Two names hold parentheses, as words may.
    auto theory = test::TheoryOf({"a b", "b c", "(x (y)"});
    std::string error;
    auto colouring = ColouringOfText(*theory, GetParam().Text, error);
    ASSERT_TRUE(colouring.has_value()) << error;
    EXPECT_EQ(*colouring, GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ColouringOfTextTest,
    ::testing::Values(TextCase{"a c (b)", {In, Out, In, Undecided, Undecided}},
                      TextCase{"  a c (b)", {In, Out, In, Undecided, Undecided}},
                      TextCase{"(b)", {Undecided, Out, Undecided, Undecided, Undecided}},
                      TextCase{"c", {Undecided, Undecided, In, Undecided, Undecided}},
                      TextCase{"<Empty>", {Undecided, Undecided, Undecided, Undecided, Undecided}},
                      TextCase{"a b (b)", {In, InAndOut, Undecided, Undecided, Undecided}},
                      TextCase{"(x a ((y))", {In, Undecided, Undecided, In, Out}},
                      TextCase{"a ((x (y))", {In, Undecided, Undecided, Out, Out}}));

TEST(ColouringOfText, names_an_unknown_argument_and_refuses_an_empty_text) {
    auto theory = test::TheoryOf({"a b"});
    std::string error;
    EXPECT_FALSE(ColouringOfText(*theory, "a (zz)", error).has_value());
    EXPECT_NE(error.find("\"zz\""), std::string::npos) << error;
    EXPECT_FALSE(ColouringOfText(*theory, "   ", error).has_value());
    EXPECT_NE(error.find("<Empty>"), std::string::npos) << error;
}

// A is an argument of its own at index 2 and is added to neither set. It comes out In because the
// set that holds a matches names whatever their letter case.
TEST(ColouringOf, follows_the_name_sets_so_letter_case_is_one_name) {
    auto theory = test::TheoryOf({"a b", "A"});
    TProofLabeling labeling(*theory);
    labeling.InSet.Add(*theory->Args[0]);  // a
    labeling.OutSet.Add(*theory->Args[1]); // b
    EXPECT_EQ(ColouringOf(*theory, labeling), (TColouring{In, Out, In}));
}

} // namespace
} // namespace velmora

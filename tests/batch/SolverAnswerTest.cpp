// The answer column read from what the solver interface prints, in pieces as
// a pipe hands them over.
#include "batch/SolverAnswer.h"

#include <gtest/gtest.h>

#include "support/PeakMemory.h"

#include <string>
#include <vector>

namespace velmora {
namespace {

struct TAnswerCase {
    TProblem Problem;
    // Handed to one TSolverAnswer in this order; a cut may fall inside a number, a word or a
    // witness line.
    std::vector<std::string> Pieces;
    const char* Answer; // nullptr: no answer of the task
};

TEST(SolverAnswer, reads_each_task_s_answer_and_refuses_what_is_none) {
    // The long count is above the signed 64-bit range but within the unsigned one, and its digits
    // come in two pieces. In the first enumeration the "w" that ends one piece and the " 2" that
    // starts the next are one line, which makes three witnesses with the bare "w". A "NO" among
    // witnesses spoils an enumeration, though it is an answer for Some.
    const TAnswerCase cases[] = {
        {TProblem::Credulous, {"YES\nw 1 3\n"}, "YES"},
        {TProblem::Credulous, {"N", "O\n"}, "NO"},
        {TProblem::Sceptical, {"NO\nw 2\n"}, "NO"},
        {TProblem::Sceptical, {"yes\n"}, nullptr},
        {TProblem::Credulous, {""}, nullptr},
        {TProblem::Count, {"1215766545", "9056928801\n"}, "12157665459056928801"},
        {TProblem::Count, {"12a\n"}, nullptr},
        {TProblem::Count, {"\n"}, nullptr},
        {TProblem::Some, {"w 1 2\n"}, "found"},
        {TProblem::Some, {"w\n"}, "found"}, // the empty extension
        {TProblem::Some, {"NO\n"}, "NO"},
        {TProblem::Some, {"wx\n"}, nullptr},
        {TProblem::Enumerate, {"w 1 3\nw", " 2\nw\n"}, "3"},
        {TProblem::Enumerate, {""}, "0"}, // no stable extension
        {TProblem::Enumerate, {"w 1\n", "NO\n"}, nullptr},
    };
    for (const TAnswerCase& c : cases) {
        TSolverAnswer answer(c.Problem);
        std::string all;
        for (const std::string& piece : c.Pieces) {
            answer.Read(piece);
            all += piece;
        }
        std::string error;
        const std::optional<std::string> got = answer.Answer(error);
        if (c.Answer == nullptr) {
            // The message is built only when the check fails, that is when `got` holds a value, so
            // reading it there is sound.
            EXPECT_FALSE(got) << all << " gave " << *got;
            EXPECT_FALSE(error.empty()) << all;
        } else {
            ASSERT_TRUE(got) << all << ": " << error;
            EXPECT_EQ(*got, c.Answer) << all;
        }
    }
}

TEST(SolverAnswer, an_output_that_is_no_answer_is_quoted_on_one_line_and_cut) {
    TSolverAnswer answer(TProblem::Count);
    answer.Read("oops\tand " + std::string(200, 'x') + "\nmore\n");
    std::string error;
    EXPECT_FALSE(answer.Answer(error));
    // The quote is the first line cut to 80 characters: "oops", the tab shown as "?", "and " make
    // 9, and 71 of the 200 x follow. The second line is left out.
    EXPECT_EQ(error, "the run printed no answer of its task: \"oops?and " + std::string(71, 'x') +
                         "...\"");
    TSolverAnswer silent(TProblem::Credulous);
    EXPECT_FALSE(silent.Answer(error));
    EXPECT_EQ(error, "the run printed no answer");
}

TEST(SolverAnswer, counts_a_long_enumeration_in_pieces_cut_anywhere_without_keeping_it) {
    // A line has 5003 bytes, more than one piece of 4093, so every witness is cut at least once
    // and the cuts fall at shifting places in the lines.
    const std::string line = "w " + std::string(5000, '7') + "\n";
    std::string block;
    for (int i = 0; i < 100; ++i)
        block += line;
    const bool measured = test::ResidentIsHeldMemory() && test::ResetPeakResident();
    // Taken after `block` is built and the peak is reset, so the test's own text is already in the
    // figure and only growth while reading counts against the bound.
    const std::size_t before = test::PeakResidentBytes().value_or(0);
    TSolverAnswer answer(TProblem::Enumerate);
    for (int i = 0; i < 300; ++i) { // 150 MB of witnesses, in pieces of a pipe's odd size
        for (std::size_t at = 0; at < block.size(); at += 4093)
            answer.Read(std::string_view(block).substr(at, 4093));
    }
    // 300 rounds of 100 lines each.
    EXPECT_EQ(answer.Extensions(), 30000U);
    std::string error;
    EXPECT_EQ(answer.Answer(error), "30000");
    if (measured) {
        // 20 MiB of room is far below the 150 MB fed in, so keeping the witnesses would break the
        // bound. Where the peak can't be measured this check is left out and the count alone is
        // tested.
        EXPECT_LT(test::PeakResidentBytes().value_or(0), before + (std::size_t{20} << 20));
    }
}

} // namespace
} // namespace velmora

/*
 * Checks the ICCMA'23 reader and writer, where arguments are the numbers 1 to N that the header
 * declares. Tables of good and bad files go through the shared ExpectGood and ExpectBad. Further
 * tests hold the reader to a memory bound and to a quick refusal of huge counts, and fix the
 * writer's text, in which names survive only as comments.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "FormatCases.h"
#include "formats/Iccma.h"

namespace velmora {
namespace {

using test::BadFile;
using test::GoodFile;

TEST(ReadIccma, GoodFiles) {
    // The header alone creates the arguments, so those in no attack still appear. Names come from
    // the numbers, not from comments or spelling: "# 1 a" names nothing, and "002 01" is an attack
    // of 2 on 1.
    const GoodFile files[] = {
        {"header and attacks", "p af 3\n2 1\n3 2\n", "1(2) 2(3) 3"},
        {"comments, blank lines, tabs, CR LF",
         "# a comment\r\n\r\np\taf  3 \r\n# 1 a\r\n 2 1\r\n#3 3\r\n3\t3\r\n", "1(2) 2 3(3)"},
        {"arguments nobody attacks", "p af 4\n4 1\n", "1(4) 2 3 4"},
        {"an empty framework", "p af 0\n", ""},
        {"repeated attacks count once, in order", "p af 3\n3 1\n2 1\n3 1\n", "1(3 2) 2 3"},
        {"leading zeros", "p af 02\n002 01\n", "1(2) 2"},
        {"no final line feed", "p af 1\n1 1", "1(1)"},
    };
    for (const GoodFile& file : files)
        test::ExpectGood(TFormat::Iccma, file);
}

TEST(ReadIccma, BadFiles) {
    const BadFile files[] = {
        {"no header", "# only a comment\n", 0, "the file has no header \"p af N\""},
        {"empty file", "", 0, "no header"},
        {"attack before the header", "1 2\np af 2\n", 1,
         "expected the header \"p af N\" before the attacks"},
        {"another kind of framework", "p aba 3\n", 1, "the header is \"p aba 3\", but only"},
        {"header without a count", "p af\n", 1, "but only \"p af N\""},
        {"header with more words", "p af 2 3\n", 1, "but only"},
        {"count not a number", "p af two\n", 1, "the header's count \"two\" is not a number"},
        {"negative count", "p af -1\n", 1, "\"-1\" is not a number"},
        {"a second header", "p af 2\n1 2\np af 3\n", 3, "a second header"},
        {"number above the count", "p af 3\n1 2\n4 1\n", 3,
         "the attack names argument 4, but the header declares arguments 1 to 3"},
        {"an attack in an empty framework", "p af 0\n1 1\n", 2,
         "the attack names argument 1, but the header declares no arguments"},
        {"number zero", "p af 3\n0 1\n", 2, "argument 0"},
        {"one number", "p af 3\n1\n", 2, "holds two numbers, I J; found \"1\""},
        {"three numbers", "p af 3\n1 2 3\n", 2, "found \"1 2 3\""},
        {"not a number", "p af 3\n1 b\n", 2, "\"b\" is not a number"},
        {"sign", "p af 3\n+1 2\n", 2, "\"+1\" is not a number"},
        {"huge number", "p af 3\n99999999999999999999999 1\n", 2, "is not a number"},
        // Trimming would drop these; the format has no control characters.
        {"a NUL at the end of an attack", std::string("p af 2\n1 2\0\n", 12), 2,
         "the line holds the control character \"\\x00\", which ICCMA'23 does not allow"},
        {"a NUL at the end of the header", std::string("p af 2\0\n", 8), 1, "\"\\x00\""},
        {"a control character before an attack",
         "p af 2\n\x01"
         "1 2\n",
         2, "\"\\x01\""},
        {"a vertical tab between the numbers",
         "p af 2\n1\x0b"
         "2\n",
         2, "\"\\x0b\""},
        {"count beyond what can be numbered", "p af 4294967296\n", 1,
         "the header declares 4294967296 arguments; at most 4294967295 can be numbered"},
    };
    for (const BadFile& file : files)
        test::ExpectBad(TFormat::Iccma, file);
}

// The memory bound, not a count, bounds the arguments a header declares: a
// file of more than a million reads, and one whose arguments would pass the
// bound stops at once, before it takes the memory.
TEST(ReadIccma, TheMemoryBoundBoundsTheDeclaredArguments) {
    const TRunControl bounded = TRunControl::WithRoom(std::size_t{512} << 20);
    // The attack comes from the last argument, so the read must have made room for all two million
    // before it can be stored.
    const TFramework large = ReadIccma("p af 2000000\n2000000 1\n", bounded);
    ASSERT_EQ(large.Count(), 2000000U);
    EXPECT_EQ(large.Names.back(), "2000000");
    // The file counts from 1 and the framework from 0: "2000000 1" puts index 1999999 into the
    // attackers of index 0.
    EXPECT_EQ(large.Attackers[0], std::vector<std::uint32_t>{1999999});
    // The clock starts after the large read, so that only the two refusals are timed.
    const auto start = std::chrono::steady_clock::now();
    // 4000000000 is below the limit of 4294967295 that can be numbered, so it is the room that
    // must stop this read, with TReadStopped and not TFormatError.
    EXPECT_THROW(ReadIccma("p af 4000000000\n", bounded), TReadStopped);
    // The room is 67108864, less than 4 for each of the 20000000 arguments.
    EXPECT_THROW(ReadIccma("p af 20000000\n", TRunControl::WithRoom(std::size_t{64} << 20)),
                 TReadStopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

// The first count is the largest that 64 bits can hold and the second does not fit in them. Both
// must be refused as format errors from the number alone, since making arguments first would break
// the time limit.
TEST(ReadIccma, AHugeCountFailsAtOnce) {
    auto start = std::chrono::steady_clock::now();
    EXPECT_THROW(ReadIccma("p af 18446744073709551615\n"), TFormatError);
    EXPECT_THROW(ReadIccma("p af 99999999999999999999999999999999\n"), TFormatError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST(WriteIccma, NumbersTheArgumentsAndKeepsTheirNamesInComments) {
    auto framework = FrameworkOfLines({"a c b", "b c", "d"});
    std::string text = WriteIccma(framework);
    // The arguments a, c, b, d become 1 to 4 in order of creation. Each attack line has the
    // attacker first, so "2 1" is c attacking a, and the lines are grouped by target.
    EXPECT_EQ(text, "p af 4\n# 1 a\n# 2 c\n# 3 b\n# 4 d\n2 1\n3 1\n2 3\n");
    // Reading back keeps the order and the attacks but not the names, as the reader skips the
    // comments that hold them.
    EXPECT_EQ(test::Shape(ReadIccma(text)), "1(2 3) 2 3(2) 4");
    // Every framework can be written, the argument of a blank statement too.
    EXPECT_EQ(WriteIccma(FrameworkOfLines({"a b, "})), "p af 3\n# 1 a\n# 2 b\n# 3 \n2 1\n");
}

} // namespace
} // namespace velmora

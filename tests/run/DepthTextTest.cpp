/*
 * Checks ReadDepth against two tables: one pairs each accepted text with the 32-bit number it must
 * give, the other lists texts that must give an empty optional, not a clipped or partly read
 * number.
 */
#include <gtest/gtest.h>

#include "run/DepthText.h"

namespace velmora {
namespace {

TEST(ReadDepth, AcceptedForms) {
    struct Case {
        const char* text;
        std::int32_t depth;
    };
    // Hex digits fill a 32-bit pattern, so $FFFFFFFF is -1 and $80000000 is INT32_MIN, with or
    // without a minus; decimal 2147483648 is refused instead.
    const Case cases[] = {
        {"100", 100},
        {" 100", 100},
        {"   +100", 100},
        {"0100", 100},
        {"$64", 100},
        {"x64", 100},
        {"X64", 100},
        {"0x64", 100},
        {"0X64", 100},
        {"$aB", 171},
        {"0", 0},
        {"-5", -5},
        {"-0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"000000000000000000000000007", 7},
        {"$FFFFFFFF", -1},
        {"$80000000", INT32_MIN},
        {"-$80000000", INT32_MIN},
        {"-$1", -1},
        {"-x7FFFFFFF", -2147483647},
        {"$000000000000FF", 255},
    };
    for (const Case& c : cases) {
        auto depth = ReadDepth(c.text);
        // A fatal check, because dereferencing an empty optional below would be undefined
        // behaviour.
        ASSERT_TRUE(depth.has_value()) << '"' << c.text << '"';
        EXPECT_EQ(*depth, c.depth) << '"' << c.text << '"';
    }
}

TEST(ReadDepth, RefusedForms) {
    // Spaces may only lead, and a sign goes before the hex prefix: -$1 is read, $-1 is not.
    const char* cases[] = {
        "",
        " ",
        "100 ",
        "1e2",
        "1.0",
        "- 1",
        "+",
        "-",
        "$",
        "0x",
        "x",
        "\t100",
        "+-1",
        "--1",
        "2147483648",
        "-2147483649",
        "$100000000",
        "0x1G",
        "abc",
        "1 0",
        "0x 1",
        "$-1",
        "99999999999999999999",
        "\xef\xbc\x91",
    };
    for (const char* text : cases)
        EXPECT_FALSE(ReadDepth(text).has_value()) << '"' << text << '"';
    // The text stops at an embedded NUL only for C strings; a field's text
    // may hold one, and it is refused.
    EXPECT_FALSE(ReadDepth(std::string_view("1\0", 2)).has_value());
}

} // namespace
} // namespace velmora

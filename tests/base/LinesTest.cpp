/*
 * Checks that text is cut into lines, joined and given other line ends without losing a character.
 * The two kinds of break run through the same cases, so that their differences over a lone
 * carriage return stand side by side.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Lines.h"

namespace velmora {
namespace {

using L = std::vector<std::string>;

TEST(Lines, SplitAtEitherKindOfBreak) {
    struct Case {
        std::string text;
        L lineFeed, any;
    };
    // A break at the end closes its line and opens no new one, so "a\n" is one line and "" is
    // none. With Any, "a\r\r\n" has two breaks, a lone "\r" and then "\r\n", which gives "a" and
    // "".
    const Case cases[] = {
        {"", {}, {}},
        {"a", {"a"}, {"a"}},
        {"a\n", {"a"}, {"a"}},
        {"\n", {""}, {""}},
        {"a\r\nb", {"a", "b"}, {"a", "b"}},
        {"a\rb\n", {"a\rb"}, {"a", "b"}},
        {"a\r\r\n", {"a\r"}, {"a", ""}},
        {"a\n\nb\r", {"a", "", "b\r"}, {"a", "", "b"}},
        {"\r\n\r\n", {"", ""}, {"", ""}},
        {"\n\r", {"", "\r"}, {"", ""}},
        {std::string("a\0b\n", 4), {std::string("a\0b", 3)}, {std::string("a\0b", 3)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLines(c.text, TLineBreaks::LineFeed), c.lineFeed) << c.text;
        EXPECT_EQ(SplitLines(c.text, TLineBreaks::Any), c.any) << c.text;
    }
}

TEST(Lines, LineAtGivesWhereTheNextBegins) {
    TLineAt at = LineAt("ab\r\ncd", 0, TLineBreaks::Any);
    EXPECT_EQ(at.Line, "ab");
    // Next passes both characters of the break: 2 for "ab" and 2 for "\r\n".
    EXPECT_EQ(at.Next, 4u);
    at = LineAt("ab\r\ncd", 4, TLineBreaks::LineFeed);
    EXPECT_EQ(at.Line, "cd");
    // No break follows "cd", so Next is the size of the text.
    EXPECT_EQ(at.Next, 6u);
}

// Joining and splitting again gives the lines back, whatever break ends them.
TEST(Lines, JoinThenSplitGivesTheLinesBack) {
    const L lines = {"a b", "", "  c", "d,e"};
    EXPECT_EQ(JoinLines(lines, "\n"), "a b\n\n  c\nd,e\n");
    EXPECT_EQ(JoinLines({}, "\r\n"), "");
    for (const char* end : {"\n", "\r\n"}) {
        EXPECT_EQ(SplitLines(JoinLines(lines, end), TLineBreaks::LineFeed), lines) << end;
        EXPECT_EQ(SplitLines(JoinLines(lines, end), TLineBreaks::Any), lines) << end;
    }
    // LineFeed is left out here, since it would read the whole text as one line.
    EXPECT_EQ(SplitLines(JoinLines(lines, "\r"), TLineBreaks::Any), lines);
}

// A file's line ends are those of its first line; text written again with
// them has each line feed so ended, and nothing else changed.
TEST(Lines, LineEndsAreTheFirstLinesAndWriteBack) {
    EXPECT_EQ(LineEndsOf("a b\r\nc\n"), TLineEnds::CarriageReturnLineFeed);
    EXPECT_EQ(LineEndsOf("a b\nc\r\n"), TLineEnds::LineFeed);
    EXPECT_EQ(LineEndsOf("\r\n"), TLineEnds::CarriageReturnLineFeed);
    EXPECT_EQ(LineEndsOf("\n"), TLineEnds::LineFeed);
    EXPECT_EQ(LineEndsOf("no end\r"), TLineEnds::LineFeed);
    EXPECT_EQ(LineEndsOf(""), TLineEnds::LineFeed);
    EXPECT_EQ(WithLineEnds("a\n\nb c\n", TLineEnds::CarriageReturnLineFeed), "a\r\n\r\nb c\r\n");
    EXPECT_EQ(WithLineEnds("a\nb", TLineEnds::LineFeed), "a\nb");
}

} // namespace
} // namespace velmora

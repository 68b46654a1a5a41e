/*
 * Checks that text made visible holds no character that could steer a terminal or break a line,
 * and that quoted text stays short. A table fixes the exact escapes, and then a sweep over the
 * code points compares the result with a rule written out here on its own. Utf8Of and
 * ShowsAsItself serve that sweep.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/Utf8.h"
#include "base/VisibleText.h"

namespace velmora {
namespace {

TEST(VisibleText, ControlCharactersAndBreakingCharactersAreEscapes) {
    struct Case {
        std::string text;
        std::string shown;
    };
    // "\x01" and "b" are separate literals because b is a hex digit and would be read into the
    // escape. The text with a NUL gives its length, 7, as it would otherwise end at "nul".
    const Case cases[] = {
        {"plain caf\xC3\xA9 \xF0\x9F\x98\x80", "plain caf\xC3\xA9 \xF0\x9F\x98\x80"},
        {"a\x01"
         "b",
         "a\\x01b"},
        {"\x1B[31mred", "\\x1b[31mred"},
        {"tab\there\r\n", "tab\\there\\r\\n"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        {"del\x7F", "del\\x7f"},
        {"c1\xC2\x85", "c1\\u0085"},                                       // NEL
        {"\xE2\x80\xA8\xE2\x80\xA9", "\\u2028\\u2029"},                    // line, paragraph
        {"\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90", "\\ufffe\\uffff\\ufdd0"}, // noncharacters
        {"\xF4\x8F\xBF\xBF", "\\U0010ffff"},
        {"\xFF"
         "x\xC3",
         "\\xffx\\xc3"}, // bytes that are no UTF-8
        // Typed escapes and markup stay as typed: they are text, not codes.
        {"\\x01 &amp; &#1; <b>", "\\x01 &amp; &#1; <b>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VisibleText(c.text), c.shown) << c.text;
}

// Encodes one code point without checking it, so the caller leaves surrogates out. U+03BB takes
// the two-byte branch: 0x3BB >> 6 is 0x0E, giving CE, and the low six bits, 0x3B, give BB.
std::string Utf8Of(std::uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// XML 1.0's characters, less the controls that it allows: what an SVG file
// and a terminal can show as itself.
bool ShowsAsItself(std::uint32_t code) {
    // The first range takes in tab, line feed and carriage return, which are escaped too.
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F))
        return false;
    if (code == 0x2028 || code == 0x2029 || (code >= 0xFDD0 && code <= 0xFDEF))
        return false;
    // The mask drops the plane and the lowest bit, so the last two code points of every plane are
    // caught: 0x1FFFF & 0xFFFE is 0xFFFE.
    return (code & 0xFFFE) != 0xFFFE;
}

TEST(VisibleText, EveryCharacterIsItselfOrAnEscapeOfPrintableAscii) {
    for (std::uint32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates have no well-formed UTF-8, so they cannot be tested as characters.
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const std::string text = Utf8Of(code);
        const std::string shown = VisibleText(text);
        if (ShowsAsItself(code)) {
            ASSERT_EQ(shown, text) << std::hex << code;
            continue;
        }
        ASSERT_EQ(shown.front(), '\\') << std::hex << code;
        for (char c : shown)
            ASSERT_TRUE(c >= 0x21 && c <= 0x7E) << std::hex << code;
    }
    // No byte from 0x80 up is a character by itself, so each must come out as a byte escape.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const std::string shown = VisibleText(std::string(1, static_cast<char>(byte)));
        EXPECT_TRUE(IsUtf8(shown));
        EXPECT_EQ(shown.substr(0, 2), "\\x") << byte;
    }
}

TEST(QuotedText, QuotesEightyCharactersAtMostWithAnEllipsis) {
    const std::string eighty(kMaxQuotedChars, 'w');
    std::string controls, escapes, greek;
    for (std::size_t i = 0; i < kMaxQuotedChars; ++i) {
        controls += '\x01';
        escapes += "\\x01";
        greek += "\xCE\xBB";
    }
    struct Case {
        std::string text;
        std::string quoted;
    };
    // The limit counts characters of the source: eighty control characters fit, though their
    // escapes take 320 bytes. In the last check the 5 is two quotes and the three bytes of the
    // ellipsis.
    const Case cases[] = {
        {"", "\"\""},
        {"a\tb", "\"a\\tb\""},
        {eighty, "\"" + eighty + "\""},
        {eighty + "x", "\"" + eighty + "\u2026\""},
        // Characters, not bytes: an escape or a letter of two bytes is one.
        {controls + "x", "\"" + escapes + "\u2026\""},
        {greek + "\xCE\xBB", "\"" + greek + "\u2026\""},
        {greek, "\"" + greek + "\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QuotedText(c.text), c.quoted) << c.text.size();
    // A word of 10 MB gives a short message.
    EXPECT_EQ(QuotedText(std::string(10 << 20, 'z')).size(), kMaxQuotedChars + 5);
}

} // namespace
} // namespace velmora

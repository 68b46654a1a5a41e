#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"

namespace velmora {
namespace {

TEST(Utf8, WellFormedWordsStayAndOthersAreReadAsLatin1) {
    struct Case {
        std::string line;
        bool utf8;
        std::string read;
    };
    const Case cases[] = {
        {"", true, ""},
        {"a b\x01", true, "a b\x01"},
        {"caf\xC3\xA9", true, "caf\xC3\xA9"},
        {"\xF0\x9F\x99\x82 \xEF\xB7\x90", true, "\xF0\x9F\x99\x82 \xEF\xB7\x90"}, // U+1F642, U+FDD0
        {"\xFF y", false, "\xC3\xBF y"},
        // One stray byte changes its own word only: a valid name reads the
        // same beside it, after a blank or a comma.
        {"caf\xC3\xA9 \xFF", false, "caf\xC3\xA9 \xC3\xBF"},
        {"\xFF \xC3\xA9,\xC3\xA9\xFF,,x", false, "\xC3\xBF \xC3\xA9,\xC3\x83\xC2\xA9\xC3\xBF,,x"},
        {"\xE9\ta b", false, "\xC3\xA9\ta b"},               // a tab belongs to the word
        {"\xC0\x80", false, "\xC3\x80\xC2\x80"},             // overlong
        {"\xED\xA0\x80", false, "\xC3\xAD\xC2\xA0\xC2\x80"}, // a surrogate
        {"\xF4\x90\x80\x80", false, "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"}, // past U+10FFFF
        {"a\xC3", false, "a\xC3\x83"},                                   // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsUtf8(c.line), c.utf8) << c.line;
        EXPECT_EQ(WordsAsUtf8(c.line), c.read) << c.line;
        EXPECT_TRUE(IsUtf8(WordsAsUtf8(c.line))) << c.line;
    }
}

} // namespace
} // namespace velmora

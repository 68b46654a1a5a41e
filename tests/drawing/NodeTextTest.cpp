#include "drawing/NodeText.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(NodeText, drops_the_trailing_blank_and_keeps_utf8) {
    EXPECT_EQ(FullName("a "), "a");
    EXPECT_EQ(FullName("\xce\xb1\xce\xb2 "), "\xce\xb1\xce\xb2"); // Greek alpha beta
    EXPECT_EQ(ShownName("\xe8\xab\x96\xe8\xad\x89 "), "\xe8\xab\x96\xe8\xad\x89");
}

TEST(NodeText, reads_bytes_that_are_not_utf8_as_latin1) {
    EXPECT_EQ(FullName("caf\xe9 "), "caf\xc3\xa9");
    // An overlong form is not UTF-8 either.
    EXPECT_EQ(FullName("\xc0\xaf "), "\xc3\x80\xc2\xaf");
    // A lone continuation byte is U+0080, a control character: its escape.
    EXPECT_EQ(FullName("\x80 "), "\\u0080");
}

TEST(NodeText, shortens_long_names_by_characters_with_an_ellipsis) {
    const std::string exact(kMaxShownChars, 'x');
    EXPECT_EQ(ShownName(exact + " "), exact);
    const std::string longer(kMaxShownChars + 1, 'x');
    EXPECT_EQ(ShownName(longer + " "), std::string(kMaxShownChars - 1, 'x') + "\u2026");
    EXPECT_EQ(FullName(longer + " "), longer);
    // Characters, not bytes: a long Greek name is cut between two letters.
    std::string greek;
    for (std::size_t i = 0; i < kMaxShownChars + 5; ++i)
        greek += "\xce\xbb";
    std::string shown = ShownName(greek + " ");
    EXPECT_EQ(shown.size(), (kMaxShownChars - 1) * 2 + 3);
    EXPECT_TRUE(shown.ends_with("\xce\xbb\u2026"));
}

} // namespace
} // namespace velmora

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/Pane.h"

namespace velmora {
namespace {

using L = std::vector<std::string>;

// A pane's text puts a line feed between lines, none after the last, so an
// empty last line still shows.
TEST(Pane, TextSeparatesItsLines) {
    const std::pair<L, std::string> cases[] = {
        {{}, ""},     {{""}, ""},         {{"", ""}, "\n"},
        {{"a"}, "a"}, {{"a", ""}, "a\n"}, {{"a", "b c"}, "a\nb c"},
    };
    for (const auto& [lines, text] : cases) {
        MemoryPane pane;
        pane.AppendLines(lines);
        EXPECT_EQ(pane.Text(), text) << text;
    }
}

// A warning is its line between two "***" lines, appended at once, and only
// such three lines are taken for one.
TEST(Pane, WarningIsItsLineBetweenTwoEdges) {
    MemoryPane pane;
    pane.Append("before");
    AppendWarning(pane, "Check whether computation depth was sufficient");
    EXPECT_EQ(pane.Lines,
              (L{"before", "***", "Check whether computation depth was sufficient", "***"}));
    EXPECT_TRUE(IsWarning(WarningLines("x")));
    EXPECT_TRUE(IsWarning({"***", "", "***"}));
    const L notWarnings[] = {
        {}, {"***", "x"}, {"***", "x", "**"}, {"*** x", "y", "***"}, {"***", "x", "***", ""},
    };
    for (const L& lines : notWarnings)
        EXPECT_FALSE(IsWarning(lines)) << lines.size();
}

} // namespace
} // namespace velmora

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CommandLine.h"

namespace velmora {
namespace {

// No words, or "--window" first, start the window; any other words are the
// command line's, a file name alone too (it prints the report).
TEST(CommandLine, WindowOrCommandLineByTheFirstWord) {
    const struct {
        std::vector<std::string> Words;
        bool CommandLine;
    } cases[] = {
        {{}, false},
        {{"--window"}, false},
        {{"--window", "theory.apx"}, false},
        {{"theory.apx"}, true},
        {{"--report", "--window"}, true},
        {{"--", "--window"}, true},
    };
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& word : c.Words)
            words += word + ' ';
        EXPECT_EQ(WantsCommandLine(c.Words), c.CommandLine) << words;
    }
}

} // namespace
} // namespace velmora

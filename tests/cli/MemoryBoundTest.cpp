// Every mode of the command line reads its theory through the one bounded
// reader and keeps to the memory bound counted from before the input: a
// file of many one-word lines, whose theory takes many times its text,
// stops at the bound in each mode, says so and exits with 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/ExitCodes.h"
#include "support/CommandLine.h"
#include "support/PeakMemory.h"
#include "support/TempFolder.h"

namespace velmora {
namespace {

constexpr std::size_t kBound = std::size_t{32} << 20;

TEST(MemoryBound, EveryModeStopsWhileReadingATheoryPastTheBound) {
    // 400,000 one-word lines: 3 MB of text, over a hundred MB of theory.
    std::string text;
    for (int i = 0; i < 400'000; ++i)
        text += "w" + std::to_string(i) + "\n";
    test::TempFolder folder;
    const std::string file = folder.Write("words.txt", text);
    struct Case {
        std::vector<std::string> Args;
        std::string Said;
        std::string OrSaid = {};
    };
    const Case cases[] = {
        {{"-p", "SE-GR", "-f", file}, "while reading the theory; no answer was found"},
        {{"-p", "EE-CO", "-f", file}, "while reading the theory; no answer was found"},
        {{"--draw", file, "--to", "dot"}, "while reading the theory; nothing was drawn"},
        // Reading the file's lines takes about the bound: the stop comes
        // while they are read, or else in the colouring run, before the
        // grounded extension is known, as the watcher first sees it.
        {{"--draw", file, "--to", "svg", "--color", "grounded"},
         "while reading the theory; nothing was drawn",
         "the run stopped at the memory bound before the grounded extension was known"},
        {{"--report", file, "--pane", "extensions"}, "stopped at the memory bound"},
        {{"--convert", file, "--to", "tgf"}, "stopped at the memory bound of 32 MB"},
    };
    for (const Case& c : cases) {
        const bool measured = test::ResetPeakResident() && test::ResidentIsHeldMemory();
        const std::optional<std::size_t> before = test::PeakResidentBytes();
        const test::CommandResult result = test::CommandWithin(kBound, c.Args, "");
        const std::optional<std::size_t> peak = test::PeakResidentBytes();
        EXPECT_EQ(result.Status, kExitResultsCut) << c.Args[0] << ": " << result.Err;
        EXPECT_TRUE(result.Err.find(c.Said) != std::string::npos ||
                    (!c.OrSaid.empty() && result.Err.find(c.OrSaid) != std::string::npos))
            << result.Err;
        // No count of what the stopped run did not find.
        EXPECT_EQ(result.Err.find("the theory has"), std::string::npos) << result.Err;
        if (measured && before && peak) {
            EXPECT_LT(*peak > *before ? *peak - *before : 0, kBound * 2) << c.Args[0];
        }
    }
}

// The layout is counted against the bound before Graphviz begins it, which
// nothing can stop: a theory whose layout would pass the bound is not drawn.
TEST(MemoryBound, ADrawingWhoseLayoutWouldPassTheBoundIsNotMade) {
    std::string text;
    for (int i = 0; i < 2000; ++i)
        text += "x" + std::to_string(i) + " x" + std::to_string((i * 7 + 1) % 2000) + " x" +
                std::to_string((i * 13 + 5) % 2000) + "\n";
    for (const char* format : {"svg", "png", "tikz"}) {
        const test::CommandResult result =
            test::CommandWithin(kBound, {"--draw", "--to", format}, text);
        EXPECT_EQ(result.Status, kExitResultsCut) << format << ": " << result.Err;
        EXPECT_EQ(result.Out, "");
        EXPECT_NE(result.Err.find("velmora: stopped at the memory bound of 32 MB: laying the "
                                  "theory out would take about "),
                  std::string::npos)
            << result.Err;
    }
    const test::CommandResult roomy = test::Command({"--draw", "--to", "svg"}, text);
    EXPECT_EQ(roomy.Status, kExitOk) << roomy.Err;
}

} // namespace
} // namespace velmora

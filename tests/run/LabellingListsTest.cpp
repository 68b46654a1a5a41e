// The lists of the semantics a run is asked for, in the pane the run
// writes them into (the window's Semantics window): their text, many times
// the size of the lists, is written while the memory bound holds, and a
// text that would pass it stops there, saying so.
#include <gtest/gtest.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/Pane.h"
#include "model/Theory.h"
#include "run/AnalysisRun.h"
#include "run/Report.h"
#include "solver/SemanticsNames.h"
#include "support/PeakMemory.h"

namespace velmora {
namespace {

// `pairs` disjoint mutual attacks: 3^pairs complete extensions, 2^pairs
// naive, preferred, stable and CF2 ones, each naming every argument.
std::vector<std::string> MutualPairs(int pairs) {
    std::vector<std::string> lines;
    for (int i = 0; i < pairs; ++i) {
        const std::string n = std::to_string(i);
        lines.push_back("a" + n + " b" + n + ", b" + n + " a" + n);
    }
    return lines;
}

struct TLabellingsRun {
    TRunOutcome Outcome;
    MemoryPane Labellings;
    std::optional<std::size_t> Grown; // the peak's growth, where it is measured
};

TLabellingsRun RunAll(int pairs, std::size_t bound) {
    TLabellingsRun result;
    const bool measured = test::ResetPeakResident() && test::ResidentIsHeldMemory();
    const std::optional<std::size_t> before = test::PeakResidentBytes();
    {
        TTheory theory("C");
        MemoryPane rephrased, trace, options, extensions;
        TRunPanes panes{rephrased, trace, options, extensions, &result.Labellings};
        TRunInput input;
        input.Lines = MutualPairs(pairs);
        input.ShowTrace = false;
        input.MemoryBudget = bound;
        for (const TSemanticsName& name : kSemanticsNames)
            input.Semantics.push_back(name.Semantics);
        result.Outcome = RunAnalysis(theory, input, panes);
        result.Outcome.Labellings.clear(); // they refer to the theory
    }
    const std::optional<std::size_t> peak = test::PeakResidentBytes();
    if (measured && before && peak)
        result.Grown = *peak > *before ? *peak - *before : 0;
    return result;
}

std::size_t LabellingLineCount(const MemoryPane& pane) {
    std::size_t count = 0;
    for (const std::string& line : pane.Lines)
        count += line.starts_with("  ") ? 1 : 0;
    return count;
}

TEST(LabellingLists, the_run_writes_their_pane_whole_within_its_bound) {
    if (!test::ResidentIsHeldMemory())
        GTEST_SKIP() << "freed memory stays resident here; the test runs once more without that";
    // 3,000 arguments: 150 MB of labelling text beside a run of some 200 MB.
    const std::size_t bound = std::size_t{640} << 20;
    const TLabellingsRun run = RunAll(1500, bound);
    EXPECT_FALSE(run.Outcome.Stopped());
    // Ten lists at their cap, and the grounded, ideal and eager extension.
    EXPECT_EQ(LabellingLineCount(run.Labellings), 10 * 1000 + 3U);
    EXPECT_EQ(run.Labellings.Lines.front(), "Conflict-free sets");
    EXPECT_TRUE(run.Labellings.Lines.back().ends_with(" ms elapsed"));
    if (run.Grown) {
        EXPECT_LT(*run.Grown, bound) << "peak " << (*run.Grown >> 20) << " MB";
    }
}

TEST(LabellingLists, a_text_past_the_bound_stops_there_and_says_so) {
    // 5,000 arguments: 280 MB of labelling text, past the point where the
    // guard stops the run's work (three quarters of the bound, 420 MB)
    // once the run's own 210 MB are in.
    if (!test::ResidentIsHeldMemory())
        GTEST_SKIP() << "freed memory stays resident here; the test runs once more without that";
    const std::size_t bound = std::size_t{560} << 20;
    const TLabellingsRun run = RunAll(2500, bound);
    EXPECT_TRUE(run.Outcome.MemoryExceeded());
    ASSERT_FALSE(run.Labellings.Lines.empty());
    EXPECT_EQ(run.Labellings.Lines.back(),
              std::string(kMemoryStoppedPrefix) + "560 MB: its results are partial.");
    // What it wrote until then stays.
    EXPECT_GT(LabellingLineCount(run.Labellings), 1000U);
    if (run.Grown) {
        EXPECT_LE(*run.Grown, bound / 10 * 11) << "peak " << (*run.Grown >> 20) << " MB";
    }
}

} // namespace
} // namespace velmora

// What a batch says of its progress on a terminal, and at its end.
#include "batch/ProgressText.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

// The counts after the first are fixed and add up to 12, so `done` must be at least 12 or the
// unsigned subtraction wraps. With 412 done, 400 are answered.
TBatchProgress Progress(std::size_t done, std::size_t total, double seconds) {
    TBatchProgress progress;
    progress.Done = done;
    progress.Total = total;
    progress.Seconds = seconds;
    progress.ByStatus = {done - 12, 10, 1, 1};
    return progress;
}

TEST(ProgressText, the_bar_shows_the_share_done_the_times_and_the_counts) {
    // 412 of 1000 fills 8.24 of 20 cells, shown as 8. The time left follows from the pace so far:
    // 12.4 s * 588 / 412 is about 17.7 s, shown as 0:18.
    EXPECT_EQ(ProgressLine(Progress(412, 1000, 12.4), 100),
              "[########............] 412/1000 0:12 ~0:18 left  answered 400 timeout 10 "
              "memory 1 error 1");
    EXPECT_EQ(ProgressLine(Progress(500, 500, 3725), 100),
              "[####################] 500/500 1:02:05 ~0:00 left  answered 488 timeout 10 "
              "memory 1 error 1");
    // Built with 12 because the helper can't take less, then set to 0. With no run done there is
    // no pace to reckon from, so the time left is "?".
    TBatchProgress start = Progress(12, 40, 0.2);
    start.Done = 0;
    EXPECT_EQ(ProgressLine(start, 100).substr(0, 33), "[....................] 0/40 0:00 ");
    EXPECT_NE(ProgressLine(start, 100).find("? left"), std::string::npos);
}

TEST(ProgressText, a_narrow_terminal_gets_a_narrower_bar_then_a_cut_line) {
    const TBatchProgress progress = Progress(412, 1000, 12.4);
    const std::string wide = ProgressLine(progress, 100);
    const std::string narrow = ProgressLine(progress, 79);
    EXPECT_EQ(narrow.size(), 79U);
    // The wide line's bar takes 22 characters with its brackets, the narrow one 12. What follows
    // is the same in both, so the narrow line is 10 shorter and just fits in 79.
    EXPECT_EQ(narrow, "[####......]" + wide.substr(22)); // a bar of 10 in place of 20
    const std::string tiny = ProgressLine(progress, 30);
    // Here the bar is down to 5 cells, and the text is still too long, so it is cut at 30
    // characters, even inside a word.
    EXPECT_EQ(tiny, "[##...] 412/1000 0:12 ~0:18 le");
}

TEST(ProgressText, the_summary_line_gives_the_runs_the_time_and_the_counts) {
    EXPECT_EQ(SummaryLine(Progress(1000, 1000, 12.345)),
              "Batch: 1000 runs in 12.35 s; 988 answered, 10 timeout, 1 memory, 1 error");
    TBatchProgress one = Progress(12, 12, 0.5);
    one.Done = 1;
    // The helper's fixed counts of 10, 1 and 1 would not add up to a single run, so they are
    // replaced. One run also needs the singular "run".
    one.ByStatus = {1, 0, 0, 0};
    EXPECT_EQ(SummaryLine(one), "Batch: 1 run in 0.50 s; 1 answered, 0 timeout, 0 memory, 0 error");
}

} // namespace
} // namespace velmora

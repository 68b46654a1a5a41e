#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "model/Theory.h"
#include "run/BackgroundRun.h"
#include "support/RunText.h"

namespace velmora {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A chain of 3000 attacks searched to a great depth: its options take far
// longer than any test waits.
constexpr int kChainAttacks = 3000;

TRunInput DeepChain() {
    std::string text;
    for (int i = 0; i < kChainAttacks; ++i)
        text += "x" + std::to_string(i) + " x" + std::to_string(i + 1) + "\n";
    TRunInput input;
    input.Lines = test::Lines(text);
    input.Depth = 100000;
    input.ShowTrace = false;
    return input;
}

bool Contains(const std::vector<std::string>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

long long MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

TEST(BackgroundRun, GivesWhatARunInTheCallersThreadGives) {
    TTheory here;
    const test::RunResult expected = test::RunReport(here, "a b, b c\nd d", 7);

    TRunInput input;
    input.Lines = {"a b, b c", "d d"};
    input.Depth = 7;
    std::atomic<int> finished{0}, ended{0};
    TBackgroundRun run(
        std::make_unique<TTheory>(), input,
        [&](TRunResult& result) {
            EXPECT_EQ(ended.load(), 0);
            EXPECT_EQ(result.Outcome.Depth, 7);
            ++finished;
        },
        [&] { ++ended; });
    ASSERT_TRUE(run.WaitFor(10s));
    EXPECT_TRUE(run.Ended());
    TRunResult& result = run.Result();
    EXPECT_TRUE(result.End.Complete());
    EXPECT_EQ(result.Outcome.Depth, 7);
    EXPECT_FALSE(result.Outcome.Stopped());
    EXPECT_EQ(result.Rephrased.Lines, expected.Rephrased);
    EXPECT_EQ(result.Trace.Lines, expected.Trace);
    EXPECT_EQ(test::WithoutTimings(result.Options.Lines), expected.Options);
    EXPECT_EQ(test::WithoutTimings(result.Extensions.Lines), expected.Extensions);
    ASSERT_NE(result.Theory, nullptr);
    EXPECT_EQ(test::Names(result.Theory->Args), "a |b |c |d ");
    EXPECT_EQ(finished.load(), 1);
    // `ended` may still be on its way just after the run counts as ended.
    while (ended.load() == 0)
        std::this_thread::yield();
    EXPECT_EQ(ended.load(), 1);
}

TEST(BackgroundRun, ReportsProgressAndStopsWithPartialResults) {
    TBackgroundRun run(std::make_unique<TTheory>(), DeepChain());
    EXPECT_FALSE(run.WaitFor(300ms));
    TProgress progress = run.Progress();
    EXPECT_EQ(progress.Stage, TStage::Options);
    EXPECT_EQ(progress.Total, std::size_t{kChainAttacks} + 1);
    EXPECT_GE(progress.Step, 1u);
    EXPECT_LT(progress.Step, progress.Total);

    const auto start = Clock::now();
    run.RequestStop();
    ASSERT_TRUE(run.WaitFor(2s));
    EXPECT_LT(MillisecondsSince(start), 200 * kSlowBuildFactor);
    const TRunResult& result = run.Result();
    EXPECT_TRUE(result.Outcome.Stopped());
    EXPECT_TRUE(Contains(result.Extensions.Lines, kRunStoppedLine));
    EXPECT_TRUE(Contains(result.Rephrased.Lines, kRunStoppedLine));
    EXPECT_TRUE(Contains(result.Options.Lines, "x0 :"));
}

TEST(BackgroundRun, GoingAwayStopsTheRun) {
    std::atomic<bool> ended{false};
    auto run = std::make_unique<TBackgroundRun>(std::make_unique<TTheory>(), DeepChain(),
                                                TBackgroundRun::TFinish{}, [&] { ended = true; });
    EXPECT_FALSE(run->WaitFor(100ms));
    const auto start = Clock::now();
    run.reset();
    EXPECT_LT(MillisecondsSince(start), TBackgroundRun::kGrace.count());
    EXPECT_TRUE(ended.load());
}

TEST(BackgroundRun, AnOwnerThatGoesLeavesAnUnendedRunBehind) {
    // A finish that takes a second stands for a run that is slow to end.
    auto finishing = std::make_shared<std::atomic<bool>>(false);
    auto finished = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<int>>(0);
    TRunInput input;
    input.Lines = {"a b"};
    auto run = std::make_unique<TBackgroundRun>(
        std::make_unique<TTheory>(), input,
        [finishing, finished](TRunResult&) {
            *finishing = true;
            std::this_thread::sleep_for(1s);
            *finished = true;
        },
        [ended] { ++*ended; });
    while (!*finishing)
        std::this_thread::yield();
    const auto start = Clock::now();
    run.reset();
    EXPECT_LT(MillisecondsSince(start), TBackgroundRun::kGrace.count() + 150);
    EXPECT_FALSE(finished->load());
    while (!*finished)
        std::this_thread::sleep_for(10ms);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(ended->load(), 0); // nobody is there to hear of it
}

TEST(BackgroundRun, LetsGoOfAnEarlierResultOnItsThreadBeforeTheRun) {
    // Says where and when it goes.
    struct TEarlier {
        TEarlier(std::thread::id* releasedOn, std::atomic<bool>* released)
            : ReleasedOn(releasedOn), Released(released) {}
        TEarlier(const TEarlier&) = delete;
        TEarlier& operator=(const TEarlier&) = delete;
        std::thread::id* ReleasedOn;
        std::atomic<bool>* Released;
        ~TEarlier() {
            *ReleasedOn = std::this_thread::get_id();
            *Released = true;
        }
    };
    std::thread::id releasedOn;
    std::atomic<bool> released{false};
    auto earlier = std::make_shared<const TEarlier>(&releasedOn, &released);
    ASSERT_FALSE(released.load());
    TRunInput input;
    input.Lines = {"a b"};
    bool releasedBeforeFinish = false;
    TBackgroundRun run(
        std::make_unique<TTheory>(), input,
        [&](TRunResult&) { releasedBeforeFinish = released.load(); }, {}, std::move(earlier));
    run.Wait();
    EXPECT_TRUE(releasedBeforeFinish);
    EXPECT_NE(releasedOn, std::this_thread::get_id());
}

TEST(BackgroundRun, FailureOfTheFinishIsKept) {
    TRunInput input;
    input.Lines = {"a b"};
    TBackgroundRun run(std::make_unique<TTheory>(), input,
                       [](TRunResult&) { throw std::runtime_error("no room"); });
    run.Wait();
    EXPECT_EQ(run.Result().End.End, TEnd::Failed);
    EXPECT_EQ(run.Result().End.Reason, "no room");
}

// One argument attacked by very many, on one line: every phase of its run,
// from reading the line on, handles all the attackers at once.
TRunInput OneAttackedByMany(int attackers) {
    std::string line = "a";
    line.reserve(static_cast<std::size_t>(attackers) * 8);
    for (int i = 0; i < attackers; ++i)
        line += " a" + std::to_string(i);
    TRunInput input;
    input.Lines = {std::move(line)};
    return input;
}

TEST(BackgroundRun, StopsARunOfOneWideStatementWithinHalfASecondAtAnyMoment) {
    const TRunInput input = OneAttackedByMany(300000);
    for (const int delay : {0, 100, 250, 500, 1000, 1500, 2500}) {
        TBackgroundRun run(std::make_unique<TTheory>(), input);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        if (run.Ended())
            break;
        const auto start = Clock::now();
        run.RequestStop();
        run.Wait();
        EXPECT_LT(MillisecondsSince(start), 500 * kSlowBuildFactor)
            << "stopped " << delay << " ms into the run";
    }
}

// A run of one argument attacked by 1.2 million goes through phases that
// each handle all the attackers at once: reading, rephrasing, the grounded
// extension, and the first steps of the search of the attacked argument,
// which begins when the progress first names an argument. Each is stopped
// within half a second; moments before the search are found from when it
// began in a first run.
TEST(BackgroundRun, StopsEveryPhaseOfOneArgumentAttackedByMillionsWithinHalfASecond) {
    // A sanitizer build would hold several times the 1.7 GB that each of
    // these runs takes; the test above stops such a run there.
    if (kSlowBuildFactor > 1)
        GTEST_SKIP() << "too large for a sanitizer build";
    const TRunInput input = OneAttackedByMany(1'200'000);
    auto stopAndCheck = [](TBackgroundRun& run, const std::string& moment) {
        if (run.Ended())
            return;
        const auto start = Clock::now();
        run.RequestStop();
        run.Wait();
        EXPECT_LT(MillisecondsSince(start), 500 * kSlowBuildFactor) << "stopped " << moment;
        // Whatever the moment, the Rephrased pane ends by saying so.
        const std::vector<std::string>& rephrased = run.Result().Rephrased.Lines;
        ASSERT_GE(rephrased.size(), 3u) << moment;
        EXPECT_EQ(rephrased.back(), "***") << moment;
        const std::string& warning = rephrased[rephrased.size() - 2];
        EXPECT_TRUE(warning == kRunStoppedLine ||
                    (warning.starts_with("The run was stopped while ") &&
                     warning.ends_with("; nothing was analysed.")))
            << moment << ": " << warning;
    };

    // The first run is stopped as the search begins, in the first steps of
    // the attacked argument's search.
    long long searchBegan = 0;
    {
        const auto begun = Clock::now();
        TBackgroundRun run(std::make_unique<TTheory>(), input);
        while (run.Progress().Total == 0 && !run.Ended())
            std::this_thread::sleep_for(1ms);
        searchBegan = MillisecondsSince(begun);
        stopAndCheck(run, "as the search began");
    }
    // Before the search: the grounded extension, then rephrasing. After it:
    // the later steps of the first search.
    for (const long long before : {200LL, 550LL, -250LL}) {
        const long long at = std::max(0LL, searchBegan - before);
        TBackgroundRun run(std::make_unique<TTheory>(), input);
        std::this_thread::sleep_for(std::chrono::milliseconds(at));
        stopAndCheck(run, std::to_string(at) + " ms into the run (the search began at " +
                              std::to_string(searchBegan) + " ms)");
    }
}

} // namespace
} // namespace velmora

#pragma once
// An analysis run on a thread of its own, so that the window goes on while
// a long run works. The run owns the theory and a copy of its input while it
// runs; it shares only the stop request and the latest progress with whoever
// started it.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "model/Pane.h"
#include "model/RunControl.h"
#include "run/AnalysisRun.h"

namespace velmora {

class TTheory;

// What a run leaves behind.
struct TRunResult {
    std::unique_ptr<TTheory> Theory;
    MemoryPane Rephrased;
    MemoryPane Trace;
    MemoryPane Options;
    MemoryPane Extensions;
    TRunOutcome Outcome;
    std::exception_ptr Error; // set when the run failed, e.g. out of memory
};

class TBackgroundRun {
public:
    // Called on the run's thread: `finish` after the run, before it counts
    // as ended (to prepare the result for showing), `ended` once it has.
    using TFinish = std::function<void(TRunResult&)>;
    using TEnded = std::function<void()>;

    // Starts the run at once.
    TBackgroundRun(std::unique_ptr<TTheory> theory, TRunInput input, TFinish finish = {},
                   TEnded ended = {});
    // Asks the run to stop and waits for its thread.
    ~TBackgroundRun();
    TBackgroundRun(const TBackgroundRun&) = delete;
    TBackgroundRun& operator=(const TBackgroundRun&) = delete;

    // The run stops at its next check and keeps what it has found.
    void RequestStop() { StopRequest.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return StopRequest.load(std::memory_order_relaxed); }

    // Waits at most `timeout`; true once the run has ended.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Waits for the end.
    void Wait();
    bool Ended() const;

    // The latest progress reported; Total is 0 before the first report.
    TProgress Progress() const;

    // The run's result; only once it has ended.
    TRunResult& Result() { return Outcome; }

private:
    void Work(const TRunInput& input, const TFinish& finish, const TEnded& ended);

    TRunResult Outcome;
    std::atomic<bool> StopRequest{false};
    std::atomic<int> Stage{0};
    std::atomic<std::uint64_t> Step{0};
    std::atomic<std::uint64_t> Total{0};

    mutable std::mutex Lock;
    std::condition_variable EndedSignal;
    bool HasEnded = false;

    std::thread Worker; // last: starts once everything above exists
};

} // namespace velmora

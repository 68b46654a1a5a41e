#pragma once
// An analysis run on a thread of its own, so that the window goes on while
// a long run works. The run owns the theory and a copy of its input while it
// runs; it shares only the stop request and the latest progress with whoever
// started it.
//
// Whoever started a run may go before it ends: the run is then asked to
// stop, and after a short grace it is left to end on its own thread, which
// frees what the run holds. So closing a window never waits for a run to
// list or free a large result.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/Pane.h"
#include "base/RunControl.h"
#include "base/WorkEnd.h"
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
    MemoryPane Labellings; // of the semantics the input asks for
    TRunOutcome Outcome;
    // Complete once the run has done its work (Outcome says how that ended);
    // MemoryBound when memory ran out under way, the panes holding what it
    // had; Failed, with the reason, when it could not go on or be shown.
    TWorkEnd End;
};

// A sanitizer build's code runs several times slower, so it waits as many
// times longer for a run to do as much work.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr int kSlowBuildFactor = 3;
#else
inline constexpr int kSlowBuildFactor = 1;
#endif

class TBackgroundRun {
public:
    // Called on the run's thread: `finish` after the run, before it counts
    // as ended (to prepare the result for showing), `ended` once it has.
    // Neither is called once the owner has gone and left the run behind.
    using TFinish = std::function<void(TRunResult&)>;
    using TEnded = std::function<void()>;

    // How long going away waits for a run that was asked to stop.
    static constexpr std::chrono::milliseconds kGrace{200 * kSlowBuildFactor};

    // Starts the run at once. `release` is what the caller holds from an
    // earlier run: the run's thread lets go of it before the run starts, so
    // that freeing a large result neither holds up the caller nor counts
    // against this run's memory bound.
    TBackgroundRun(std::unique_ptr<TTheory> theory, TRunInput input, TFinish finish = {},
                   TEnded ended = {}, std::shared_ptr<const void> release = {});
    // Asks the run to stop and waits for it at most kGrace; a run still
    // under way then ends on its own.
    ~TBackgroundRun();
    TBackgroundRun(const TBackgroundRun&) = delete;
    TBackgroundRun& operator=(const TBackgroundRun&) = delete;

    // The run stops at its next check and keeps what it has found.
    void RequestStop() { State->StopRequest.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return State->StopRequest.load(std::memory_order_relaxed); }

    // Waits at most `timeout`; true once the run has ended.
    bool WaitFor(std::chrono::milliseconds timeout);
    // Waits for the end.
    void Wait();
    bool Ended() const;

    // The latest progress reported; Total is 0 before the first report.
    TProgress Progress() const;

    // The Extensions pane's lines that the run offers to show before its
    // end (see Pane::Preview), each offer once: none when there is no new
    // one. The result at the end replaces them.
    std::optional<std::vector<std::string>> TakePreview();

    // The run's result; only once it has ended.
    TRunResult& Result() { return State->Outcome; }

private:
    // What the run's thread and its owner share; the last of them frees it.
    struct TState {
        TRunResult Outcome;
        std::atomic<bool> StopRequest{false};
        std::atomic<int> Stage{0};
        std::atomic<std::uint64_t> Step{0};
        std::atomic<std::uint64_t> Total{0};

        std::mutex PreviewLock;
        std::optional<std::vector<std::string>> Preview;

        std::mutex Lock;
        std::condition_variable EndedSignal;
        bool HasEnded = false;
        bool LeftBehind = false; // the owner has gone
        bool Releasing = false;  // ended, and still freeing a theory read in part
    };

    static void Work(const std::shared_ptr<TState>& state, const TRunInput& input,
                     const TFinish& finish, const TEnded& ended);

    std::shared_ptr<TState> State;
    std::thread Worker; // last: starts once everything above exists
};

} // namespace velmora

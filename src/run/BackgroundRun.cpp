#include "run/BackgroundRun.h"

#include <utility>

#include "model/Theory.h"

namespace velmora {

TBackgroundRun::TBackgroundRun(std::unique_ptr<TTheory> theory, TRunInput input, TFinish finish,
                               TEnded ended, std::shared_ptr<const void> release)
    : State(std::make_shared<TState>()) {
    State->Outcome.Theory = std::move(theory);
    Worker = std::thread([state = State, input = std::move(input), finish = std::move(finish),
                          ended = std::move(ended), release = std::move(release)]() mutable {
        release.reset();
        Work(state, input, finish, ended);
    });
}

TBackgroundRun::~TBackgroundRun() {
    RequestStop();
    WaitFor(kGrace);
    {
        std::lock_guard<std::mutex> guard(State->Lock);
        // A run still under way, or one still letting go of a theory it read
        // in part, ends on its own.
        if (!State->HasEnded || State->Releasing) {
            State->LeftBehind = true;
            Worker.detach();
            return;
        }
    }
    Worker.join();
}

void TBackgroundRun::Work(const std::shared_ptr<TState>& state, const TRunInput& input,
                          const TFinish& finish, const TEnded& ended) {
    TState& run = *state;
    TRunControl control(&run.StopRequest, [&run](const TProgress& progress) {
        run.Stage.store(static_cast<int>(progress.Stage), std::memory_order_relaxed);
        run.Step.store(progress.Step, std::memory_order_relaxed);
        run.Total.store(progress.Total, std::memory_order_relaxed);
    });
    TRunResult& result = run.Outcome;
    try {
        TRunPanes panes{result.Rephrased, result.Trace, result.Options, result.Extensions};
        result.Outcome = RunAnalysis(*result.Theory, input, panes, control);
    } catch (...) {
        result.Error = std::current_exception();
    }
    // A theory read in part is freed once the run has ended, so that its
    // owner sees the stop at once.
    std::shared_ptr<void> unread = std::move(result.Outcome.Unread);
    if (finish && !result.Error) {
        bool leftBehind = false;
        {
            std::lock_guard<std::mutex> guard(run.Lock);
            leftBehind = run.LeftBehind;
        }
        if (!leftBehind) {
            try {
                finish(result);
            } catch (...) {
                result.Error = std::current_exception();
            }
        }
    }
    // `ended` is called under the lock, so that the owner cannot go while it
    // is being called; it must only pass the news on.
    {
        std::lock_guard<std::mutex> guard(run.Lock);
        run.HasEnded = true;
        run.Releasing = unread != nullptr;
        run.EndedSignal.notify_all();
        if (ended && !run.LeftBehind)
            ended();
    }
    if (unread) {
        unread.reset();
        std::lock_guard<std::mutex> guard(run.Lock);
        run.Releasing = false;
    }
}

bool TBackgroundRun::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> guard(State->Lock);
    return State->EndedSignal.wait_for(guard, timeout, [this] { return State->HasEnded; });
}

void TBackgroundRun::Wait() {
    std::unique_lock<std::mutex> guard(State->Lock);
    State->EndedSignal.wait(guard, [this] { return State->HasEnded; });
}

bool TBackgroundRun::Ended() const {
    std::lock_guard<std::mutex> guard(State->Lock);
    return State->HasEnded;
}

TProgress TBackgroundRun::Progress() const {
    return TProgress{static_cast<TStage>(State->Stage.load(std::memory_order_relaxed)),
                     State->Step.load(std::memory_order_relaxed),
                     State->Total.load(std::memory_order_relaxed)};
}

} // namespace velmora

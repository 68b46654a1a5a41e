#include "run/BackgroundRun.h"

#include <utility>

#include "model/Theory.h"

namespace velmora {

TBackgroundRun::TBackgroundRun(std::unique_ptr<TTheory> theory, TRunInput input, TFinish finish,
                               TEnded ended) {
    Outcome.Theory = std::move(theory);
    Worker = std::thread(&TBackgroundRun::Work, this, std::move(input), std::move(finish),
                         std::move(ended));
}

TBackgroundRun::~TBackgroundRun() {
    RequestStop();
    if (Worker.joinable())
        Worker.join();
}

void TBackgroundRun::Work(const TRunInput& input, const TFinish& finish, const TEnded& ended) {
    TRunControl control(&StopRequest, [this](const TProgress& progress) {
        Stage.store(static_cast<int>(progress.Stage), std::memory_order_relaxed);
        Step.store(progress.Step, std::memory_order_relaxed);
        Total.store(progress.Total, std::memory_order_relaxed);
    });
    try {
        TRunPanes panes{Outcome.Rephrased, Outcome.Trace, Outcome.Options, Outcome.Extensions};
        Outcome.Outcome = RunAnalysis(*Outcome.Theory, input, panes, control);
    } catch (...) {
        Outcome.Error = std::current_exception();
    }
    if (finish) {
        try {
            finish(Outcome);
        } catch (...) {
            Outcome.Error = std::current_exception();
        }
    }
    {
        std::lock_guard<std::mutex> guard(Lock);
        HasEnded = true;
    }
    EndedSignal.notify_all();
    if (ended)
        ended();
}

bool TBackgroundRun::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> guard(Lock);
    return EndedSignal.wait_for(guard, timeout, [this] { return HasEnded; });
}

void TBackgroundRun::Wait() {
    std::unique_lock<std::mutex> guard(Lock);
    EndedSignal.wait(guard, [this] { return HasEnded; });
}

bool TBackgroundRun::Ended() const {
    std::lock_guard<std::mutex> guard(Lock);
    return HasEnded;
}

TProgress TBackgroundRun::Progress() const {
    return TProgress{static_cast<TStage>(Stage.load(std::memory_order_relaxed)),
                     Step.load(std::memory_order_relaxed), Total.load(std::memory_order_relaxed)};
}

} // namespace velmora

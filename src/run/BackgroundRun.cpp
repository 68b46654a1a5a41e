/*
 * Runs one analysis on its own thread and passes its state between that thread and the owner. The
 * constructor starts Work, which fills the shared result, lets the finish callback prepare it,
 * then marks the end and wakes the waiters. Lock guards the flags for the end, the owner's leaving
 * and the late release; previews have their own lock and progress goes through atomics. The result
 * has no lock, so the owner must see the end before reading it.
 */
#include "run/BackgroundRun.h"

#include <utility>

#include "model/Theory.h"

namespace velmora {

namespace {

// The run's Extensions pane: its lines go to `Inner`, and a preview of
// them to whoever takes it.
class TPreviewingPane final : public Pane {
public:
    TPreviewingPane(Pane& inner, std::mutex& lock, std::optional<std::vector<std::string>>& preview)
        : Inner(inner), Lock(lock), Offer(preview) {}

    void Clear() override { Inner.Clear(); }
    void Append(std::string_view line) override { Inner.Append(line); }
    void AppendLines(std::vector<std::string> lines) override {
        Inner.AppendLines(std::move(lines));
    }
    std::size_t Count() const override { return Inner.Count(); }
    const std::string& Line(std::size_t index) const override { return Inner.Line(index); }
    bool Full() const override { return Inner.Full(); }
    void Preview(std::vector<std::string> lines) override {
        // An offer not yet taken is replaced, so the owner gets the newest one.
        std::lock_guard<std::mutex> guard(Lock);
        Offer = std::move(lines);
    }

private:
    Pane& Inner;
    std::mutex& Lock;
    std::optional<std::vector<std::string>>& Offer;
};

} // namespace

TBackgroundRun::TBackgroundRun(std::unique_ptr<TTheory> theory, TRunInput input, TFinish finish,
                               TEnded ended, std::shared_ptr<const void> release)
    : State(std::make_shared<TState>()) {
    State->Outcome.Theory = std::move(theory);
    // The thread holds its own reference to the state, so a detached run can outlive this object.
    // The lambda is mutable so that it can reset the release it captured.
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
        // Lock is held from the test until the flag is set, so Work cannot mark the end in
        // between: it either has ended already or will see LeftBehind and skip the ended callback.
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
        // The three values are stored one by one, so Progress may pair the stage of one report
        // with the step of another.
        run.Stage.store(static_cast<int>(progress.Stage), std::memory_order_relaxed);
        run.Step.store(progress.Step, std::memory_order_relaxed);
        run.Total.store(progress.Total, std::memory_order_relaxed);
    });
    TRunResult& result = run.Outcome;
    try {
        TPreviewingPane extensions(result.Extensions, run.PreviewLock, run.Preview);
        TRunPanes panes{result.Rephrased, result.Trace, result.Options, extensions,
                        &result.Labellings};
        result.Outcome = RunAnalysis(*result.Theory, input, panes, control);
    } catch (const std::bad_alloc&) {
        result.End = {TEnd::MemoryBound, "there was not enough memory"};
    } catch (const std::exception& error) {
        result.End = TWorkEnd::Failure(error.what());
    }
    // A theory read in part is freed once the run has ended, so that its
    // owner sees the stop at once.
    std::shared_ptr<void> unread = std::move(result.Outcome.Unread);
    // A run that ran out of memory still gets here with what its panes hold; a failed one does
    // not.
    if (finish && result.End.End != TEnd::Failed) {
        bool leftBehind = false;
        {
            std::lock_guard<std::mutex> guard(run.Lock);
            leftBehind = run.LeftBehind;
        }
        if (!leftBehind) {
            try {
                finish(result);
            } catch (const std::bad_alloc&) {
                result.End = TWorkEnd::Failure("there was not enough memory to show its results");
            } catch (const std::exception& error) {
                result.End = TWorkEnd::Failure(error.what());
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
        // The mutex is not recursive: calling Ended, Wait or WaitFor from this callback would
        // deadlock.
        if (ended && !run.LeftBehind)
            ended();
    }
    if (unread) {
        // Freed outside the lock, so that a large theory does not hold up Ended or WaitFor.
        unread.reset();
        std::lock_guard<std::mutex> guard(run.Lock);
        run.Releasing = false;
    }
}

bool TBackgroundRun::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> guard(State->Lock);
    // The predicate covers a run that ended before the wait began, as well as spurious wake-ups.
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

std::optional<std::vector<std::string>> TBackgroundRun::TakePreview() {
    std::lock_guard<std::mutex> guard(State->PreviewLock);
    std::optional<std::vector<std::string>> preview = std::move(State->Preview);
    // A moved-from optional still counts as holding a value, so without the reset the next call
    // would return an offer again.
    State->Preview.reset();
    return preview;
}

TProgress TBackgroundRun::Progress() const {
    return TProgress{static_cast<TStage>(State->Stage.load(std::memory_order_relaxed)),
                     State->Step.load(std::memory_order_relaxed),
                     State->Total.load(std::memory_order_relaxed)};
}

} // namespace velmora

#pragma once
// What a long computation is handed by whoever runs it: a stop request it
// polls, and a progress callback it reports to. Both are optional; a default
// control never stops and reports nowhere.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace velmora {

enum class TStage {
    Options,   // the options of argument Step of Total
    Preferred, // assignment Step of the Total that the search examines
};

struct TProgress {
    TStage Stage;
    std::uint64_t Step;
    std::uint64_t Total;
};

class TRunControl {
public:
    TRunControl() = default;
    // `withinBound`, when given, tells whether listing what a stopped
    // computation found may go on: whether the memory bound still holds.
    TRunControl(const std::atomic<bool>* stopRequest,
                std::function<void(const TProgress&)> progress,
                std::function<bool()> withinBound = nullptr)
        : StopRequest(stopRequest), OnProgress(std::move(progress)),
          WithinBound(std::move(withinBound)) {}

    // The control `base` with one more reason to stop, `alsoStop`; progress
    // goes to `base`, which must outlive this control. `withinBound`, when
    // given, takes the place of the base's, and so does `mayTake`, which
    // answers MayTake.
    TRunControl(const TRunControl& base, const std::atomic<bool>* alsoStop,
                std::function<bool()> withinBound = nullptr,
                std::function<bool(std::size_t)> mayTake = nullptr)
        : StopRequest(alsoStop), Base(&base), WithinBound(std::move(withinBound)),
          Take(std::move(mayTake)) {}

    // A control that never stops, whose computations may take `room` bytes
    // at most in one block: for readers and drawings run where no memory
    // guard watches (a fuzz target, a test).
    static TRunControl WithRoom(std::size_t room) {
        TRunControl control;
        control.Take = [room](std::size_t bytes) { return bytes <= room; };
        return control;
    }

    // True once the runner has asked the computation to stop. A stopped
    // computation keeps what it has found so far.
    bool StopRequested() const {
        return (StopRequest != nullptr && StopRequest->load(std::memory_order_relaxed)) ||
               (Base != nullptr && Base->StopRequested());
    }

    // After a stop, whether the computation may go on listing what it has
    // found; always, unless the runner bounds it.
    bool MayListMore() const {
        if (WithinBound)
            return WithinBound();
        return Base == nullptr || Base->MayListMore();
    }

    // Whether the computation may take `bytes` more at once, in one block
    // that it cannot stop in (a header's arguments, a layout by Graphviz, a
    // large list's next room): whether that leaves it within the memory
    // bound. Always, unless the runner bounds it. A memory guard that says
    // no has reached its bound: the computation stops, as it would have
    // once the block was taken.
    bool MayTake(std::size_t bytes) const {
        if (Take)
            return Take(bytes);
        return Base == nullptr || Base->MayTake(bytes);
    }

    void Report(TStage stage, std::uint64_t step, std::uint64_t total) const {
        if (OnProgress)
            OnProgress(TProgress{stage, step, total});
        else if (Base != nullptr)
            Base->Report(stage, step, total);
    }

    // The same stop request, with `also` told of every progress report
    // before this control's own callback.
    TRunControl AlsoReportingTo(std::function<void(const TProgress&)> also) const {
        TRunControl control(StopRequest, [also = std::move(also), own = OnProgress,
                                          base = Base](const TProgress& progress) {
            also(progress);
            if (own)
                own(progress);
            else if (base != nullptr)
                base->Report(progress.Stage, progress.Step, progress.Total);
        });
        control.Base = Base;
        control.WithinBound = WithinBound;
        control.Take = Take;
        return control;
    }

private:
    const std::atomic<bool>* StopRequest = nullptr;
    const TRunControl* Base = nullptr;
    std::function<void(const TProgress&)> OnProgress;
    std::function<bool()> WithinBound;
    std::function<bool(std::size_t)> Take;
};

} // namespace velmora

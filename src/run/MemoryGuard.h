#pragma once
// Keeps a run within a memory bound. The bound counts what the run allocates
// from the moment the guard is made: the blocks the process's allocator holds
// in use, in its heaps and mapped on their own. So what the process held
// before the run (a window showing the last run's large results, say) never
// counts against it, and neither does memory that an earlier run freed and
// the allocator keeps resident for reuse: a run measured by the growth of the
// resident memory would fill that memory without growing, and so be let run
// further in a window that has run before than in a fresh one. The same run
// is measured the same whatever ran before it. While the guard lives, a
// watcher thread looks at the memory every few milliseconds; at three
// quarters of the bound (the rest is room for listing the results) it
// raises the stop request that the run's computations poll, beside the
// runner's own, which they see at once. So a run that would grow past the
// bound ends as a stopped run does, with what it found so far.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>

#include "base/RunControl.h"

namespace velmora {

// The resident memory of this process in bytes, or 0 when it cannot be read.
std::size_t ResidentBytes();

// The bytes the process's allocator holds in use now, or 0 when it cannot
// tell: the blocks in use in its heaps and those it mapped on their own, not
// the memory it keeps free for reuse.
std::size_t AllocatedBytes();

// What the bound counts: the allocation, or the resident memory where the
// allocator cannot tell. Work spent before a guard is counted in it.
std::size_t HeldBytes();

// Whether a watcher thread reads the resident memory while the guard lives.
// Without one the bound is checked when the guard is made and by CheckNow
// alone: for work that cannot grow much past what its input took, which then
// starts no thread.
enum class TWatch { Thread, None };

class TMemoryGuard {
public:
    // `outer` is the runner's control: its stop request is passed on, and
    // progress goes to it. `spentBefore` is memory the runner spent on the
    // run before the guard was made (reading its input, say), which counts
    // against the bound too.
    TMemoryGuard(std::size_t budget, const TRunControl& outer, std::size_t spentBefore = 0,
                 TWatch watch = TWatch::Thread);
    ~TMemoryGuard();
    TMemoryGuard(const TMemoryGuard&) = delete;
    TMemoryGuard& operator=(const TMemoryGuard&) = delete;

    // The control to hand the run's computations. Its MayTake says whether
    // a block of that many bytes leaves the run below the point at which
    // the guard stops it; a block that would not is the bound reached, and
    // stops the run.
    const TRunControl& Control() const { return Inner; }
    // Whether the bound was passed (rather than the runner asking to stop).
    bool Exceeded() const { return OverBudget.load(); }
    // Checks the bound now, as the watcher would, with the allocator's count
    // taken now where the bound is near.
    bool CheckNow();
    // What the run has allocated so far, less what it freed (0 when the
    // process holds less than at the start). Where the allocator cannot tell,
    // the growth of the resident memory stands in.
    std::size_t Used() const;
    // True while the run has used no more than the whole bound: listing what
    // a stopped run found goes on only while this holds.
    bool WithinBound() const;

private:
    void Watch();
    // Whether the run may take `bytes` more before the guard stops it; if
    // not, the guard stops it now.
    bool Admit(std::size_t bytes);
    // How recent the allocator's count must be: counted now, for a check
    // asked for, or within the last few tens of milliseconds, for the
    // watcher's looks and the checks in the computations' loops.
    enum class TCount { Fresh, Recent };
    bool Look(TCount count);
    // Whether the run holds more than `limit` bytes.
    bool Over(std::size_t limit, TCount count) const;
    // The run's use by the allocator's count, the resident memory's growth
    // since added where an earlier count stands in.
    std::size_t ExactUse(std::size_t resident, TCount count) const;

    const std::size_t Budget;
    const std::size_t Baseline;      // what the process held when the run started
    const std::size_t StartResident; // the resident memory then
    const std::size_t StartFree;     // what the allocator then kept free, and the spent
    const TRunControl& Outer;
    std::atomic<bool> Stop{false};
    std::atomic<bool> OverBudget{false};
    TRunControl Inner;
    std::mutex Mutex;
    std::condition_variable Wake;
    bool Done = false;
    std::thread Watcher;
    struct TExactCount {
        bool Counted = false;
        std::chrono::steady_clock::time_point At;
        std::size_t Use = 0;
        std::size_t Resident = 0; // the resident memory at the count
    };
    mutable std::mutex ExactMutex;
    mutable TExactCount Exact;
};

} // namespace velmora

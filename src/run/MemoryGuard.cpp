#include "run/MemoryGuard.h"

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <malloc.h>
#include <mutex>
#include <unistd.h>

#include "base/Sanitizers.h"

#if defined(VELMORA_SANITIZED_ALLOCATOR)
// The sanitizers' allocator interface, which GCC ships no header for.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the runtime's own name
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "run/Limits.h"

namespace velmora {

std::size_t ResidentBytes() {
    // The second field of statm is the resident set, in pages.
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr)
        return 0;
    unsigned long size = 0;
    unsigned long resident = 0;
    int read = std::fscanf(statm, "%lu %lu", &size, &resident);
    std::fclose(statm);
    if (read != 2)
        return 0;
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::size_t AllocatedBytes() {
#if defined(VELMORA_SANITIZED_ALLOCATOR)
    // The sanitizer's allocator stands in for the system's, and counts
    // without its quarantine of freed blocks.
    return __sanitizer_get_current_allocated_bytes();
#elif defined(__GLIBC__)
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#else
    return 0;
#endif
}

namespace {

std::size_t Less(std::size_t a, std::size_t b) {
    return a > b ? a - b : 0;
}

// The memory the allocator keeps free for reuse, or 0 when it cannot tell.
std::size_t FreeKeptBytes() {
#if !defined(VELMORA_SANITIZED_ALLOCATOR) && defined(__GLIBC__)
    return mallinfo2().fordblks;
#else
    return 0;
#endif
}

// How long an exact count stands in for a new one, the resident memory's
// growth since then added.
constexpr auto kExactCountLasts = std::chrono::milliseconds(50);

} // namespace

std::size_t HeldBytes() {
    const std::size_t allocated = AllocatedBytes();
    return allocated > 0 ? allocated : ResidentBytes();
}

TMemoryGuard::TMemoryGuard(std::size_t budget, const TRunControl& outer, std::size_t spentBefore,
                           TWatch watch)
    : Budget(budget), Baseline(Less(HeldBytes(), spentBefore)), StartResident(ResidentBytes()),
      StartFree(FreeKeptBytes() + spentBefore), Outer(outer),
      Inner(
          outer, &Stop, [this] { return WithinBound(); },
          [this](std::size_t bytes) { return Admit(bytes); }) {
    CheckNow();
    if (watch == TWatch::Thread)
        Watcher = std::thread([this] { Watch(); });
}

TMemoryGuard::~TMemoryGuard() {
    if (!Watcher.joinable())
        return;
    {
        std::lock_guard lock(Mutex);
        Done = true;
    }
    Wake.notify_one();
    Watcher.join();
}

bool TMemoryGuard::CheckNow() {
    return Look(TCount::Fresh);
}

bool TMemoryGuard::Look(TCount count) {
    if (Outer.StopRequested())
        Stop = true;
    // Listing what a stopped run found takes memory too, so the computations
    // stop before the whole bound.
    if (Over(TMemoryShares{Budget}.Stop(), count)) {
        OverBudget = true;
        Stop = true;
    }
    return Stop;
}

bool TMemoryGuard::Admit(std::size_t bytes) {
    // Asked for room, the guard checks its bound as the watcher would: one
    // without a watcher learns of it so.
    Look(TCount::Recent);
    const std::size_t stop = TMemoryShares{Budget}.Stop();
    if (!Over(Less(stop, bytes), TCount::Recent) && bytes <= stop)
        return true;
    // The block would take the run past the point at which the guard stops
    // it, and before the watcher could see it: the bound is reached now.
    OverBudget = true;
    Stop = true;
    return false;
}

bool TMemoryGuard::WithinBound() const {
    return !Over(TMemoryShares{Budget}.Listing(), TCount::Recent);
}

std::size_t TMemoryGuard::Used() const {
    return Less(HeldBytes(), Baseline);
}

bool TMemoryGuard::Over(std::size_t limit, TCount count) const {
#if defined(VELMORA_SANITIZED_ALLOCATOR)
    (void)count;
    return Used() > limit;
#else
    // The run cannot hold more than the resident memory's growth and all
    // that the allocator kept free at the start, which it may have filled
    // without growing. Reading that costs microseconds; the exact count
    // walks every free block under the heap's lock (hundreds of
    // milliseconds on a heap of millions of holes, which holds up the
    // run's allocations meanwhile), so it is asked only near the limit.
    const std::size_t resident = ResidentBytes();
    if (Less(resident, StartResident) + StartFree <= limit)
        return false;
    return ExactUse(resident, count) > limit;
#endif
}

std::size_t TMemoryGuard::ExactUse(std::size_t resident, TCount count) const {
    std::lock_guard lock(ExactMutex);
    const auto now = std::chrono::steady_clock::now();
    if (count == TCount::Fresh || !Exact.Counted || now - Exact.At >= kExactCountLasts) {
        Exact = {true, now, Used(), resident};
        return Exact.Use;
    }
    return Exact.Use + Less(resident, Exact.Resident);
}

void TMemoryGuard::Watch() {
    std::unique_lock lock(Mutex);
    while (!Done) {
        if (Wake.wait_for(lock, std::chrono::milliseconds(5), [this] { return Done; }))
            break;
        Look(TCount::Recent);
    }
}

} // namespace velmora

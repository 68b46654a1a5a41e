#pragma once
// The peak of the memory a piece of work allocates, for the fuzz targets
// that hold a run to its memory bound. Under AddressSanitizer (the fuzz
// build, the sanitizer build) the sanitizer's allocator tells of every block
// it hands out and takes back, so the peak is exact, whatever the process
// freed before and whichever thread allocates. Elsewhere the peak is that of
// the resident memory, from a start at which the allocator has given back
// what it keeps free, so that memory freed by earlier work cannot hide
// growth.

#include <atomic>
#include <cstddef>
#include <optional>

#include "base/Sanitizers.h"
#include "support/PeakMemory.h"

#if !defined(VELMORA_ADDRESS_SANITIZER)
#include <malloc.h>
#endif

#if defined(VELMORA_ADDRESS_SANITIZER)
// The sanitizers' allocator interface, which GCC ships no header for.
// NOLINTBEGIN(bugprone-reserved-identifier): the runtime's own names
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*onMalloc)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
}
// NOLINTEND(bugprone-reserved-identifier)
#endif

namespace velmora::fuzz {

#if defined(VELMORA_ADDRESS_SANITIZER)

// Whether the peak is the allocation's own, block by block.
inline constexpr bool kExactPeak = true;

namespace detail {

// Blocks allocated before the start may be freed in the work and take the
// count below where it started: it starts high enough that it cannot wrap.
inline constexpr std::size_t kStart = std::size_t{1} << 62;

inline std::atomic<std::size_t> Held{kStart};
inline std::atomic<std::size_t> Peak{kStart};

inline void OnMalloc(const volatile void* /*block*/, std::size_t size) {
    const std::size_t held = Held.fetch_add(size, std::memory_order_relaxed) + size;
    std::size_t peak = Peak.load(std::memory_order_relaxed);
    while (held > peak && !Peak.compare_exchange_weak(peak, held, std::memory_order_relaxed)) {
    }
}

inline void OnFree(const volatile void* block) {
    // Called before the block goes, while its size can still be asked.
    Held.fetch_sub(__sanitizer_get_allocated_size(block), std::memory_order_relaxed);
}

} // namespace detail

// Counts the allocations from now on; the peak is measured from here. False
// when the hooks cannot be installed.
inline bool StartAllocationPeak() {
    static const bool installed =
        __sanitizer_install_malloc_and_free_hooks(detail::OnMalloc, detail::OnFree) != 0;
    detail::Held = detail::kStart;
    detail::Peak = detail::kStart;
    return installed;
}

// What the work allocated at its peak over the start, less what it had freed
// of the start's blocks by then.
inline std::optional<std::size_t> AllocationPeak() {
    const std::size_t peak = detail::Peak.load();
    return peak > detail::kStart ? peak - detail::kStart : 0;
}

#else

inline constexpr bool kExactPeak = false;

inline std::optional<std::size_t>& StartResident() {
    static std::optional<std::size_t> start;
    return start;
}

inline bool StartAllocationPeak() {
    malloc_trim(0);
    if (!test::ResetPeakResident())
        return false;
    StartResident() = test::PeakResidentBytes();
    return StartResident().has_value();
}

inline std::optional<std::size_t> AllocationPeak() {
    const std::optional<std::size_t> peak = test::PeakResidentBytes();
    if (!peak || !StartResident())
        return std::nullopt;
    return *peak > *StartResident() ? *peak - *StartResident() : 0;
}

#endif

} // namespace velmora::fuzz

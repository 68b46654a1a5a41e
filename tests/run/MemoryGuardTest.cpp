// The memory guard with and without its watcher thread: either way the
// bound holds where it is checked, and only the watcher checks it unasked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include <malloc.h>

#include "run/MemoryGuard.h"

namespace velmora {
namespace {

constexpr std::size_t kBudget = std::size_t{16} << 20;

// Touches `bytes` of fresh memory, so that it is resident.
std::unique_ptr<char[]> Resident(std::size_t bytes) {
    auto block = std::make_unique<char[]>(bytes);
    std::memset(block.get(), 1, bytes);
    return block;
}

bool StopsWithin(const TMemoryGuard& guard, std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!guard.Control().StopRequested() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return guard.Control().StopRequested();
}

TEST(MemoryGuard, the_watcher_stops_a_run_that_grows_past_the_bound) {
    const TRunControl outer;
    TMemoryGuard guard(kBudget, outer);
    EXPECT_FALSE(guard.Control().StopRequested());
    const auto block = Resident(kBudget);
    EXPECT_TRUE(StopsWithin(guard, std::chrono::seconds(2)));
    EXPECT_TRUE(guard.Exceeded());
}

TEST(MemoryGuard, without_a_watcher_the_bound_holds_where_it_is_checked) {
    const TRunControl outer;
    TMemoryGuard guard(kBudget, outer, 0, TWatch::None);
    // Past the whole bound, however closely the allocator counts.
    const auto block = Resident(kBudget + (std::size_t{1} << 20));
    // Nothing reads the memory unasked...
    EXPECT_FALSE(StopsWithin(guard, std::chrono::milliseconds(50)));
    // ...but a check sees the growth, and listing stops past the bound.
    EXPECT_TRUE(guard.CheckNow());
    EXPECT_TRUE(guard.Control().StopRequested());
    EXPECT_TRUE(guard.Exceeded());
    EXPECT_FALSE(guard.WithinBound());
}

TEST(MemoryGuard, without_a_watcher_what_was_spent_before_counts_at_once) {
    // The process holds more than this already: the bound counts it spent.
    constexpr std::size_t kSmall = std::size_t{1} << 20;
    const auto block = Resident(2 * kSmall);
    const TRunControl outer;
    const TMemoryGuard guard(kSmall, outer, kSmall, TWatch::None);
    EXPECT_TRUE(guard.Control().StopRequested());
    EXPECT_TRUE(guard.Exceeded());
}

// A block asked for before it is taken is let through only while it leaves
// the run below the point at which the guard stops it; one that would not
// is the bound reached at once, whether or not a watcher would have seen it.
TEST(MemoryGuard, a_block_that_would_pass_the_bound_is_refused_and_stops_the_run) {
    const TRunControl outer;
    TMemoryGuard guard(kBudget, outer, 0, TWatch::None);
    EXPECT_TRUE(guard.Control().MayTake(kBudget / 4));
    EXPECT_FALSE(guard.Control().StopRequested());
    EXPECT_FALSE(guard.Exceeded());
    EXPECT_FALSE(guard.Control().MayTake(kBudget));
    EXPECT_TRUE(guard.Control().StopRequested());
    EXPECT_TRUE(guard.Exceeded());
    // The refused block was never taken: listing what was found goes on.
    EXPECT_TRUE(guard.WithinBound());
}

// Memory that earlier work freed and the allocator keeps for reuse is no
// discount: work that fills it is counted all the same, so that the same
// work is measured the same whatever ran before it in the process.
TEST(MemoryGuard, memory_freed_before_and_reused_counts_against_the_bound) {
    constexpr std::size_t kBlock = 1000;
    constexpr std::size_t kBlocks = 40000; // 40 MB
    std::vector<std::unique_ptr<char[]>> earlier;
    for (std::size_t i = 0; i < 2 * kBlocks; ++i)
        earlier.push_back(Resident(kBlock));
    // Every other block freed: holes too small for the allocator to give
    // back to the system, which it fills first.
    for (std::size_t i = 0; i < earlier.size(); i += 2)
        earlier[i].reset();
    malloc_trim(0);
    const TRunControl outer;
    const TMemoryGuard guard(std::size_t{1} << 30, outer, 0, TWatch::None);
    // Filling the holes takes this run past three quarters of its bound.
    TMemoryGuard bounded(std::size_t{48} << 20, outer, 0, TWatch::None);
    EXPECT_FALSE(bounded.Exceeded());
    std::vector<std::unique_ptr<char[]>> work;
    work.reserve(kBlocks);
    for (std::size_t i = 0; i < kBlocks; ++i)
        work.push_back(Resident(kBlock));
    EXPECT_GE(guard.Used(), kBlocks * kBlock * 9 / 10);
    EXPECT_LT(guard.Used(), kBlocks * kBlock * 2);
    EXPECT_TRUE(bounded.CheckNow());
    EXPECT_TRUE(bounded.Exceeded());
}

// The allocator's exact count walks every free block under the heap's lock.
// On a heap of millions of holes, as a large run leaves while it frees what
// it held, that takes hundreds of milliseconds, and a run that checks its
// bound as it goes would wait for it at every look: far from the bound, the
// checks are as cheap as reading the resident memory.
TEST(MemoryGuard, checks_far_from_the_bound_stay_cheap_on_a_heap_of_many_holes) {
    std::vector<std::unique_ptr<char[]>> blocks;
    for (int i = 0; i < 2'000'000; ++i)
        blocks.push_back(std::make_unique<char[]>(48));
    for (std::size_t i = 0; i < blocks.size(); i += 2)
        blocks[i].reset();
    const TRunControl outer;
    TMemoryGuard guard(std::size_t{8} << 30, outer, 0, TWatch::None);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 200; ++i) {
        ASSERT_FALSE(guard.CheckNow());
        ASSERT_TRUE(guard.WithinBound());
        ASSERT_TRUE(guard.Control().MayTake(1));
    }
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::milliseconds(200))
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
}

} // namespace
} // namespace velmora

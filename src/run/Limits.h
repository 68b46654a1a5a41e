#pragma once
// The bounds a run keeps to, named once: its memory bound with the shares of
// it that each part may take, and the byte bounds of its two largest panes.

#include <chrono>
#include <cstddef>

namespace velmora {

// A run stops, with what it found so far, when it has added this much to the
// process's resident memory (every mode of the command line keeps to it too).
inline constexpr std::size_t kMemoryBudget = std::size_t{2048} << 20;

// The shares of a memory bound of `bound` bytes.
struct TMemoryShares {
    std::size_t Bound;
    // The SAT engine's solvers may take this much to start: the dialectical
    // search keeps the rest. A theory whose solvers would need more gets no
    // lists from the engine.
    constexpr std::size_t Engine() const { return Bound / 2; }
    // The memory guard stops the computations here; the rest is room for
    // listing what they found.
    constexpr std::size_t Stop() const { return Bound / 4 * 3; }
    // Listing what a stopped run found goes on up to the whole bound.
    constexpr std::size_t Listing() const { return Bound; }
};

// The trace takes at most this many bytes; the lines past it are dropped,
// and the run says so in the Trace and Rephrased panes.
inline constexpr std::size_t kTraceByteBudget = std::size_t{128} << 20;

// The Options pane takes at most this many bytes, with a line saying where
// it stops.
inline constexpr std::size_t kOptionsByteBudget = std::size_t{128} << 20;

// The SAT engine has this long, from its start, to give a run its lists; a
// run never waits for it longer, and says so when it had none in time.
inline constexpr std::chrono::milliseconds kEngineTime{20'000};

} // namespace velmora

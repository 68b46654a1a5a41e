#pragma once
// Bounds on the work of the preferred walk, each checked before that work
// starts, so that a theory meets them or passes them on every machine alike.

#include <cstdint>

namespace velmora {

struct TWalkBound {
    // The assignments that the walks of all parts examine together.
    std::uint64_t Assignments = UINT64_MAX;
    // The candidates that the walks' outcomes combine into, each listed.
    std::uint64_t Candidates = UINT64_MAX;
};

enum class TWalkEnd {
    Complete, // every preferred extension is listed
    Stopped,  // the stop request ended it, with those found so far
    TooLong,  // it would pass its bound, so it did not start that work
};

} // namespace velmora

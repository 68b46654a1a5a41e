#pragma once
// A framework of 1 to 8 arguments from a fuzz target's bytes, both as the
// tests' reference holds it (bit masks) and as the engine's graph is made
// (each argument's attackers).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "reference/Extensions.h"

namespace velmora::fuzz {

inline std::size_t MatrixBytes(int count) {
    return (static_cast<std::size_t>(count) * static_cast<std::size_t>(count) + 7) / 8;
}

// The first byte gives 1 to 8 arguments; the next bytes, eight entries of
// the attack matrix each, row by row (whether a attacks b); MatrixBytes
// says how many. Missing bytes attack nothing.
inline reference::TSmallFramework FrameworkOf(const std::uint8_t* data, std::size_t size,
                                              std::vector<std::vector<std::uint32_t>>& attackers) {
    reference::TSmallFramework af;
    af.Count = 1 + data[0] % 8;
    af.AttackersOf.assign(static_cast<std::size_t>(af.Count), 0);
    attackers.assign(static_cast<std::size_t>(af.Count), {});
    std::size_t bit = 0;
    for (int a = 0; a < af.Count; ++a)
        for (int b = 0; b < af.Count; ++b, ++bit) {
            const std::size_t at = 1 + bit / 8;
            if (at < size && ((data[at] >> (bit % 8)) & 1U) != 0) {
                af.AttackersOf[static_cast<std::size_t>(b)] |= reference::TMask{1} << a;
                attackers[static_cast<std::size_t>(b)].push_back(static_cast<std::uint32_t>(a));
            }
        }
    return af;
}

} // namespace velmora::fuzz

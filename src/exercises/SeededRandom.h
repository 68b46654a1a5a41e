#pragma once
// A small random number generator whose numbers depend on the seed alone,
// on every machine and with every standard library: SplitMix64 (Steele,
// Lea and Flood), with its own draws below a bound. The standard library's
// distributions differ between implementations, so none is used.

#include <cstdint>

namespace velmora {

class TSeededRandom {
public:
    explicit TSeededRandom(std::uint64_t seed) : State(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (State += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    // Uniform in 0..bound-1 (bound > 0): draws that would favour the low
    // numbers are drawn again.
    std::uint64_t Below(std::uint64_t bound) {
        const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        for (;;) {
            const std::uint64_t draw = Next();
            if (draw < limit)
                return draw % bound;
        }
    }

    // True with chance `numerator` / `denominator`.
    bool Chance(std::uint64_t numerator, std::uint64_t denominator) {
        return Below(denominator) < numerator;
    }

private:
    std::uint64_t State;
};

} // namespace velmora

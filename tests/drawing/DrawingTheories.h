#pragma once
// Theories for the drawing tests, read from text as the Input pane holds it.

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora::test {

inline std::unique_ptr<TTheory> TheoryOf(const std::vector<std::string>& lines) {
    auto theory = std::make_unique<TTheory>("en_US");
    ReadInput(lines, *theory);
    return theory;
}

// `args` arguments named x0, x1, ... and about `attacks` random attacks,
// self-attacks and mutual attacks among them included.
inline std::unique_ptr<TTheory> RandomTheory(unsigned seed, int args, int attacks) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pick(0, args - 1);
    std::vector<std::string> statements(static_cast<std::size_t>(args));
    for (int i = 0; i < args; ++i)
        statements[static_cast<std::size_t>(i)] = "x" + std::to_string(i);
    for (int k = 0; k < attacks; ++k)
        statements[static_cast<std::size_t>(pick(random))] += " x" + std::to_string(pick(random));
    return TheoryOf(statements);
}

} // namespace velmora::test

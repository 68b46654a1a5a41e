#pragma once
// Exercises drawn from a seed: the same seed, number of arguments and
// semantics give the same theory on every machine. Theories are drawn one
// after another from the seed's numbers until one is worth solving under
// the semantics (WorthSolving.h).

#include <cstdint>
#include <optional>
#include <string>

#include "model/Framework.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;
class TSeededRandom;

inline constexpr std::uint32_t kDefaultExerciseArgs = 6;
inline constexpr std::uint32_t kMostExerciseArgs = 100;
// How many theories are drawn before the generator gives up.
inline constexpr int kExerciseTries = 2000;

// A theory drawn from `random`'s numbers: `args` arguments named a, b, c,
// ... (a1, a2, ... past 26), each ordered pair of distinct arguments an
// attack with a chance that keeps about 1.5 attacks per argument (0.3 at
// most), and each argument attacking itself with a chance of 1 in 16.
TFramework RandomTheory(TSeededRandom& random, std::uint32_t args);

struct TGenerated {
    TEnd End = TEnd::Complete;
    // None when no theory drawn was worth solving (too few arguments, say).
    std::optional<TFramework> Framework;
    int Tries = 0;
};

TGenerated GenerateExercise(TSemantics semantics, std::uint32_t args, std::uint64_t seed,
                            const TRunControl& control);

// The question that goes with an exercise: "Find the preferred extensions
// of this theory, one per line."
std::string ExerciseQuestion(TSemantics semantics);

} // namespace velmora

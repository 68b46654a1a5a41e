#pragma once
// The answer itself, for whoever asks to see it: the extensions of a
// semantics, in the order in which the panes list labelings, up to a most.

#include <cstddef>
#include <vector>

#include "solver/Extension.h"

namespace velmora {

class TExercise;
class TRunControl;

// The most extensions that a solution shows.
inline constexpr std::size_t kMostShown = 1000;

struct TSolution {
    TEnd End = TEnd::Complete;
    std::vector<TExtension> Extensions;
    bool Capped = false; // there are more than kMostShown
};

TSolution ListSolution(const TExercise& exercise, TSemantics semantics, const TRunControl& control);

} // namespace velmora

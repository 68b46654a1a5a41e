#pragma once
// The answer itself, for whoever asks to see it: the extensions of a
// semantics, in the order in which the panes list labelings, up to a most.

#include <cstddef>
#include <string>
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

// The solution as the Extensions pane lists a semantics: its heading
// ("Preferred extensions"), a labeling line for each extension ("  a c
// (b)"), "  <None>" when there is none, and where the list stops.
std::string SolutionHeading(TSemantics semantics);
std::string SolutionLine(const TExercise& exercise, const TExtension& extension);
std::vector<std::string> SolutionLines(const TExercise& exercise, TSemantics semantics,
                                       const TSolution& solution);

} // namespace velmora

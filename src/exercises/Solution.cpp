/*
 * Gathers the extensions of a semantics for display and turns them into the lines of text that
 * list them. ListSolution enumerates, cuts and sorts; SolutionLines then builds the heading, the
 * labeling lines and the closing note from that result, without solving anything again.
 */
#include "exercises/Solution.h"

#include <algorithm>

#include "exercises/Exercise.h"
#include "exercises/ExerciseSemantics.h"
#include "solver/SemanticsNames.h"
#include "solver/Tasks.h"

namespace velmora {

TSolution ListSolution(const TExercise& exercise, TSemantics semantics,
                       const TRunControl& control) {
    TSolution solution;
    solution.End = EnumerateExtensions(
        exercise.Graph(), semantics, control,
        [&solution](const TExtension& extension) {
            // The enumeration is asked for 1001 sets so that the 1001st can arrive here: it is not
            // kept and only shows that there are more. With exactly 1000 extensions Capped stays
            // false.
            if (solution.Extensions.size() == kMostShown) {
                solution.Capped = true;
                return false;
            }
            solution.Extensions.push_back(extension);
            return true;
        },
        kMostShown + 1);
    // Sorting comes after the cut, so a capped list holds the first 1000 sets found, put in order,
    // not the first 1000 of the whole listing order.
    std::sort(solution.Extensions.begin(), solution.Extensions.end(),
              [&exercise](const TExtension& a, const TExtension& b) {
                  return exercise.ListedBefore(a, b);
              });
    return solution;
}

std::string SolutionHeading(TSemantics semantics) {
    return std::string(NameOf(semantics).Heading);
}

std::string SolutionLine(const TExercise& exercise, const TExtension& extension) {
    return "  " + exercise.LabelingText(extension);
}

std::vector<std::string> SolutionLines(const TExercise& exercise, TSemantics semantics,
                                       const TSolution& solution) {
    std::vector<std::string> lines = {SolutionHeading(semantics)};
    if (solution.Extensions.empty())
        lines.emplace_back("  <None>");
    for (const TExtension& extension : solution.Extensions)
        lines.push_back(SolutionLine(exercise, extension));
    if (solution.Capped)
        lines.push_back("The list stops at " + std::to_string(kMostShown) +
                        " extensions; there are more.");
    return lines;
}

} // namespace velmora

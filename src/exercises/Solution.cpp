#include "exercises/Solution.h"

#include <algorithm>

#include "exercises/Exercise.h"
#include "solver/Tasks.h"

namespace velmora {

TSolution ListSolution(const TExercise& exercise, TSemantics semantics,
                       const TRunControl& control) {
    TSolution solution;
    solution.End = EnumerateExtensions(
        exercise.Graph(), semantics, control,
        [&solution](const TExtension& extension) {
            if (solution.Extensions.size() == kMostShown) {
                solution.Capped = true;
                return false;
            }
            solution.Extensions.push_back(extension);
            return true;
        },
        kMostShown + 1);
    std::sort(solution.Extensions.begin(), solution.Extensions.end(),
              [&exercise](const TExtension& a, const TExtension& b) {
                  return exercise.ListedBefore(a, b);
              });
    return solution;
}

} // namespace velmora

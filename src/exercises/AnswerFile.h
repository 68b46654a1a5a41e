#pragma once
// An answer as a file or a field holds it: one set per line, written as a
// labelling line ("a c", "a c (b)", "a c (b) [d]", "<Empty>"); blank lines
// are skipped. Names are looked up exactly.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "exercises/AnswerCheck.h"

namespace velmora {

class TExercise;

// A line that is no set of the exercise's theory. `Line` counts from 1.
class TAnswerError : public std::runtime_error {
public:
    TAnswerError(int line, const std::string& reason)
        : std::runtime_error("line " + std::to_string(line) + ": " + reason), Line(line),
          Reason(reason) {}

    int Line;
    std::string Reason;
};

// The sets of `text`, each with its line; throws TAnswerError at the first
// line that is not one.
std::vector<TAnswerSet> ReadAnswer(const TExercise& exercise, std::string_view text);

} // namespace velmora

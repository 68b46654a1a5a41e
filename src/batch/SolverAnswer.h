#pragma once
// What a run of the solver interface answered, read from its standard
// output as it comes, in the words of a batch's answer column: YES or NO for
// DC and DS, the count for CE, the number of extensions printed for EE, and
// "found" or NO for SE. An enumeration's lines are counted, not kept, so a
// list of millions of extensions costs no memory.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "solver/TaskNames.h"

namespace velmora {

class TSolverAnswer {
public:
    explicit TSolverAnswer(TProblem problem) : Problem(problem) {}

    // The next bytes of the output.
    void Read(std::string_view bytes);

    // The answer, when the output is one of its task; otherwise none, with
    // `error` saying what the output was.
    std::optional<std::string> Answer(std::string& error) const;

    // The extensions an enumeration has printed so far.
    std::size_t Extensions() const { return Witnesses; }

private:
    void ReadLineStart(char c);

    TProblem Problem;
    std::string FirstLine;
    bool FirstLineEnded = false;
    bool FirstLineTooLong = false;
    bool AtLineStart = true;
    std::size_t Witnesses = 0; // lines that begin with "w"
    std::size_t OtherLines = 0;
};

} // namespace velmora

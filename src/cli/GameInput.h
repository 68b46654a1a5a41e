#pragma once
// What the game modes (--explain, --rounds) work on: the theory read as
// every mode reads it, with its attack graph and grounded rounds, within
// the memory bound.

#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "formats/TheoryFormat.h"
#include "games/GameTheory.h"

namespace velmora {

class TRunControl;

// The input of `file` (none or "-": standard input) in `format`, or none
// after telling standard error why, with the exit status in `status`:
// kExitInputError when it cannot be read, kExitResultsCut when `control`
// stopped the work at the memory bound.
std::optional<TGameTheory> ReadGameInput(const TCommandLine& line,
                                         const std::optional<std::string>& file,
                                         const std::optional<TFormat>& format,
                                         const TRunControl& control, int& status);

// "velmora: stopped at the memory bound of 2048 MB WHILE".
void TellStopped(const TCommandLine& line, const std::string& whilst);

} // namespace velmora

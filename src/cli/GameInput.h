#pragma once
// What the game modes (--explain, --rounds) work on: the theory read as
// every mode reads it, its attack graph, and the grounded rounds, within
// the memory bound.

#include <memory>
#include <optional>
#include <string>

#include "cli/CommandLine.h"
#include "formats/TheoryFormat.h"
#include "games/GroundedRounds.h"
#include "model/Framework.h"
#include "model/Theory.h"
#include "solver/ArgGraph.h"

namespace velmora {

class TRunControl;

struct TGameInput {
    std::unique_ptr<TTheory> Theory;
    TFramework Framework; // its names are those the games print
    TArgGraph Graph;      // ids are places in Theory->Args
    TGroundedRounds Rounds;
};

// The input of `file` (none or "-": standard input) in `format`, or none
// after telling standard error why, with the exit status in `status`:
// kExitInputError when it cannot be read, kExitResultsCut when `control`
// stopped the work at the memory bound.
std::optional<TGameInput> ReadGameInput(const TCommandLine& line,
                                        const std::optional<std::string>& file,
                                        const std::optional<TFormat>& format,
                                        const TRunControl& control, int& status);

// "velmora: stopped at the memory bound of 2048 MB WHILE".
void TellStopped(const TCommandLine& line, const std::string& whilst);

} // namespace velmora

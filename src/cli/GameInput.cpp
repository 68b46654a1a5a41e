/*
 * Turns the named theory into the form the games are played on, or into a message and an exit
 * status. The text is read as lines, parsed, given ranked name classes and handed to GameTheoryOf,
 * all under the caller's one run control.
 */
#include "cli/GameInput.h"

#include <memory>
#include <ostream>

#include "base/RunControl.h"
#include "cli/ExitCodes.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "formats/TheoryFormat.h"
#include "model/NameSet.h"
#include "model/Parser.h"
#include "model/Theory.h"

namespace velmora {

// `status` is set ahead of each stage, so that every early return already carries the right one:
// an input error while reading, cut results once only the bound can stop the work.
std::optional<TGameTheory> ReadGameInput(const TCommandLine& line,
                                         const std::optional<std::string>& file,
                                         const std::optional<TFormat>& format,
                                         const TRunControl& control, int& status) {
    status = kExitInputError;
    std::optional<std::vector<std::string>> lines;
    try {
        lines = ReadModeTheory(file, format, line.In, line.Err, control);
    } catch (const TReadStopped&) {
        status = kExitResultsCut;
        TellStopped(line, "while reading the theory");
        return std::nullopt;
    }
    if (!lines)
        return std::nullopt;
    status = kExitResultsCut;
    auto theory = std::make_unique<TTheory>();
    const bool read = ReadInput(*lines, *theory, control);
    // The lines are no longer needed once parsed; freeing them leaves more of the bound for the
    // ranking and the rounds.
    lines.reset();
    // Ranked name classes let each round's name sets take their names
    // without comparing them.
    if (!read || !RankNameClasses(*theory, control)) {
        TellStopped(line, "while reading the theory");
        return std::nullopt;
    }
    std::optional<TGameTheory> game = GameTheoryOf(std::move(theory), control);
    if (!game) {
        TellStopped(line, "while computing the grounded rounds");
        return std::nullopt;
    }
    status = kExitOk;
    return game;
}

// `whilst` completes the sentence, so it has to read on after "MB".
void TellStopped(const TCommandLine& line, const std::string& whilst) {
    line.Err << "velmora: stopped at the memory bound of " << (line.MemoryBudget >> 20) << " MB "
             << whilst << '\n';
}

} // namespace velmora

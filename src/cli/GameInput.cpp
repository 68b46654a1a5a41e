#include "cli/GameInput.h"

#include <ostream>

#include "base/RunControl.h"
#include "cli/ExitCodes.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "model/NameSet.h"
#include "model/Parser.h"

namespace velmora {

std::optional<TGameInput> ReadGameInput(const TCommandLine& line,
                                        const std::optional<std::string>& file,
                                        const std::optional<TFormat>& format,
                                        const TRunControl& control, int& status) {
    status = kExitInputError;
    std::optional<std::vector<std::string>> lines = ReadModeTheory(file, format, line.In, line.Err);
    if (!lines)
        return std::nullopt;
    TGameInput input{std::make_unique<TTheory>(), {}, {}, {}};
    status = kExitResultsCut;
    const bool read = ReadInput(*lines, *input.Theory, control);
    lines.reset();
    // Ranked name classes let each round's name sets take their names
    // without comparing them.
    if (!read || !RankNameClasses(*input.Theory, control)) {
        TellStopped(line, "while reading the theory");
        return std::nullopt;
    }
    input.Framework = FrameworkOfTheory(*input.Theory);
    input.Graph = TArgGraph(input.Framework);
    input.Rounds = ComputeGroundedRounds(input.Graph, control);
    if (input.Rounds.End == TEnd::Stopped) {
        TellStopped(line, "while computing the grounded rounds");
        return std::nullopt;
    }
    status = kExitOk;
    return input;
}

void TellStopped(const TCommandLine& line, const std::string& whilst) {
    line.Err << "velmora: stopped at the memory bound of " << (line.MemoryBudget >> 20) << " MB "
             << whilst << '\n';
}

} // namespace velmora

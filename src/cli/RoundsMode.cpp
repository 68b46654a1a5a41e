// `velmora --rounds [FILE|-]`: the grounded labelling round by round, from
// round 0, where every argument is UNDEC, to the last round that changes a
// label, one three-valued line a round.
#include <algorithm>
#include <optional>
#include <ostream>

#include "base/VisibleText.h"
#include "cli/CommandLine.h"
#include "cli/GameInput.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "games/RoundsText.h"
#include "run/MemoryGuard.h"

namespace velmora {

namespace {

// Every round lists every argument, so a long chain of a large theory
// would print rounds times arguments names: the rounds stop at this many
// bytes.
constexpr std::size_t kRoundsByteBudget = std::size_t{128} << 20;

struct TRoundsRequest {
    std::optional<std::string> File; // none or "-": standard input
    std::optional<TFormat> Format;
};

TRoundsRequest ParseRoundsArguments(const std::vector<std::string>& args) {
    TRoundsRequest request;
    TModeWords words(args);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            TModeWords::File(arg, request.File);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--rounds") {
            words.Once(arg);
            words.FileAfter(i, request.File);
        } else if (arg == "--format") {
            words.Once(arg);
            request.Format = FormatArgument(words.Value(i));
        } else {
            throw UsageError("unknown option " + QuotedText(arg) + " for --rounds");
        }
    }
    return request;
}

bool WantsRounds(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--rounds") != options.end();
}

// The rounds one line each, until the byte bound or a stop; gives the
// number of rounds printed.
std::uint32_t PrintRounds(const TGameTheory& input, const TRunControl& control, std::ostream& out) {
    std::size_t written = 0;
    for (std::uint32_t round = 0; round <= input.Rounds.Last; ++round) {
        if (control.StopRequested())
            return round;
        std::string text = RoundLine(*input.Theory, input.Rounds, round);
        text += '\n';
        if (written + text.size() > kRoundsByteBudget)
            return round;
        written += text.size();
        out << text;
    }
    return input.Rounds.Last + 1;
}

int RunRounds(const TCommandLine& line) {
    TRoundsRequest request;
    try {
        request = ParseRoundsArguments(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    const TRunControl outer;
    TMemoryGuard guard(line.MemoryBudget, outer);
    int status = kExitOk;
    const std::optional<TGameTheory> input =
        ReadGameInput(line, request.File, request.Format, guard.Control(), status);
    if (!input)
        return status;
    const std::uint32_t printed = PrintRounds(*input, guard.Control(), line.Out);
    const std::uint32_t rounds = input->Rounds.Last + 1;
    if (printed < rounds)
        line.Out << "The rounds stop here: " << printed << " of " << rounds
                 << " are shown, the next would pass " << (kRoundsByteBudget >> 20) << " MB.\n";
    if (!Written(line.Out, line.Err, "rounds"))
        return kExitInputError;
    if (printed == rounds)
        return kExitOk;
    if (guard.Control().StopRequested())
        TellStopped(line, "after round " + std::to_string(printed - 1));
    else
        line.Err << "velmora: the rounds were cut at " << (kRoundsByteBudget >> 20) << " MB, after "
                 << printed << " of " << rounds << '\n';
    return kExitResultsCut;
}

} // namespace

extern const TMode kRoundsMode{WantsRounds, RunRounds};

} // namespace velmora

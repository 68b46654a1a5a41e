// `velmora --explain ARG [--semantics grounded|preferred] [FILE|-]`: why an
// argument stands or falls, as the winner's strategy in the grounded game
// (the default) or the preferred game: a verdict line, then the strategy's
// tree, one move a line.
#include <algorithm>
#include <optional>
#include <ostream>

#include "base/VisibleText.h"
#include "cli/CommandLine.h"
#include "cli/GameInput.h"
#include "cli/InputFile.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "games/Explanation.h"
#include "games/GameText.h"
#include "run/MemoryGuard.h"

namespace velmora {

namespace {

// A tree of 10,000 moves names an argument on every line: with names of
// megabytes its text would take gigabytes, so it stops at this many bytes.
constexpr std::size_t kTextByteBudget = std::size_t{128} << 20;

// Arg is the name as typed; it is matched against the theory only after that has been read. Game
// holds the grounded game unless --semantics says otherwise.
struct TExplainRequest {
    std::string Arg;
    TGame Game = TGame::Grounded;
    std::optional<std::string> File; // none or "-": standard input
    std::optional<TFormat> Format;
};

// Only these two semantics have a game here, so any other name is a usage error rather than a fall
// back to the default.
TGame GameArgument(const std::string& name) {
    if (name == "grounded")
        return TGame::Grounded;
    if (name == "preferred")
        return TGame::Preferred;
    throw UsageError("--semantics " + QuotedText(name) + ": the games are grounded and preferred");
}

// The word after --explain is the argument's name and a plain word elsewhere is the file:
// "--explain a t.txt" asks about "a" in t.txt.
TExplainRequest ParseExplainArguments(const std::vector<std::string>& args) {
    TExplainRequest request;
    TModeWords words(args);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            TModeWords::File(arg, request.File);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--explain") {
            words.Once(arg);
            request.Arg = words.Value(i);
        } else if (arg == "--semantics") {
            words.Once(arg);
            request.Game = GameArgument(words.Value(i));
        } else if (arg == "--format") {
            words.Once(arg);
            request.Format = FormatArgument(words.Value(i));
        } else {
            throw UsageError("unknown option " + QuotedText(arg) + " for --explain");
        }
    }
    return request;
}

bool WantsExplain(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--explain") != options.end();
}

// Reads the theory with its grounded rounds, finds the argument, builds the strategy and writes
// it. Whatever part of the tree exists is written before any limit is reported, so a cut result
// still reaches standard output.
int RunExplain(const TCommandLine& line) {
    TExplainRequest request;
    try {
        request = ParseExplainArguments(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    const TRunControl outer;
    TMemoryGuard guard(line.MemoryBudget, outer);
    // ReadGameInput sets this; it decides the exit only when no theory comes back.
    int status = kExitOk;
    const std::optional<TGameTheory> input =
        ReadGameInput(line, request.File, request.Format, guard.Control(), status);
    if (!input)
        return status;
    const std::optional<std::uint32_t> arg = input->Find(request.Arg);
    if (!arg) {
        line.Err << "velmora: " << InputName(request.File) << " has no argument "
                 << QuotedText(request.Arg) << '\n';
        return kExitInputError;
    }
    const TExplanation explanation =
        Explain(input->Graph, input->Rounds, *arg, request.Game, guard.Control());
    // The text goes to the stream through the callback, which lets the writer stop at the byte
    // budget; a false result means that it did.
    const bool whole = WriteExplanation(
        explanation, input->Names, [&line](const std::string& text) { line.Out << text; },
        kTextByteBudget);
    // Tested ahead of the limits: if the text did not get out, how complete it was no longer
    // matters.
    if (!Written(line.Out, line.Err, "explanation"))
        return kExitInputError;
    // Only the first limit that applies is told, in the order memory bound, text size, then a cut
    // of the tree itself; all three give kExitResultsCut.
    if (explanation.End == TEnd::Stopped) {
        TellStopped(line, "before the tree was whole");
        return kExitResultsCut;
    }
    if (!whole) {
        line.Err << "velmora: the explanation's text was cut at " << (kTextByteBudget >> 20)
                 << " MB\n";
        return kExitResultsCut;
    }
    if (explanation.Cut) {
        line.Err << "velmora: " << CutSummary(*explanation.Cut) << '\n';
        return kExitResultsCut;
    }
    return kExitOk;
}

} // namespace

// Needs `extern` to be visible to the dispatcher's table, since a const is otherwise private to
// its file.
extern const TMode kExplainMode{WantsExplain, RunExplain};

} // namespace velmora

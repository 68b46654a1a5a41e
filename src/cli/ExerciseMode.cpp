// `velmora --exercise SEMANTICS [--args N] [--seed S]`: a theory worth
// solving under the semantics, drawn from the seed, on standard output in
// the input notation; the question, with the seed, on standard error.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <ostream>
#include <random>
#include <string>

#include "base/VisibleText.h"
#include "cli/CommandLine.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "exercises/ExerciseSemantics.h"
#include "exercises/Generator.h"
#include "formats/TheoryFile.h"

namespace velmora {

namespace {

// Seed is optional rather than zero by default because 0 is a seed a user may ask for; when it is
// empty, RunExercise draws one.
struct TExerciseRequest {
    TSemantics Semantics = TSemantics::Grounded;
    std::uint32_t Args = kDefaultExerciseArgs;
    std::optional<std::uint64_t> Seed;
};

// A whole number in decimal digits alone, in 0..most.
std::optional<std::uint64_t> WholeNumber(const std::string& text, std::uint64_t most) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars takes no sign, blank or prefix for an unsigned value, and each remaining test
    // refuses something of its own: "12x" leaves `at` before the end, 18446744073709551616 sets
    // `error` because it does not fit in 64 bits, and a number that fits may still be above
    // `most`.
    if (text.empty() || error != std::errc() || at != end || value > most)
        return std::nullopt;
    return value;
}

// WholeNumber lets 0 through, so it is refused here. The upper bound is applied before the value
// is narrowed to 32 bits.
std::uint32_t ArgsArgument(const std::string& text) {
    const std::optional<std::uint64_t> args = WholeNumber(text, kMostExerciseArgs);
    if (!args || *args == 0)
        throw UsageError("--args " + QuotedText(text) + " is not a number of arguments from 1 to " +
                         std::to_string(kMostExerciseArgs));
    return static_cast<std::uint32_t>(*args);
}

// Every 64-bit value is a seed, 0 included, so only text that is no number or does not fit is
// refused.
std::uint64_t SeedArgument(const std::string& text) {
    const std::optional<std::uint64_t> seed = WholeNumber(text, UINT64_MAX);
    if (!seed)
        throw UsageError("--seed " + QuotedText(text) +
                         " is not a seed: a whole number from 0 to " + std::to_string(UINT64_MAX));
    return *seed;
}

// The semantics is kept as a word and looked up after the loop, so a bad option is reported ahead
// of an unknown semantics, wherever the two stand.
TExerciseRequest ParseExercise(const std::vector<std::string>& args) {
    TExerciseRequest request;
    TModeWords words(args);
    std::optional<std::string> semantics;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--exercise") {
            words.Once(arg);
        } else if (arg == "--args") {
            words.Once(arg);
            request.Args = ArgsArgument(words.Value(i));
        } else if (arg == "--seed") {
            words.Once(arg);
            // Only the first plain word is the semantics. A second one fails this test and is
            // refused below as unexpected, as are "-" and "--", since this mode reads no file.
            request.Seed = SeedArgument(words.Value(i));
        } else if (!arg.starts_with("-") && !semantics) {
            semantics = arg;
        } else {
            // Has the first say on a word this mode does not know; the general message is for the
            // words it lets pass.
            RefuseSolverOption(arg);
            throw UsageError("unexpected argument " + QuotedText(arg) + " for --exercise");
        }
    }
    if (!semantics)
        throw UsageError("--exercise takes a semantics (" + SemanticsWords() + ")");
    const std::optional<TSemantics> known = SemanticsOfWord(*semantics);
    if (!known)
        throw UsageError("unknown semantics " + QuotedText(*semantics) + " (choose " +
                         SemanticsWords() + ")");
    request.Semantics = *known;
    return request;
}

bool WantsExercise(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--exercise") != options.end();
}

// A seed of its own for each exercise asked without one; the question says
// which, so that it can be drawn again.
std::uint64_t FreshSeed() {
    std::random_device device;
    // One draw fills the upper 32 bits and the other the lower. The widening must come before the
    // shift, as shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{device()} << 32) | device();
}

int RunExercise(const TCommandLine& line) {
    TExerciseRequest request;
    try {
        request = ParseExercise(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    // Tests whether a seed was given, not its value, so "--seed 0" is kept.
    const std::uint64_t seed = request.Seed ? *request.Seed : FreshSeed();
    const TRunControl control;
    const TGenerated generated = GenerateExercise(request.Semantics, request.Args, seed, control);
    const std::string word(SemanticsWord(request.Semantics));
    const std::string args =
        std::to_string(request.Args) + (request.Args == 1 ? " argument" : " arguments");
    // The same words with the same seed would start from the same draws, so the message advises
    // changing the number of arguments. Standard output stays empty here.
    if (!generated.Framework) {
        line.Err << "velmora: no theory of " << args << " worth solving under " << word
                 << " turned up in " << generated.Tries << " draws from seed " << seed
                 << "; ask for more arguments\n";
        return kExitInputError;
    }
    // The theory goes out before the question, so that a failed write does not end with a question
    // about a theory the user never received.
    line.Out << WriteFramework(*generated.Framework, TFormat::Notation);
    if (!Written(line.Out, line.Err, "exercise"))
        return kExitInputError;
    // The number of arguments is told beside the seed because the generator takes both: drawing
    // the exercise again needs the two together.
    line.Err << ExerciseQuestion(request.Semantics) << '\n'
             << "(" << args << ", seed " << seed << "; check an answer with: velmora --check "
             << word << " THEORY ANSWER)\n";
    return kExitOk;
}

} // namespace

extern const TMode kExerciseMode{WantsExercise, RunExercise};

} // namespace velmora

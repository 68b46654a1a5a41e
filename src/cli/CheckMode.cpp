// `velmora --check SEMANTICS THEORY ANSWER [--show]`: whether the answer
// lists exactly the extensions of the semantics, with one line for each
// problem; with --show, the extensions too.
#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "base/VisibleText.h"
#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "cli/ModeWords.h"
#include "cli/Usage.h"
#include "exercises/AnswerCheck.h"
#include "exercises/AnswerFile.h"
#include "exercises/Exercise.h"
#include "exercises/ExerciseSemantics.h"
#include "exercises/Solution.h"
#include "formats/TheoryFile.h"
#include "run/MemoryGuard.h"

namespace velmora {

namespace {

// What a --check line asks for. Theory and Answer each hold a file name, or "-" for standard
// input. Format stays empty unless --format is given, and goes to the theory's reader in that
// state. The default of Semantics is a placeholder: ParseCheck either overwrites it or throws.
struct TCheckRequest {
    TSemantics Semantics = TSemantics::Grounded;
    std::string Theory;
    std::string Answer;
    std::optional<TFormat> Format;
    bool Show = false;
};

TSemantics SemanticsArgument(const std::string& word) {
    const std::optional<TSemantics> semantics = SemanticsOfWord(word);
    if (!semantics)
        throw UsageError("unknown semantics " + QuotedText(word) + " (choose " + SemanticsWords() +
                         ")");
    return *semantics;
}

TCheckRequest ParseCheck(const std::vector<std::string>& args) {
    TCheckRequest request;
    TModeWords words(args);
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" is an operand although it begins with a dash, since it names standard input.
        // After "--" even "--show" is an operand.
        if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--check" || arg == "--show") {
            words.Once(arg);
            // Both words share this branch, so the flag has to accumulate: with "--show --check" a
            // plain assignment would set it back to false at the second word.
            request.Show = request.Show || arg == "--show";
        } else if (arg == "--format") {
            words.Once(arg);
            request.Format = FormatArgument(words.Value(i));
        } else {
            RefuseSolverOption(arg);
            throw UsageError("unknown option " + QuotedText(arg) + " for --check");
        }
    }
    // The indexing below relies on exactly three operands.
    if (operands.size() != 3)
        throw UsageError("--check takes SEMANTICS THEORY ANSWER");
    request.Semantics = SemanticsArgument(operands[0]);
    request.Theory = operands[1];
    request.Answer = operands[2];
    // Both would read the same stream, and the second reader would find it already used up.
    if (request.Theory == "-" && request.Answer == "-")
        throw UsageError("the theory and the answer cannot both be standard input");
    return request;
}

bool WantsCheck(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--check") != options.end();
}

// The answer's sets, or none after telling `err` why.
std::optional<std::vector<TAnswerSet>>
ReadAnswerFile(const TExercise& exercise, const std::string& file, const TCommandLine& line) {
    const std::optional<std::string> name = file == "-" ? std::nullopt : std::optional(file);
    const std::optional<std::string> text = ReadModeInput(name, line.In, line.Err);
    if (!text)
        return std::nullopt;
    try {
        return ReadAnswer(exercise, *text);
    } catch (const TAnswerError& error) {
        line.Err << "velmora: cannot read " << InputName(name) << " as an answer: " << error.what()
                 << '\n';
        return std::nullopt;
    }
}

// Ends a check that ran into the memory bound, whether while reading, checking or listing. The
// shift turns bytes into MB: 536870912 >> 20 is 512.
int Stopped(const TCommandLine& line) {
    line.Err << "velmora: the check was stopped at the memory bound of "
             << (line.MemoryBudget >> 20) << " MB\n";
    return kExitResultsCut;
}

int RunCheck(const TCommandLine& line) {
    TCheckRequest request;
    try {
        request = ParseCheck(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    // The guard is made before the theory is read, so that the theory's own memory counts towards
    // the bound too.
    const TRunControl unstoppable;
    TMemoryGuard guard(line.MemoryBudget, unstoppable);
    const std::optional<std::string> theoryFile =
        request.Theory == "-" ? std::nullopt : std::optional(request.Theory);
    // Declared outside the try block because the check and the listing use it later, while the
    // lines it is built from are released when the block ends.
    std::optional<TExercise> exercise;
    try {
        std::optional<std::vector<std::string>> lines =
            ReadModeTheory(theoryFile, request.Format, line.In, line.Err, guard.Control());
        if (!lines)
            return kExitInputError;
        exercise.emplace(FrameworkOfLines(*lines, guard.Control()));
    } catch (const TReadStopped&) {
        return Stopped(line);
    }
    const std::optional<std::vector<TAnswerSet>> answer =
        ReadAnswerFile(*exercise, request.Answer, line);
    if (!answer)
        return kExitInputError;

    // A stopped check has no verdict, so End is tested before the findings or Right() are used.
    const TAnswerCheck check = CheckAnswer(*exercise, request.Semantics, *answer, guard.Control());
    if (check.End == TEnd::Stopped)
        return Stopped(line);
    for (const TFinding& finding : check.Findings)
        line.Out << FindingLine(finding) << '\n';
    if (check.Right())
        line.Out << RightLine(check, request.Semantics) << '\n';
    if (request.Show) {
        // The verdict is already written by now. A listing that is stopped therefore leaves it on
        // standard output but ends with kExitResultsCut in place of the verdict's own status.
        const TSolution solution = ListSolution(*exercise, request.Semantics, guard.Control());
        if (solution.End == TEnd::Stopped)
            return Stopped(line);
        line.Out << '\n';
        for (const std::string& shown : SolutionLines(*exercise, request.Semantics, solution))
            line.Out << shown << '\n';
    }
    // A failed write outranks the verdict: kExitOk and kExitWrongAnswer are given only once the
    // output got through.
    if (!Written(line.Out, line.Err, "check"))
        return kExitInputError;
    return check.Right() ? kExitOk : kExitWrongAnswer;
}

} // namespace

// A const at namespace scope is local to its file by default; `extern` is what lets the table in
// CommandLine.cpp link to it.
extern const TMode kCheckMode{WantsCheck, RunCheck};

} // namespace velmora

#include "cli/CommandLine.h"

#include <algorithm>
#include <iostream>

#include <unistd.h>

#include "run/Limits.h"

namespace velmora {

// The modes, each defined in its own file.
extern const TMode kHelpMode;
extern const TMode kBatchMode;
extern const TMode kSolverInterfaceMode;
extern const TMode kDrawMode;
extern const TMode kConvertMode;
extern const TMode kCheckMode;
extern const TMode kExerciseMode;
extern const TMode kExplainMode;
extern const TMode kRoundsMode;
extern const TMode kReportMode;

namespace {

// Asked in this order; the first that wants the words runs. A batch names
// its tasks with -p, so it comes before the solver interface; the report
// wants any words, so it comes last.
const TMode* const kModes[] = {
    &kHelpMode,  &kBatchMode,    &kSolverInterfaceMode, &kDrawMode,   &kConvertMode,
    &kCheckMode, &kExerciseMode, &kExplainMode,         &kRoundsMode, &kReportMode,
};

std::span<const std::string> Options(const std::vector<std::string>& args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    return {args.data(), static_cast<std::size_t>(end - args.begin())};
}

} // namespace

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    return RunCommandLine(args, in, out, err, kMemoryBudget);
}

int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, std::size_t memoryBudget) {
    const bool outIsTerminal = &out == &std::cout && ::isatty(STDOUT_FILENO) == 1;
    const bool errIsTerminal = &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
    return RunCommandLine({args, in, out, err, memoryBudget, outIsTerminal, errIsTerminal});
}

int RunCommandLine(const TCommandLine& line) {
    const std::span<const std::string> options = Options(line.Args);
    for (const TMode* mode : kModes) {
        if (mode->Wants(options))
            return mode->Run(line);
    }
    return kExitUsage; // not reached: the report wants every line
}

} // namespace velmora

#pragma once
// The command line: which mode the words ask for, and the run of that mode.
// Each mode is a file of its own (ReportMode, ConvertMode, DrawMode,
// SolverInterface, HelpMode) with one entry in the dispatcher's table;
// docs/architecture.md says how a mode is added. Nothing here needs a
// display.

#include <cstddef>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "cli/ExitCodes.h"

namespace velmora {

// What a mode is run with: its words (without the program name), the
// standard streams and the memory bound of its work, in bytes, and whether
// standard output and standard error are terminals, where a name's control
// characters are shown as escapes rather than sent raw.
struct TCommandLine {
    const std::vector<std::string>& Args;
    std::istream& In;
    std::ostream& Out;
    std::ostream& Err;
    std::size_t MemoryBudget;
    bool OutIsTerminal = false;
    bool ErrIsTerminal = false;
};

// A mode of the command line. `Wants` sees the words before "--" only (after
// it every word is a file name) and says whether they ask for this mode;
// `Run` does the mode's work and gives the exit status.
struct TMode {
    bool (*Wants)(std::span<const std::string> options);
    int (*Run)(const TCommandLine& line);
};

// True when the arguments ask for a command-line mode rather than the window,
// which they ask for when there are none, or with "--window [FILE]".
inline bool WantsCommandLine(const std::vector<std::string>& args) {
    return !args.empty() && args.front() != "--window";
}

// Runs the mode that `args` ask for, reading the theory from `in` when no
// file is named; gives the exit status. Every mode keeps to the memory bound
// of a run in the window, or to `memoryBudget` bytes. The process's own
// standard streams count as terminals where they are.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, std::size_t memoryBudget);
// The same for a command line whose streams and bound are given whole.
int RunCommandLine(const TCommandLine& line);

} // namespace velmora

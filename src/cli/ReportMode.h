#pragma once
// The command line: `velmora --report [FILE]` prints the panes of one run,
// for scripts and for teaching; `velmora --convert [FILE] --to FORMAT`
// prints the theory in another file format. Nothing here needs a display.

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/TheoryFormat.h"

namespace velmora {

// Exit statuses of the command line.
inline constexpr int kExitOk = 0;
inline constexpr int kExitInputError = 1;
inline constexpr int kExitUsage = 2;
// The report is written, but a limit cut its results (the summary line, the
// last line of standard error, says which).
inline constexpr int kExitResultsCut = 3;

// What the arguments of the report mode ask for.
struct TReportRequest {
    std::optional<std::string> File; // none or "-": standard input
    std::optional<std::string> PaneName;
    std::string DepthText = "100";
    bool ShowTrace = true;
    // The input's format; none: by the file's extension, the notation for
    // standard input.
    std::optional<TFormat> Format;
    // With --convert: the format to print the theory in, instead of a report.
    std::optional<TFormat> ConvertTo;
};

// Bad usage, with the message for standard error.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Tells `err` of the bad usage and where help is; gives kExitUsage.
int UsageFailed(const UsageError& error, std::ostream& err);

// Flushes what a mode wrote to `out`; false after telling `err` "velmora:
// cannot write the WHAT".
bool Written(std::ostream& out, std::ostream& err, const std::string& what);

// Reads the report mode's arguments; throws UsageError on bad usage.
TReportRequest ParseArguments(const std::vector<std::string>& args);

// True when the arguments ask for a command-line mode rather than the window.
bool WantsCommandLine(const std::vector<std::string>& args);

// Runs the command line on `args` (without the program name), reading the
// theory from `in` when no file is named; gives the exit status. A report's
// run and a conversion keep to the memory bound of a run in the window.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
// The same with another memory bound for the report's run and the
// conversion, in bytes.
int RunCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, std::size_t memoryBudget);

} // namespace velmora

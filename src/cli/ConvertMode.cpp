// `velmora --convert [FILE] --to FORMAT`: the theory in another file format,
// on standard output.
#include <algorithm>
#include <ostream>

#include "cli/CommandLine.h"
#include "cli/InputFile.h"
#include "cli/InputTheory.h"
#include "cli/ReportMode.h"
#include "cli/Usage.h"
#include "formats/TheoryFile.h"
#include "run/MemoryGuard.h"

namespace velmora {

namespace {

bool WantsConvert(std::span<const std::string> options) {
    return std::find(options.begin(), options.end(), "--convert") != options.end();
}

int RunConvert(const TCommandLine& line) {
    TReportRequest request;
    try {
        request = ParseArguments(line.Args);
    } catch (const UsageError& error) {
        return UsageFailed(error, line.Err);
    }
    // The conversion keeps to the memory bound of a run, counted from before
    // the input is read.
    const TRunControl unstoppable;
    TMemoryGuard guard(line.MemoryBudget, unstoppable);
    try {
        std::optional<std::vector<std::string>> lines =
            ReadModeTheory(request.File, request.Format, line.In, line.Err, guard.Control());
        if (!lines)
            return kExitInputError;
        std::string file = WriteTheoryFile(*lines, *request.ConvertTo, guard.Control());
        lines.reset();
        line.Out << file;
    } catch (const TFormatError& error) {
        line.Err << "velmora: " << error.what() << '\n';
        return kExitInputError;
    } catch (const TReadStopped&) {
        line.Err << "velmora: the conversion was stopped at the memory bound of "
                 << (line.MemoryBudget >> 20) << " MB; nothing was written\n";
        return kExitResultsCut;
    }
    return Written(line.Out, line.Err, "theory") ? kExitOk : kExitInputError;
}

} // namespace

extern const TMode kConvertMode{WantsConvert, RunConvert};

} // namespace velmora

// Any bytes as command-line arguments (split at NUL bytes): the report
// mode's argument reading either gives a request or a usage message, and the
// help and version requests answer without reading anything.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/ReportMode.h"
#include "cli/Usage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    args.push_back(current);

    try {
        velmora::TReportRequest request = velmora::ParseArguments(args);
        // A request is only ever made of what the reader accepts.
        if (request.PaneName && *request.PaneName != "rephrased" && *request.PaneName != "trace" &&
            *request.PaneName != "options" && *request.PaneName != "extensions")
            std::abort();
    } catch (const velmora::UsageError& error) {
        if (std::string(error.what()).empty())
            std::abort();
    }

    if (args.size() == 1 && (args[0] == "--help" || args[0] == "--version")) {
        std::istringstream in;
        std::ostringstream out, err;
        if (velmora::RunCommandLine(args, in, out, err) != velmora::kExitOk || out.str().empty())
            std::abort();
    }
    return 0;
}

#pragma once
// Runs the command line in-process, with text for standard input, and keeps
// what it wrote.

#include <sstream>
#include <string>
#include <vector>

#include "cli/ReportMode.h"

namespace velmora::test {

struct CommandResult {
    int Status;
    std::string Out, Err;
};

inline CommandResult Command(const std::vector<std::string>& args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = RunCommandLine(args, in, out, err);
    return {status, out.str(), err.str()};
}

} // namespace velmora::test

#pragma once
// Runs the command line in-process, with text for standard input, and keeps
// what it wrote.

#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "base/Lines.h"
#include "cli/CommandLine.h"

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

// The same under another memory bound, in bytes.
inline CommandResult CommandWithin(std::size_t memoryBudget, const std::vector<std::string>& args,
                                   const std::string& input) {
    std::istringstream in(input);
    std::ostringstream out, err;
    int status = RunCommandLine(args, in, out, err, memoryBudget);
    return {status, out.str(), err.str()};
}

// Splits text into lines at line feeds; a carriage return before a line
// feed belongs to the break, and a final line feed starts no further line.
inline std::vector<std::string> SplitLines(const std::string& text) {
    return velmora::SplitLines(text, TLineBreaks::LineFeed);
}

} // namespace velmora::test

#pragma once
// What every mode does alike with bad usage and with its output.

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace velmora {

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

} // namespace velmora

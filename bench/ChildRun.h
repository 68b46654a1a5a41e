// Runs one program as a child process with a time limit and hands its
// standard output, as it arrives, to a reader; standard error is thrown
// away. Shared by the benchmarks that time whole runs from outside.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::bench {

struct TChildRun {
    double Seconds = 0; // from just before the start to the child's end
    long PeakKb = 0;    // the child's peak resident memory
    bool Started = false;
    bool TimedOut = false; // killed at the time limit
    bool ExitedZero = false;
    bool Exited = false; // ended by exit, not by a signal
    int ExitStatus = -1; // where it exited
};

// `words` is the command line; with `searchPath` a name without a slash is
// looked up in PATH, otherwise it is taken as a file name.
TChildRun RunChild(std::vector<std::string> words, double timeoutSeconds, bool searchPath,
                   const std::function<void(std::string_view)>& read);

} // namespace velmora::bench

#pragma once
// The one line that sums a run up: how many preferred, semi-stable and
// stable extensions it listed, how long it took, and every limit that cut
// its results, each with what to do about it. The window shows it in its
// bottom strip, the command-line report as the last line of standard error.

#include <string>

namespace velmora {

struct TRunOutcome;

struct TRunSummary {
    std::string Text;
    bool Warning = false; // some limit cut the results
};

// "Extensions: 2 preferred, 2 semi-stable, 2 stable; 15 ms", and for a cut
// run every limit after it, as in "...; Depth 100 was not sufficient for
// 200 searches, the first of c117: raise Depth; stopped".
TRunSummary Summarize(const TRunOutcome& outcome);

// True when some limit cut the results of the run: a search reached the
// depth or the defence combination bound, the preferred extensions were not
// computed, a pane of results was cut, or the run was stopped.
bool ResultsCut(const TRunOutcome& outcome);

} // namespace velmora

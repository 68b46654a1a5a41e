#pragma once
// The option search: for every argument, a proof search that starts with it
// IN and a refutation search that starts with it OUT, each alternating attack
// and defence steps until a step leaves the options unchanged or the depth
// runs out. The trace of every level goes into the Trace pane (Trace.h); how
// each search ended goes into a log, from which the warnings of the searches
// that a limit cut are written.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/RunControl.h"
#include "base/WorkEnd.h"
#include "dialectic/Snapshot.h"
#include "dialectic/Steps.h"
#include "dialectic/Trace.h"

namespace velmora {

class Pane;
class TArg;
class TProofLabeling;
class TTheory;

// Appends to `arg`'s options the start option of its proof search (the
// argument IN and new) or of its refutation search (OUT and new).
void AddStartOption(TArg& arg, TSearchKind kind);

struct TSearchSettings {
    std::int32_t Depth = 100; // the most steps of one search
    bool ShowTrace = true;
    std::uint64_t CombinationBound = kMaxDefenceCombinations;
};

// How one search ended.
enum class TSearchEnd : std::uint8_t {
    Unchanged, // a step left the options as they were
    Depth,     // Depth steps ran: the depth cut it
    TooMany,   // a defence step had too many combinations: that bound cut it
    Stopped,   // the stop request came
};

// What the option search tells of its searches, in the order it ran them:
// search 2i is the proof search of argument i, search 2i+1 its refutation
// search.
struct TSearchLog {
    std::vector<TSearchEnd> Ends; // one per search begun
    // With the trace on, the line of each search's heading in the trace, or
    // kNotTraced where the trace was full before it began.
    std::vector<std::uint32_t> TraceStarts;
    static constexpr std::uint32_t kNotTraced = UINT32_MAX;

    // How many arguments the search began to search.
    std::size_t ArgsReached() const { return (Ends.size() + 1) / 2; }
};

// Empties the trace pane, searches every argument in theory order, writes the
// trace into `trace`, tells of each search in `log` and leaves each
// argument's options on it. Ends Stopped when the stop request cut it short;
// the arguments not reached then have no options.
TEnd SearchAllOptions(TTheory& theory, const TSearchSettings& settings, Pane& trace,
                      TSearchLog& log, const TRunControl& control = {});

// The warning of every search in `log` that a limit cut, in order, into
// `rephrased`: "Check whether computation depth was sufficient" for the
// depth, "Search stopped at too many defence combinations: proof options of
// a " for the combination bound.
void AppendSearchWarnings(const TTheory& theory, const TSearchLog& log, Pane& rephrased);

// SearchAllOptions, then its warnings into `rephrased`. Returns true when the
// stop request cut it short.
bool ComputeAllOptions(TTheory& theory, const TSearchSettings& settings, Pane& trace,
                       Pane& rephrased, const TRunControl& control = {});

// Both searches of `arg`: its proof options followed by its refutation
// options are left in Options. Returns true when the stop request ended it;
// Options then hold what was found up to the last complete level.
bool ComputeOptions(TArg& arg, const TSearchSettings& settings, Pane& trace, Pane& rephrased,
                    const TRunControl& control = {});

// Appends the labeling line of every option of `arg`, in order.
void ListArgOptions(const TArg& arg, Pane& pane);

} // namespace velmora

#pragma once
// One analysis run: the Input pane's lines in, the four output panes out.
// The run is free of any window; the window hands it in-memory panes (or its
// own) and copies the finished text into its widgets.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"
#include "dialectic/Steps.h"
#include "run/Limits.h"

namespace velmora {

class Pane;
class TTheory;

// What a run reads. The window copies these before a run starts.
struct TRunInput {
    std::vector<std::string> Lines; // the Input pane, line by line
    std::int32_t Depth = 100;       // the most steps of one search
    bool ShowTrace = true;
    std::size_t TraceByteBudget = kTraceByteBudget;
    std::size_t OptionsByteBudget = kOptionsByteBudget;
    // The most defender combinations one defence step may build.
    std::uint64_t CombinationBound = kMaxDefenceCombinations;
    std::size_t MemoryBudget = kMemoryBudget;
    // Memory the runner spent on this run before it (reading the input's
    // file, say), counted against the bound with what the run uses.
    std::size_t MemorySpentBefore = 0;
};

// Written into the Rephrased pane (between "***" lines) and at the end of the
// Extensions pane when a stop request cut the run short.
inline constexpr std::string_view kRunStoppedLine = "The run was stopped: its results are partial.";

// Above the extensions computed directly from the attacks that the
// Extensions pane shows while the dialectical search goes on.
inline constexpr std::string_view kSearchGoesOnLine =
    "The extensions below were computed directly from the attacks; the dialectical search "
    "goes on.";

// The same for a run that the memory bound stopped; the text goes on with the
// bound, as in "... the memory bound of 2048 MB: its results are partial."
inline constexpr std::string_view kMemoryStoppedPrefix =
    "The run was stopped at the memory bound of ";

// The four panes a run writes.
struct TRunPanes {
    Pane& Rephrased;
    Pane& Trace;
    Pane& Options;
    Pane& Extensions;
};

// A search that a limit cut short: the argument's name (as stored, with its
// blank) and which of its two searches it was.
struct TSearchCut {
    std::string Argument;
    bool Proof = true;
};

struct TRunOutcome {
    std::int32_t Depth = 100;     // the depth the run searched with
    bool Stopped = false;         // a stop request or the memory bound cut the run short
    bool MemoryExceeded = false;  // it was the memory bound
    bool NothingAnalysed = false; // it came before the analysis had results
    std::string StoppedWhile;     // then, what the run was doing: "reading the theory"

    // Every limit that cut the results, for the summary line.
    std::uint64_t DepthCuts = 0;       // searches that ran Depth steps and were not done
    std::string FirstDepthCut;         // the argument of the first of them
    std::uint64_t CombinationCuts = 0; // searches the defence combination bound ended
    TSearchCut FirstCombinationCut;
    std::size_t AmbiguousArgs = 0; // dialectically ambiguous arguments, once known
    bool TooManyAmbiguous = false; // so the preferred extensions were not computed
    bool OptionsCut = false;       // the Options pane stopped at its byte bound
    bool TraceCut = false;         // the trace stopped at its byte bound (no result is cut)

    // What the Extensions pane lists; meaningful once ExtensionsListed.
    bool ExtensionsListed = false;
    std::size_t Preferred = 0;
    std::size_t SemiStable = 0;
    std::size_t Stable = 0;
    std::int64_t Milliseconds = 0; // the whole run

    // The SAT engine beside the dialectical search (see ExactExtensions.h).
    // The lists come from it when a limit kept the search from giving them:
    bool ExactExtensions = false;
    std::size_t Undecided = 0; // the arguments the search could not decide then
    bool ExactCapped = false;  // some list stops at kMaxExactExtensions
    // After a depth cut, every listed labeling is checked against it:
    bool Checked = false;
    std::size_t Confirmed = 0; // listed labelings that are extensions
    std::size_t Refuted = 0;   // and those marked as none

    // What a theory read in part held when the run let go of it (see
    // NothingAnalysed): freed with the last copy of the outcome.
    std::shared_ptr<void> Unread;
};

// Empties the theory, reads the input into it and writes every pane. The
// theory keeps its arguments and their options until the next run.
TRunOutcome RunAnalysis(TTheory& theory, const TRunInput& input, TRunPanes& panes,
                        const TRunControl& control = {});

// "a :" and the option lines of every argument, in theory order, or of the
// first `count` arguments only. The lines are made and appended a slice at
// a time, so a pane that is Full, or `more` answering false between slices,
// ends the listing with no more lines made than a slice; the result says
// whether the listing was whole.
bool ListAllOptions(const TTheory& theory, Pane& pane, const std::function<bool()>& more = nullptr,
                    std::size_t count = std::numeric_limits<std::size_t>::max());

} // namespace velmora

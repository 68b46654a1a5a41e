#pragma once
// One analysis run: the Input pane's lines in, one structured result and
// the four output panes rendered from it out. The run is free of any
// window; the window hands it in-memory panes (or its own) and copies the
// finished text into its widgets.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/RunControl.h"
#include "dialectic/Steps.h"
#include "run/Limits.h"
#include "run/Report.h"
#include "run/RunOutcome.h"
#include "solver/Extension.h"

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
    // How long the engine may take for the lists, from its start.
    std::chrono::milliseconds EngineTime = kEngineTime;
    // Memory the runner spent on this run before it (reading the input's
    // file, say), counted against the bound with what the run uses.
    std::size_t MemorySpentBefore = 0;
    // The semantics whose extensions the run lists as three-valued
    // labellings, in this order; none by default.
    std::vector<TSemantics> Semantics;
};

// The four panes a run writes, and the labellings of the semantics asked
// for when a pane for them is given. Without one the outcome keeps the
// lists for the runner to write (WriteLabellingLines) as it pleases: a
// report streams them out. With one the run writes them while its memory
// bound holds, since their text can take many times what the lists take.
struct TRunPanes {
    Pane& Rephrased;
    Pane& Trace;
    Pane& Options;
    Pane& Extensions;
    Pane* Labellings = nullptr;
};

// Empties the theory, reads the input into it, analyses it in stages (read,
// grounded, options, extensions, engine arbitration, labellings, report) and
// writes every pane. The theory keeps its arguments and their options until the
// next run; the outcome refers to them.
TRunOutcome RunAnalysis(TTheory& theory, const TRunInput& input, TRunPanes& panes,
                        const TRunControl& control = {});

} // namespace velmora

#pragma once
// The searches of a run, for showing one step by step: where each search's
// levels stand in the trace the run wrote, and those levels read back by
// the trace's own reader (dialectic/Trace.h).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dialectic/Trace.h"

namespace velmora {

struct TRunOutcome;

// The line of the trace where the search of argument `arg` (its Id) of that
// kind begins; none when the trace does not hold it (the trace was off, or
// cut before it, or the run never reached it).
std::optional<std::size_t> SearchTraceLine(const TRunOutcome& outcome, std::uint32_t arg,
                                           TSearchKind kind);

// The levels of that search, read from `trace`, the lines of the run's
// Trace pane; none when the trace does not hold it.
std::vector<TSearchLevel> SearchLevels(const TRunOutcome& outcome,
                                       const std::vector<std::string>& trace, std::uint32_t arg,
                                       TSearchKind kind);

} // namespace velmora

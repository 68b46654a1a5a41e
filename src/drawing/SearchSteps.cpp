/*
 * Finds one search's levels in a run's trace: the outcome gives the search's starting line, and
 * the trace's reader takes over on the line after it.
 */
#include "drawing/SearchSteps.h"

#include "run/RunOutcome.h"

namespace velmora {

std::optional<std::size_t> SearchTraceLine(const TRunOutcome& outcome, std::uint32_t arg,
                                           TSearchKind kind) {
    const std::vector<std::uint32_t>& starts = outcome.Searches.TraceStarts;
    // Two slots per argument, Proof first: argument 3 has slots 6 and 7.
    const std::size_t search = std::size_t{arg} * 2 + (kind == TSearchKind::Proof ? 0 : 1);
    if (search >= starts.size() || starts[search] == TSearchLog::kNotTraced)
        return std::nullopt;
    return starts[search];
}

std::vector<TSearchLevel> SearchLevels(const TRunOutcome& outcome,
                                       const std::vector<std::string>& trace, std::uint32_t arg,
                                       TSearchKind kind) {
    const std::optional<std::size_t> heading = SearchTraceLine(outcome, arg, kind);
    // `trace` may be shorter than the recorded line number.
    if (!heading || *heading >= trace.size())
        return {};
    return ReadSearchLevels(trace, *heading + 1);
}

} // namespace velmora

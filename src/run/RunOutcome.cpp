/*
 * Answers questions about a run's outcome from its per-labeling checks and its limit events, which
 * Note keeps at one per kind and in TLimit order for the lookups and the summary.
 */
#include "run/RunOutcome.h"

#include <algorithm>

namespace velmora {

std::size_t TExtensionList::Confirmed() const {
    return static_cast<std::size_t>(std::count(Checks.begin(), Checks.end(), TCheck::Confirmed));
}

std::size_t TExtensionList::Refuted() const {
    return static_cast<std::size_t>(std::count(Checks.begin(), Checks.end(), TCheck::Refuted));
}

const TLimitEvent* TRunOutcome::Limit(TLimit kind) const {
    const auto found = std::find_if(Limits.begin(), Limits.end(), [kind](const TLimitEvent& event) {
        return event.Kind == kind;
    });
    return found == Limits.end() ? nullptr : &*found;
}

std::uint64_t TRunOutcome::Cuts(TLimit kind) const {
    const TLimitEvent* event = Limit(kind);
    return event == nullptr ? 0 : event->Count;
}

void TRunOutcome::Note(TLimitEvent event) {
    // The first event of a kind wins: a later one is dropped whole, its Count not added.
    if (Limit(event.Kind) != nullptr)
        return;
    // Inserting before the first later kind keeps the order: ListCap noted into {Depth, Stopped}
    // lands between them.
    const auto at = std::find_if(Limits.begin(), Limits.end(),
                                 [&](const TLimitEvent& other) { return other.Kind > event.Kind; });
    Limits.insert(at, std::move(event));
}

bool TRunOutcome::ResultsCut() const {
    return Stopped() || std::any_of(Limits.begin(), Limits.end(), [](const TLimitEvent& event) {
               return event.Kind != TLimit::TraceCut;
           });
}

} // namespace velmora

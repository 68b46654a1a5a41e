#pragma once
// The semantics that split over parts of the graph that no attack joins.
// For the complete-based ones (complete, preferred, stable, semi-stable)
// the parts are those of what the grounded labelling leaves UNDEC: once its
// IN and OUT arguments are fixed, every extension is the grounded IN
// arguments with one extension of each part, any combination. For the
// others with more than one extension (conflict-free, admissible, naive,
// stage, CF2, stage2) they are the weakly connected components of the
// whole graph, since conflict-freeness, defence, range and the strongly
// connected components are each a union of the parts'. Each part is
// solved with a solver of its own, and parts of the same shape (the same
// attacks between their arguments taken in ascending order) only once,
// instead of all at once with blocking clauses as long as the graph.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

// Whether `semantics` splits so (its extensions are the combinations of
// its extensions on the parts).
bool SplitsOverComponents(TSemantics semantics);

// Hands the extensions of `semantics` (one that splits) to `sink`, each
// once, taking from each part only as many extensions as `most`
// combinations need: a sink that takes at most `most` extensions sees the
// same number as with the whole enumeration. The combinations are made as
// the sink takes them, so memory does not grow with their number.
TEnd EnumerateOverComponents(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control, const TExtensionSink& sink,
                             std::size_t most);

// The number of extensions of `semantics` (one that splits), exact at any
// size: the product of the parts' numbers, each counted by enumerating that
// part alone, once for all the parts of its shape.
TCount CountOverComponents(const TArgGraph& graph, TSemantics semantics,
                           const TRunControl& control);

// The arguments in every semi-stable extension, a byte per argument, or
// none when stopped first: the grounded extension's, and each part's own,
// found once for all the parts of its shape.
std::optional<std::vector<std::uint8_t>> SemiStableCoreOverComponents(const TArgGraph& graph,
                                                                      const TRunControl& control);

} // namespace velmora

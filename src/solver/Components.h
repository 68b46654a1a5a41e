#pragma once
// The complete-based semantics (complete, preferred, stable, semi-stable)
// split over the parts of the graph that the grounded labelling leaves
// UNDEC: once its IN and OUT arguments are fixed, the UNDEC arguments fall
// into components that no attack joins, and every extension is the grounded
// IN arguments with one extension of each component, any combination. Many
// small components are solved one after another, each with a solver of its
// own, instead of all at once with blocking clauses as long as the graph.

#include <cstddef>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

// Whether `semantics` splits so (its extensions are the combinations of
// its extensions on the components).
bool SplitsOverComponents(TSemantics semantics);

// Hands the extensions of `semantics` (one that splits) to `sink`, each
// once, taking from each component only as many extensions as `most`
// combinations need: a sink that takes at most `most` extensions sees the
// same number as with the whole enumeration.
TEnd EnumerateOverComponents(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control, const TExtensionSink& sink,
                             std::size_t most);

} // namespace velmora

#pragma once
// The solver's tasks for any semantics: enumerate, count, one extension,
// credulous and sceptical acceptance. Each picks the function of its
// semantics in Semantics.h; enumerating and counting under the semantics
// with more than one extension go through Components.h, which splits the
// graph into the parts that no attack joins.

#include <cstddef>
#include <cstdint>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

// `most`: the most extensions that `sink` takes before it ends the
// enumeration, when that is known; the components of a graph are then
// solved only as far as that many need.
TEnd EnumerateExtensions(const TArgGraph& graph, TSemantics semantics, const TRunControl& control,
                         const TExtensionSink& sink, std::size_t most = SIZE_MAX);
TCount CountExtensions(const TArgGraph& graph, TSemantics semantics, const TRunControl& control);
TSomeExtension SomeExtension(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control);
TDecision Credulous(const TArgGraph& graph, TSemantics semantics, std::uint32_t arg,
                    const TRunControl& control);
TDecision Sceptical(const TArgGraph& graph, TSemantics semantics, std::uint32_t arg,
                    const TRunControl& control);

} // namespace velmora

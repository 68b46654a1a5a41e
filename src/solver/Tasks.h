#pragma once
// The solver's tasks for any semantics: enumerate, count, one extension,
// credulous and sceptical acceptance. Each picks the function of its
// semantics in Semantics.h.

#include <cstdint>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

class TRunControl;

TEnd EnumerateExtensions(const TArgGraph& graph, TSemantics semantics, const TRunControl& control,
                         const TExtensionSink& sink);
TCount CountExtensions(const TArgGraph& graph, TSemantics semantics, const TRunControl& control);
TSomeExtension SomeExtension(const TArgGraph& graph, TSemantics semantics,
                             const TRunControl& control);
TDecision Credulous(const TArgGraph& graph, TSemantics semantics, std::uint32_t arg,
                    const TRunControl& control);
TDecision Sceptical(const TArgGraph& graph, TSemantics semantics, std::uint32_t arg,
                    const TRunControl& control);

} // namespace velmora

#pragma once
// The grounded labelling by propagation, in time linear in the graph: an
// argument goes IN once all its attackers are OUT, and OUT once one of its
// attackers is IN. What stays UNDEC is what every other semantics has to
// decide; IN and OUT hold in every complete labelling.

#include <cstdint>
#include <vector>

#include "solver/ArgGraph.h"
#include "solver/Extension.h"

namespace velmora {

enum class TLabel : std::uint8_t { Undec, In, Out };

std::vector<TLabel> GroundedLabels(const TArgGraph& graph);

// The IN arguments of `labels`, ascending.
TExtension InArgs(const std::vector<TLabel>& labels);

} // namespace velmora

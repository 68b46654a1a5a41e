#pragma once
// The strongly connected components of a graph restricted to some of its
// arguments, for the semantics that are worked through them in order.

#include <cstdint>
#include <span>
#include <vector>

#include "solver/ArgGraph.h"

namespace velmora {

// The components of `graph` restricted to `args` (ascending ids), each
// ascending, in an order where every attack between two of them goes from
// an earlier to a later one. `scratch` has an entry per argument of the
// graph, each UINT32_MAX, and is left so. In time linear in the arguments
// and the attacks among them, without recursion.
std::vector<std::vector<std::uint32_t>> StrongComponents(const TArgGraph& graph,
                                                         std::span<const std::uint32_t> args,
                                                         std::vector<std::uint32_t>& scratch);

} // namespace velmora

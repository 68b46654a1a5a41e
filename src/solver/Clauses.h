#pragma once
// Clauses that the semantics share, over the arguments that a query leaves
// free (for the complete-based semantics, those the grounded labelling
// leaves UNDEC).

#include <cstdint>
#include <vector>

#include "solver/Extension.h"
#include "solver/GroundedLabels.h"
#include "solver/SatEngine.h"

namespace velmora {

// The arguments that `labels` leaves UNDEC, ascending.
std::vector<std::uint32_t> UndecidedArgs(const std::vector<TLabel>& labels);

// Membership of `set` as a byte per argument.
std::vector<std::uint8_t> Members(const TExtension& set, std::uint32_t count);

// "Some free argument outside `set` is IN": later models are no subsets of it.
std::vector<int> OutgrowClause(const TSatEngine& engine, const std::vector<std::uint32_t>& free,
                               const std::vector<std::uint8_t>& member);

// "The IN set differs from `set` on a free argument": excludes exactly it.
std::vector<int> ExcludeClause(const TSatEngine& engine, const std::vector<std::uint32_t>& free,
                               const std::vector<std::uint8_t>& member);

// Grows `set`, a model of the engine, to a subset-maximal one: asks for a
// model that holds `set` and one free argument more until there is none.
TSat MaximiseIn(TSatEngine& engine, const std::vector<std::uint32_t>& free, TExtension& set);

// Enumerates the models of `engine` over the free arguments, excluding each
// one found; `incomparable` says the models are pairwise incomparable, so
// "not a subset" suffices and the clauses are shorter.
TEnd EnumerateModels(TSatEngine& engine, const std::vector<std::uint32_t>& free, bool incomparable,
                     const TExtensionSink& sink);

// The largest admissible subset of the conflict-free `candidate` (a byte
// per argument): drops, until none is left, every member with an attacker
// that no member attacks.
TExtension LargestAdmissibleWithin(const TArgGraph& graph, std::vector<std::uint8_t> candidate);

} // namespace velmora

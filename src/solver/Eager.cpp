// The eager extension: the largest admissible set inside every semi-stable
// extension. What every semi-stable extension holds is found part by part
// of what the grounded labelling leaves UNDEC, each part's with a solver of
// its own; that set is conflict-free, and the largest admissible set within
// it is what is left once every member with an unanswered attacker goes.
#include "solver/Clauses.h"
#include "solver/Components.h"
#include "solver/Semantics.h"

namespace velmora {

TSomeExtension EagerExtension(const TArgGraph& graph, const TRunControl& control) {
    std::optional<std::vector<std::uint8_t>> core = SemiStableCoreOverComponents(graph, control);
    if (!core)
        return TSomeExtension{TEnd::Stopped, std::nullopt};
    return TSomeExtension{TEnd::Complete, LargestAdmissibleWithin(graph, std::move(*core))};
}

} // namespace velmora

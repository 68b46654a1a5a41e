#pragma once
// What the games are played on: a theory, read only and shared, with the
// names the games print, its attack graph and its grounded rounds. Ids are
// the arguments' places in the theory's Args, as the graph window's nodes
// are; once made it is never changed, so threads may share it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/GroundedRounds.h"
#include "solver/ArgGraph.h"

namespace velmora {

class TRunControl;
class TTheory;

struct TGameTheory {
    std::shared_ptr<const TTheory> Theory;
    std::vector<std::string> Names; // without the theory's closing blank
    TArgGraph Graph;
    TGroundedRounds Rounds;

    // The id of the argument named exactly `name` (without its closing
    // blank), or none.
    std::optional<std::uint32_t> Find(const std::string& name) const;
};

// None when `control` stopped the work.
std::optional<TGameTheory> GameTheoryOf(std::shared_ptr<const TTheory> theory,
                                        const TRunControl& control);

} // namespace velmora

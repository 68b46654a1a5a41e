#pragma once
// What the games are played on: a theory, read only and shared, with the
// names the games print, its attack graph and its grounded rounds. Ids are
// the arguments' places in the theory's Args, as the graph window's nodes
// are; once made it is never changed, so threads may share it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/GroundedRounds.h"
#include "solver/ArgGraph.h"

namespace velmora {

class TRunControl;
class TTheory;

struct TGameTheory {
    std::shared_ptr<const TTheory> Theory;
    // The names the games' texts use, by id: as typed, without the theory's
    // closing blank, or as a window shows them.
    std::vector<std::string> Names;
    TArgGraph Graph;
    TGroundedRounds Rounds;

    // The id of the argument named exactly `name` (without its closing
    // blank), or none; and the name as typed of an argument, which Find
    // finds.
    std::optional<std::uint32_t> Find(const std::string& name) const;
    std::string TypedName(std::uint32_t arg) const;
};

// Gives the name that the games' texts use for an argument's stored name.
using TNaming = std::string (*)(std::string_view stored);

// None when `control` stopped the work. Without `naming`, names are as
// typed.
std::optional<TGameTheory> GameTheoryOf(std::shared_ptr<const TTheory> theory,
                                        const TRunControl& control, TNaming naming = nullptr);

} // namespace velmora

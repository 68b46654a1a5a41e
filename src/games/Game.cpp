/*
 * Works out the depths in one forward pass, which relies on each parent standing before its
 * children in the list.
 */
#include "games/Game.h"

namespace velmora {

std::vector<std::uint32_t> TDisputeTree::Depths() const {
    std::vector<std::uint32_t> depths(Moves.size(), 0);
    for (std::size_t i = 0; i < Moves.size(); ++i) {
        const std::int32_t parent = Moves[i].Parent;
        if (parent != kNoMove)
            depths[i] = depths[static_cast<std::size_t>(parent)] + 1;
    }
    return depths;
}

} // namespace velmora

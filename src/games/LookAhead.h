#pragma once
// How a strategy looks ahead for its winner's next move: depth by depth,
// for the first candidate that ends every line below it within the depth,
// so the move found gives the shortest lines the look-ahead can see. The
// look-ahead counts the positions it visits against a budget for each move
// and one for the whole tree, so that a theory where short lines are rare
// costs a bounded search before the strategy falls back on its rule.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace velmora {

class TLookAhead {
public:
    TLookAhead(int depth, std::size_t perMove, std::size_t perTree)
        : Depth(depth), PerMove(perMove), TreeLeft(perTree) {}

    // The first of `candidates`, at the least depth from 1 up, for which
    // `closes(candidate, depth)` holds; none when there is none within the
    // depth and the budget. `closes` calls Spend for each position.
    template <typename TCandidate, typename TCloses>
    std::optional<TCandidate> FirstClosing(const std::vector<TCandidate>& candidates,
                                           TCloses&& closes) {
        Left = std::min(PerMove, TreeLeft);
        const std::size_t start = Left;
        std::optional<TCandidate> found;
        for (int depth = 1; depth <= Depth && !found && Left > 0; ++depth) {
            for (const TCandidate& candidate : candidates) {
                if (closes(candidate, depth)) {
                    found = candidate;
                    break;
                }
            }
        }
        TreeLeft -= start - Left;
        return found;
    }

    // Counts a position; false, and counts nothing, once the budget is spent.
    bool Spend() {
        if (Left == 0)
            return false;
        --Left;
        return true;
    }

private:
    const int Depth;
    const std::size_t PerMove;
    std::size_t TreeLeft;
    std::size_t Left = 0;
};

} // namespace velmora

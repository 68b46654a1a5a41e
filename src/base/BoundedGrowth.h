#pragma once
// Growing a large list within the memory bound. A list that doubles its room
// holds the old block and the new one at once, half again what it held: a
// list that holds most of a run's memory would pass the bound in that one
// step, between two looks of the memory guard's watcher. So the growth of a
// large list asks the run's control first.

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/RunControl.h"

namespace velmora {

// Below this a list's next room is left to the memory guard's watcher and
// the part of the bound kept back for listing.
inline constexpr std::size_t kBlockAskedFor = std::size_t{1} << 20;

// Makes room in `list` for `more` elements, as it would grow by itself; a
// large new block is asked of `control` first. False, the list as it was,
// when the memory bound has no room for it (the control then stops the run).
template <typename T, typename Allocator>
bool MakeRoom(std::vector<T, Allocator>& list, std::size_t more, const TRunControl& control) {
    const std::size_t needed = list.size() + more;
    if (needed <= list.capacity())
        return true;
    const std::size_t room = std::max(needed, 2 * list.capacity());
    if (room * sizeof(T) >= kBlockAskedFor && !control.MayTake(room * sizeof(T)))
        return false;
    list.reserve(room);
    return true;
}

} // namespace velmora

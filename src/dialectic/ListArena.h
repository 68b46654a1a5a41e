#pragma once
// Lists of small integers stored one after the other: a defence expansion
// makes many short lists, and this keeps them in two allocations.

#include <cstddef>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>
#include <vector>

namespace velmora {

class TLists {
public:
    void Append(std::uint32_t item) { Items.push_back(item); }
    // Ends the list being appended to.
    void Close() { Start.push_back(static_cast<std::uint32_t>(Items.size())); }
    std::size_t Count() const { return Start.size() - 1; }
    // No lists, the memory kept for the next ones.
    void Clear() {
        Items.clear();
        Start.resize(1);
    }
    std::span<const std::uint32_t> operator[](std::size_t i) const {
        return {Items.data() + Start[i], Items.data() + Start[i + 1]};
    }

    // The lists 0..count-1 made of the `second` of every pair whose `first`
    // names the list, in the order of the pairs.
    static TLists Group(std::size_t count,
                        const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
        TLists lists;
        lists.GroupFrom(count, pairs);
        return lists;
    }
    // The same into these lists, in the memory they hold.
    void GroupFrom(std::size_t count,
                   const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs) {
        Start.assign(count + 1, 0);
        for (const auto& pair : pairs)
            ++Start[pair.first + 1];
        std::partial_sum(Start.begin(), Start.end(), Start.begin());
        Items.resize(pairs.size());
        for (const auto& pair : pairs)
            Items[Start[pair.first]++] = pair.second;
        // Each list's start moved to its end, which is the next one's start.
        for (std::size_t i = count; i > 0; --i)
            Start[i] = Start[i - 1];
        Start[0] = 0;
    }

private:
    std::vector<std::uint32_t> Items;
    std::vector<std::uint32_t> Start{0};
};

} // namespace velmora

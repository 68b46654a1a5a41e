#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "dialectic/ListArena.h"

namespace velmora {
namespace {

using List = std::vector<std::uint32_t>;

std::vector<List> Unpacked(const TLists& lists) {
    std::vector<List> out;
    for (std::size_t i = 0; i < lists.Count(); ++i)
        out.emplace_back(lists[i].begin(), lists[i].end());
    return out;
}

// Lists appended one after the other come back as appended, empty ones too.
TEST(ListArena, AppendedListsComeBackInOrder) {
    EXPECT_EQ(TLists().Count(), 0u);
    const std::vector<List> lists = {{}, {7}, {3, 3, 1}, {}, {0, 9}};
    TLists arena;
    for (const List& list : lists) {
        for (std::uint32_t item : list)
            arena.Append(item);
        arena.Close();
    }
    EXPECT_EQ(Unpacked(arena), lists);
}

// Grouping puts every pair's second into the list its first names, keeping
// the order of the pairs; lists that no pair names stay empty.
TEST(ListArena, GroupSortsPairsIntoTheirLists) {
    struct Case {
        std::size_t count;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
        std::vector<List> lists;
    };
    const Case cases[] = {
        {0, {}, {}},
        {3, {}, {{}, {}, {}}},
        {3, {{2, 5}, {0, 1}, {2, 4}, {0, 1}, {2, 6}}, {{1, 1}, {}, {5, 4, 6}}},
        {4, {{3, 0}, {1, 2}, {1, 1}, {3, 3}}, {{}, {2, 1}, {}, {0, 3}}},
    };
    // Grouped afresh, and into lists that held others before: what they
    // held goes, the memory stays.
    TLists reused;
    reused.Append(8);
    reused.Close();
    for (const Case& c : cases) {
        EXPECT_EQ(Unpacked(TLists::Group(c.count, c.pairs)), c.lists) << c.count;
        reused.GroupFrom(c.count, c.pairs);
        EXPECT_EQ(Unpacked(reused), c.lists) << c.count;
    }
    reused.Clear();
    EXPECT_EQ(reused.Count(), 0u);
    reused.Append(4);
    reused.Close();
    EXPECT_EQ(Unpacked(reused), (std::vector<List>{{4}}));
}

} // namespace
} // namespace velmora

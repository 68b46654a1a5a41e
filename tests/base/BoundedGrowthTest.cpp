// A large list grows only with the room its control gives it, and a refused
// growth leaves the list as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/BoundedGrowth.h"
#include "base/RunControl.h"

namespace velmora {
namespace {

TEST(BoundedGrowth, a_list_grows_until_its_next_block_would_pass_the_room) {
    constexpr std::size_t kRoom = std::size_t{6} << 20;
    const TRunControl control = TRunControl::WithRoom(kRoom);
    std::vector<std::uint32_t> list;
    std::size_t refusedAt = 0;
    for (std::uint32_t i = 0; i < (kRoom / sizeof(std::uint32_t)); ++i) {
        if (!MakeRoom(list, 1, control)) {
            refusedAt = i;
            break;
        }
        list.push_back(i);
        // Every block the list took fit the room.
        ASSERT_LE(list.capacity() * sizeof(std::uint32_t), kRoom);
    }
    ASSERT_GT(refusedAt, 0U);
    // Refused when the list was full, and left as it was.
    EXPECT_EQ(list.size(), refusedAt);
    EXPECT_EQ(list.capacity(), refusedAt);
    EXPECT_EQ(list.back(), refusedAt - 1);
    // It took more than half of the room: growth doubles, as the list's own.
    EXPECT_GT(list.capacity() * sizeof(std::uint32_t), kRoom / 2);
}

TEST(BoundedGrowth, small_lists_and_rows_that_fit_ask_nothing) {
    // A control with no room at all still lets a small list grow, and a list
    // with room left grows without asking.
    const TRunControl none = TRunControl::WithRoom(0);
    std::vector<std::uint64_t> list;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(MakeRoom(list, 17, none));
        list.insert(list.end(), 17, 1);
    }
    list.reserve(list.size() + 100);
    EXPECT_TRUE(MakeRoom(list, 100, none));
}

TEST(BoundedGrowth, a_row_wider_than_the_room_is_refused_at_once) {
    const TRunControl control = TRunControl::WithRoom(std::size_t{2} << 20);
    std::vector<char> list;
    EXPECT_FALSE(MakeRoom(list, std::size_t{3} << 20, control));
    EXPECT_EQ(list.capacity(), 0U);
    EXPECT_TRUE(MakeRoom(list, std::size_t{1} << 20, control));
    EXPECT_GE(list.capacity(), std::size_t{1} << 20);
}

} // namespace
} // namespace velmora

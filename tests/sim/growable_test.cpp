/*
 * Pins the exact capacities that append produces and the element order that swap_remove leaves.
 */
#include "sim/growable.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Growable, GrowsByHalfPlusEight) {
    std::vector<int> list;
    std::vector<size_t> capacities;
    for (int i = 0; i < 40; ++i) {
        const size_t before = list.capacity();
        append(list, i);
        if (list.capacity() != before) capacities.push_back(list.capacity());
    }
    // Half is rounded down: 0 + 0 + 8 = 8, 8 + 4 + 8 = 20, 20 + 10 + 8 = 38, 38 + 19 + 8 = 65.
    EXPECT_EQ(capacities, (std::vector<size_t>{8, 20, 38, 65}));
}

TEST(Growable, StartsFromAnExactCapacity) {
    std::vector<int> list;
    list.reserve(3);
    list = {1, 2, 3};
    append(list, 4);
    EXPECT_EQ(list.capacity(), 3u + 1 + 8);
}

TEST(Growable, SwapRemovalMovesTheLastIntoTheGap) {
    std::vector<int> list = {10, 11, 12, 13};
    swap_remove(list, 1);
    EXPECT_EQ(list, (std::vector<int>{10, 13, 12}));
    // Index 2 is now the last element, so the list just shrinks.
    swap_remove(list, 2);
    EXPECT_EQ(list, (std::vector<int>{10, 13}));
    swap_remove(list, 0);
    EXPECT_EQ(list, (std::vector<int>{13}));
}

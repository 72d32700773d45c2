#include <gtest/gtest.h>

#include "engine/foundation/BufferPool.h"

namespace {
// A type of its own, so that the shared pool starts empty for this test.
struct Cell {
    int value = 0;
};

TEST(BufferPoolTest, TakesTheSmallestKeptBufferThatFitsAndGrowsKeepingContents) {
    auto& pool = BufferPool<Cell>::Shared();
    const Cell* fitting = nullptr;
    for (size_t n : {4, 16, 8}) {
        std::vector<Cell> v(n);
        if (n == 8) fitting = v.data();
        pool.Give(std::move(v));
    }
    std::vector<Cell> taken = pool.Take(6);
    EXPECT_EQ(taken.data(), fitting);
    EXPECT_TRUE(taken.empty());

    // Growing past the capacity takes the 16 and hands the 8 back for the next one.
    taken.assign({{1}, {2}, {3}});
    pool.Reserve(taken, 12);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[2].value, 3);
    EXPECT_GE(taken.capacity(), 16u);
    EXPECT_EQ(pool.Take(7).data(), fitting);
}
}  // namespace

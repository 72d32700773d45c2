#include <gtest/gtest.h>

#include "engine/foundation/BufferPool.h"

namespace {
// Types of their own, so that the shared pool starts empty for each test.
struct Cell {
    int value = 0;
};
struct Bone {
    int value = 0;
};

TEST(BufferPoolTest, ABufferGivenBackServesItsOwnSizeAndGrowingKeepsContents) {
    auto& pool = BufferPool<Cell>::Shared();
    const Cell* eight = nullptr;
    for (size_t n : {4, 16, 8}) {
        std::vector<Cell> v;
        v.reserve(n);
        if (n == 8) eight = v.data();
        pool.Give(std::move(v));
    }
    std::vector<Cell> taken = pool.Take(8);
    EXPECT_EQ(taken.data(), eight);
    EXPECT_TRUE(taken.empty());

    // Growing past the capacity takes the 16 and hands the 8 back for the next one.
    taken.assign({{1}, {2}, {3}});
    pool.Reserve(taken, 16);
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(taken[2].value, 3);
    EXPECT_EQ(taken.capacity(), 16u);
    EXPECT_EQ(pool.Take(8).data(), eight);
}

TEST(BufferPoolTest, AGrowingCrowdOfOwnersMeetsNewHighsOnlyAtDoublings) {
    auto& pool = BufferPool<Bone>::Shared();
    std::vector<std::vector<Bone>> out;
    out.push_back(pool.Take(18));
    EXPECT_EQ(pool.Kept(18), 0u);  // a lone owner costs one buffer
    for (int i = 0; i < 3; ++i) out.push_back(pool.Take(18));
    // The second found the pool empty and made one more, the fourth three more: room for
    // seven in all, so the next three come without a new buffer.
    EXPECT_EQ(pool.Kept(18), 3u);
    for (auto& v : out) {
        EXPECT_EQ(v.capacity(), 18u);
        pool.Give(std::move(v));
    }
    EXPECT_EQ(pool.Kept(18), 7u);
    EXPECT_EQ(pool.Kept(17), 0u);
}
}  // namespace

/*
 * Checks the range rules of the generator, float ranges including both ends and integer ranges
 * leaving out the upper one, and that equal seeds give equal sequences.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Random.h"

TEST(RandomTest, FloatRangeReachesBothEnds) {
    Random r(7);
    float lo = 10, hi = -10;
    for (int i = 0; i < 200000; ++i) {
        float v = r.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_NEAR(lo, -1.0f, 1e-3f);
    EXPECT_NEAR(hi, 1.0f, 1e-3f);
}

TEST(RandomTest, IntRangeExcludesTheUpperEnd) {
    Random r(7);
    int seen[3] = {};
    for (int i = 0; i < 3000; ++i) {
        int v = r.Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
        ++seen[v - 2];
    }
    // 3000 draws over three values average 1000 each; 800 leaves room for chance.
    for (int n : seen) EXPECT_GT(n, 800);
    // An empty or reversed range returns its lower argument.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
}

TEST(RandomTest, SameSeedSameNumbers) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
}

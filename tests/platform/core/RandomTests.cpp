/*
 * Checks the random generator's ranges, spread and shuffling. The seeds are fixed, so the
 * statistical tests see the same numbers in each run and do not fail by chance.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

using platform::Random;

TEST(Random, SameSeedSameSequenceOtherSeedOther) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const uint64_t x = a.NextU64();
        EXPECT_EQ(x, b.NextU64());
        // A single differing value among the hundred is enough, as two seeds may agree on some
        // draws.
        differs |= x != c.NextU64();
    }
    EXPECT_TRUE(differs);
    a.Seed(7);
    b.Seed(7);
    EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(Random, RangesStayInBounds) {
    Random r(1);
    for (int i = 0; i < 10000; ++i) {
        const int v = r.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        const double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        const float f = r.Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        // The integer range excludes its upper bound, but the float range may return it, as
        // rounding can land on it.
        ASSERT_LE(f, 2.5f);
    }
    // An empty or reversed range gives its lower bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(INT32_MIN, INT32_MIN + 1), INT32_MIN);
}

TEST(Random, IntegerRangeIsRoughlyUniform) {
    Random r(99);
    std::array<int, 6> counts{};
    const int n = 60000;
    for (int i = 0; i < n; ++i) ++counts[static_cast<size_t>(r.Range(0, 6))];
    // Each face is expected 10000 times, give or take 1000, which is far wider than chance alone
    // would need.
    for (int c : counts) EXPECT_NEAR(c, n / 6, n / 60);
}

TEST(Random, ShuffleIsAPermutationAndSeeded) {
    std::array<int, 20> a{}, b{};
    std::iota(a.begin(), a.end(), 0);
    b = a;
    Random ra(5), rb(5);
    ra.Shuffle(std::span<int>(a));
    rb.Shuffle(std::span<int>(b));
    EXPECT_EQ(a, b);
    // Sorted, the copy must read 0 to 19 again, so no value was lost or doubled.
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 20; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
    EXPECT_FALSE(std::is_sorted(a.begin(), a.end()));
}

TEST(Random, PointsInTheUnitDiscStayInsideAndSpreadOverIt) {
    Random random(11);
    int outerRing = 0, quadrants[4] = {};
    const int n = 4000;
    for (int i = 0; i < n; ++i) {
        const auto [x, y] = random.InsideUnitDisc();
        const float squared = x * x + y * y;
        ASSERT_LE(squared, 1.0f + 1e-6f);
        // The ring beyond radius sqrt(0.5) holds half the disc's area.
        outerRing += squared > 0.5f;
        // The sign of x adds 1 and the sign of y adds 2, so a point with negative x and positive y
        // counts in quadrant 2.
        ++quadrants[(x >= 0 ? 1 : 0) + (y >= 0 ? 2 : 0)];
    }
    EXPECT_NEAR(outerRing, n / 2, n / 20) << "even by area, not crowded at the centre";
    for (int count : quadrants) EXPECT_NEAR(count, n / 4, n / 20);
}

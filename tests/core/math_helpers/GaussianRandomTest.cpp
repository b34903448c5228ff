/*
 * Checks the Gaussian generators statistically, drawing many samples from seeded random sources so
 * that each run sees the same sequence. The plain generator is held to its mean and deviation and
 * to finite results. The clamping variants must pile outlying draws onto their bounds, while the
 * truncating one redraws and falls back to clamping only when no draw can land.
 */
#include "core/utils/GaussianRandom.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <cmath>

using Orchardy::Scripts::Core::Utils::GaussianRandom;

TEST(GaussianRandomTest, SamplesHaveTheRequestedMeanAndDeviation) {
    platform::Random random(42);
    const int count = 20000;
    double sum = 0, sumSquares = 0;
    for (int i = 0; i < count; ++i) {
        const double v = GaussianRandom::Generate(random, 5.0f, 2.0f);
        sum += v;
        sumSquares += v * v;
    }
    const double mean = sum / count;
    // Deviation as the root of the mean square minus the squared mean, so one pass over the
    // samples is enough.
    const double deviation = std::sqrt(sumSquares / count - mean * mean);
    // The mean of 20000 draws with deviation 2 has a standard error of about 0.014, so 0.06 allows
    // roughly four of them.
    EXPECT_NEAR(mean, 5.0, 0.06);
    EXPECT_NEAR(deviation, 2.0, 0.06);
}

TEST(GaussianRandomTest, ClampedDrawsStayInsideTheirBounds) {
    // low and high are the bounds expected in effect: with mean 0, deviation 1 and only min given,
    // high is 0 + 1 = 1.
    struct Case { float mean, deviation; std::optional<float> min, max; float low, high; };
    const Case cases[] = {
        {10, 2, std::nullopt, std::nullopt, 8, 12},  // missing bounds are one deviation either side
        {0, 1, -0.5f, std::nullopt, -0.5f, 1},
        {0, 1, std::nullopt, 0.25f, -1, 0.25f},
    };
    platform::Random random(7);
    for (const Case& c : cases) {
        bool hitLow = false, hitHigh = false;
        for (int i = 0; i < 2000; ++i) {
            const float v = GaussianRandom::GenerateClamped(random, c.mean, c.deviation, c.min, c.max);
            ASSERT_GE(v, c.low);
            ASSERT_LE(v, c.high);
            // Exact comparison works because a clamped draw takes the bound's own value.
            hitLow |= v == c.low;
            hitHigh |= v == c.high;
        }
        EXPECT_TRUE(hitLow && hitHigh) << "clamping should pin some draws to each bound, mean " << c.mean;
    }
}

TEST(GaussianRandomTest, Clamped01PinsOutlyingDrawsToTheEnds) {
    platform::Random random(3);
    int zeros = 0, ones = 0;
    for (int i = 0; i < 2000; ++i) {
        const float v = GaussianRandom::GenerateClamped01(random, 0.5f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        zeros += v == 0.0f;
        ones += v == 1.0f;
    }
    // Each end is half a deviation from the mean, so about 31% of the draws, some 600 of 2000,
    // should fall beyond it.
    EXPECT_GT(zeros, 100);
    EXPECT_GT(ones, 100);
}

TEST(GaussianRandomTest, TruncatedDrawsRedrawUntilInsideTheInterval) {
    platform::Random random(11);
    bool sawInterior = false;
    for (int i = 0; i < 2000; ++i) {
        // The interval runs from the mean to two deviations above it, so nearly half of the raw
        // draws land and redrawing ends quickly.
        const float v = GaussianRandom::GenerateTruncated(random, 0.0f, 0.15f, 0.0f, 0.3f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 0.3f);
        sawInterior |= v > 0.0f && v < 0.3f;
    }
    EXPECT_TRUE(sawInterior);
    for (int i = 0; i < 200; ++i) {
        // Without explicit bounds the interval is 0 to 1.
        const float v = GaussianRandom::GenerateTruncated(random, 0.5f, 0.2f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(GaussianRandomTest, TruncatedDrawsGiveUpAndClampWhenTheIntervalHasNoWeight) {
    // Fifty deviations away: no draw can land, and the old loop never returned.
    platform::Random random(5);
    // The fallback gives the bound nearest the mean: the lower one for a mean below the interval,
    // the upper one for a mean above it.
    EXPECT_EQ(GaussianRandom::GenerateTruncated(random, 0.0f, 0.01f, 0.5f, 0.6f), 0.5f);
    EXPECT_EQ(GaussianRandom::GenerateTruncated(random, 1.0f, 0.01f, 0.5f, 0.6f), 0.6f);
}

TEST(GaussianRandomTest, DrawsStayFiniteOverManySamples) {
    // Range(0, 1) includes 1, which would take the logarithm of zero.
    platform::Random random(99);
    for (int i = 0; i < 200000; ++i) ASSERT_TRUE(std::isfinite(GaussianRandom::Generate(random)));
}

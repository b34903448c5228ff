/*
 * Pins down the text and bar value built from file counts and byte counts, and the test for
 * whether a change is worth showing.
 */
#include "ui/loading/ContentProgressFormatter.h"

#include <gtest/gtest.h>

namespace {

using Orchardy::Scripts::Core::ContentProgressFormatter;

TEST(ContentProgressFormatter, ShortFormWithoutATotal) {
    auto data = ContentProgressFormatter::Format("Content", 2, 5, 0, 0, 0);
    EXPECT_FLOAT_EQ(data.Progress, 0);
    EXPECT_EQ(data.ProgressInfo, "Content (2/5)");
}

TEST(ContentProgressFormatter, LongFormWithMegabytes) {
    // 1572864 of 3145728 bytes is half, and divided by 1048576 they read 1.5 and 3.0. The computed
    // 0.5 wins over the earlier 0.1.
    auto data = ContentProgressFormatter::Format("Content", 2, 5, 1572864, 3145728, 0.1f);
    EXPECT_FLOAT_EQ(data.Progress, 0.5f);
    EXPECT_EQ(data.ProgressInfo, "Content (2/5) \u00B7 1.5 / 3.0 MB");
}

TEST(ContentProgressFormatter, BarNeverMovesBackAndNeverOverfills) {
    // 10 of 100 would be 0.1, but the last argument acts as a floor; 300 of 100 is cut to 1.
    EXPECT_FLOAT_EQ(ContentProgressFormatter::Format("C", 1, 1, 10, 100, 0.7f).Progress, 0.7f);
    EXPECT_FLOAT_EQ(ContentProgressFormatter::Format("C", 1, 1, 300, 100, 0).Progress, 1.0f);
}

TEST(ContentProgressFormatter, WorthShowingAPercentOrANewLine) {
    // 0.98 percent falls short of the one-percent threshold.
    EXPECT_FALSE(ContentProgressFormatter::IsWorthShowing(0.5f, 0.5098f, "a", "a"));
    EXPECT_TRUE(ContentProgressFormatter::IsWorthShowing(0.5f, 0.51f, "a", "a"));
    EXPECT_TRUE(ContentProgressFormatter::IsWorthShowing(0.5f, 0.5f, "a", "b"));
}

} // namespace

/*
 * Checks small math helpers on fixed inputs: angles wrapped into one turn, random strings that
 * depend only on the seed, and the smallest rectangle around two others.
 */
#include "core/utils/MathUtils.h"
#include "core/utils/RandomUtils.h"
#include "core/utils/RectUtils.h"

#include "platform/core/Random.h"

#include <gtest/gtest.h>

using namespace Orchardy::Scripts::Core::Utils;

TEST(MathUtilsTest, WrapAngleLandsInHalfOpenCircle) {
    // The result may be 0 but not 360. For -1e-6, adding 360 rounds to exactly 360 in a float, so
    // that case must still come out as 0.
    const std::pair<float, float> cases[] = {
        {-30.0f, 330.0f}, {720.0f, 0.0f}, {359.5f, 359.5f}, {0.0f, 0.0f}, {-360.0f, 0.0f}, {-1e-6f, 0.0f}, {725.0f, 5.0f},
    };
    for (const auto& [angle, expected] : cases) EXPECT_FLOAT_EQ(MathUtils::WrapAngle(angle), expected) << angle;
}

TEST(RandomUtilsTest, RandomStringUsesOnlyUpperCaseLettersAndDigits) {
    platform::Random random(1);
    const std::string text = RandomUtils::RandomString(random, 500);
    ASSERT_EQ(text.size(), 500u);
    EXPECT_EQ(text.find_first_not_of(RandomUtils::_CHARS), std::string::npos);
    EXPECT_NE(text.find('9'), std::string::npos);  // the last character is reachable
    EXPECT_NE(text.find('A'), std::string::npos);
    EXPECT_TRUE(RandomUtils::RandomString(random, 0).empty());

    platform::Random again(1);
    EXPECT_EQ(RandomUtils::RandomString(again, 500), text);
}

TEST(RectUtilsTest, EncompassCoversBothRectangles) {
    const platform::Rect a{0, 0, 2, 2}, b{1, -1, 3, 1.5f};
    // x runs from 0 to 1 + 3 = 4 and y from -1 to 2, which gives width 4 and height 3.
    EXPECT_EQ(RectUtils::Encompass(a, b), (platform::Rect{0, -1, 4, 3}));
    EXPECT_EQ(RectUtils::Encompass(a, a), a);
    EXPECT_EQ(RectUtils::Encompass(a, {5, 5, 1, 1}), (platform::Rect{0, 0, 6, 6}));
}

#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Color, ParsesHexWithAndWithoutAlpha) {
    struct Case { const char* text; std::optional<Color> expected; };
    const Case cases[] = {
        {"#FF8000", Color::FromRgba8(255, 128, 0)},
        {"ff800080", Color::FromRgba8(255, 128, 0, 128)},
        {"#12345", std::nullopt},
        {"#GG0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Color::FromHex(c.text), c.expected) << c.text;
    EXPECT_EQ(Color::FromHex("#FF8000")->G8(), 128);
}

TEST(Affine2D, ComposesInvertsAndReportsScale) {
    const Affine2D parent = Affine2D::TRS({10, 0}, 90, {2, 2});
    const Affine2D child = Affine2D::TRS({1, 0}, 0, {1, -3});
    const Affine2D world = parent * child;
    const Vector2 p = world.TransformPoint({0, 0});
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    const Vector2 back = world.Inverse().TransformPoint(p);
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(world.RotationDegrees(), 90, 1e-4);
    EXPECT_NEAR(world.LossyScale().x, 2, 1e-5);
    EXPECT_NEAR(world.LossyScale().y, -6, 1e-5);
}

TEST(Rect, ContainsAndIntersects) {
    const Rect a = Rect::MinMax({0, 0}, {10, 10});
    EXPECT_TRUE(a.Contains({10, 5}));
    EXPECT_FALSE(a.Contains({10.1f, 5}));
    EXPECT_EQ(a.Intersect({5, 5, 10, 10}), Rect(5, 5, 5, 5));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));
    EXPECT_EQ(a.Intersect({20, 20, 1, 1}).width, 0);
}

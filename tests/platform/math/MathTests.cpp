/*
 * Pins down the conventions of the colour, 2D transform and rectangle types with small cases
 * worked out by hand. Float results are mostly compared with a tolerance, while parsed colours and
 * whole-number rectangles are compared exactly.
 */
#include "platform/math/Affine2D.h"
#include "platform/math/Color.h"
#include "platform/math/Rect.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Color, ParsesHexWithAndWithoutAlpha) {
    // An empty optional marks text that must be refused: wrong length, digits that are not hex, or
    // nothing at all.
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

TEST(Color, HsvRoundTripsAndNamesThePrimaries) {
    // Hue is counted in turns and wraps: 1.25 becomes 0.25, halfway between yellow at 1/6 and
    // green at 1/3, hence red 0.5 and green 1.
    const struct {
        float h, s, v;
        Color rgb;
    } cases[] = {
        {0, 1, 1, {1, 0, 0}},     {1.0f / 3, 1, 1, {0, 1, 0}}, {2.0f / 3, 1, 1, {0, 0, 1}},
        {1.0f / 6, 1, 1, {1, 1, 0}}, {0, 0, 0.5f, {0.5f, 0.5f, 0.5f}}, {1.25f, 1, 1, {0.5f, 1, 0}},
    };
    for (const auto& c : cases) {
        const Color color = Color::FromHsv(c.h, c.s, c.v, 0.25f);
        EXPECT_NEAR(color.r, c.rgb.r, 1e-5f);
        EXPECT_NEAR(color.g, c.rgb.g, 1e-5f);
        EXPECT_NEAR(color.b, c.rgb.b, 1e-5f);
        EXPECT_FLOAT_EQ(color.a, 0.25f);
        float h, s, v;
        color.ToHsv(h, s, v);
        // Colours are compared rather than h, s and v, because a grey has no definite hue and 1.25
        // may come back as 0.25.
        const Color back = Color::FromHsv(h, s, v);
        EXPECT_NEAR(back.r, color.r, 1e-5f);
        EXPECT_NEAR(back.g, color.g, 1e-5f);
        EXPECT_NEAR(back.b, color.b, 1e-5f);
    }
}

TEST(Affine2D, ComposesInvertsAndReportsScale) {
    const Affine2D parent = Affine2D::TRS({10, 0}, 90, {2, 2});
    const Affine2D child = Affine2D::TRS({1, 0}, 0, {1, -3});
    const Affine2D world = parent * child;
    // The child origin (1, 0) is scaled by 2 to (2, 0), turned by 90 degrees to (0, 2) and moved
    // by 10 to (10, 2).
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
    // Contains counts the far edge as inside, whereas Overlaps below does not count rectangles
    // that only touch.
    EXPECT_TRUE(a.Contains({10, 5}));
    EXPECT_FALSE(a.Contains({10.1f, 5}));
    EXPECT_EQ(a.Intersect({5, 5, 10, 10}), Rect(5, 5, 5, 5));
    EXPECT_FALSE(a.Overlaps({10, 0, 5, 5}));
    EXPECT_EQ(a.Intersect({20, 20, 1, 1}).width, 0);
}

/*
 * Checks how AlphaOutline turns a sprite's alpha into a mask polygon. Each test paints an image in
 * memory, makes a sprite of it, traces it at a cutoff and judges the corners that come back. The
 * hexagon painter and the distance function describe one shape in two spaces, so their constants
 * have to change together.
 */
#include "TestArt.h"

#include "platform/render/MaskOutline.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// A flat-topped hexagon of circumradius `r` texels centred in a 2r x 2r image,
// opaque inside, `outside` alpha elsewhere.
std::shared_ptr<Texture> Hexagon(int r, uint8_t outside = 0) {
    return Paint(2 * r, 2 * r, [r, outside](int x, int row) {
        // Measured from texel centres, hence the half: at r = 20 column 0 lies 19.5 left of the
        // middle and column 39 lies 19.5 right of it, which keeps the shape symmetric.
        const float dx = std::fabs(x + 0.5f - r), dy = std::fabs(row + 0.5f - r);
        const bool in = dy <= 0.866f * r && dx <= r - dy / 1.732f;
        return Rgba8{255, 255, 255, in ? uint8_t{255} : outside};
    });
}

// Distance from p to the hexagon's outline (negative inside).
float SignedHexDistance(Vector2 p, float r) {
    const float dx = std::fabs(p.x), dy = std::fabs(p.y);
    const float toTop = dy - 0.866f * r;
    // (0.866, 0.5) is the unit normal of the slanted side. At r = 10 the point (10, 0) gives 8.66
    // - 8.66 = 0, a corner exactly on the outline.
    const float toSlant = (dx * 0.866f + dy * 0.5f) - 0.866f * r;
    return std::max(toTop, toSlant);
}

TEST(AlphaOutline, TracesAHexagonWithFewCornersHuggingItsTexels) {
    struct Case {
        int radius;
        Vector2 pivot;
    };
    for (const Case c : {Case{20, {0.5f, 0.5f}}, Case{50, {0.5f, 0.5f}}, Case{50, {0, 0}}}) {
        Sprite sprite = Sprite::FromTexture(Hexagon(c.radius), 1);
        sprite.pivot = c.pivot;
        const std::vector<Vector2> outline = AlphaOutline(sprite, 0.2f);
        ASSERT_GE(outline.size(), 6u) << c.radius;
        EXPECT_LE(outline.size(), static_cast<size_t>(kMaxMaskCorners)) << c.radius;
        float area = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
            // The shoelace sum gives twice the signed area, positive for counter-clockwise corners
            // with y up. The modulo above closes the polygon.
            area += a.x * b.y - a.y * b.x;
            // Back in the hexagon's own frame (one unit per texel here).
            const Vector2 local{a.x + (c.pivot.x - 0.5f) * 2 * c.radius, a.y + (c.pivot.y - 0.5f) * 2 * c.radius};
            EXPECT_LT(std::fabs(SignedHexDistance(local, static_cast<float>(c.radius))), 1.8f)
                << c.radius << ": corner (" << local.x << ", " << local.y << ") strays from the hexagon";
        }
        // At r = 20 this is about 1039 square texels, so the 6% tolerance allows some 62 either
        // way.
        const float hexArea = 2.598f * c.radius * c.radius;
        EXPECT_GT(area * 0.5f, 0) << "counter-clockwise";
        EXPECT_NEAR(area * 0.5f, hexArea, hexArea * 0.06f) << c.radius;
    }
}

TEST(AlphaOutline, TheCutoffDecidesWhichTexelsMask) {
    struct Case {
        const char* what;
        uint8_t outsideAlpha;
        float cutoff;
        size_t corners;  // 4 = the whole rectangle, 0 = nothing
    };
    // Alpha 40 is 40/255 = 0.157 and alpha 60 is 0.235, so the cutoff 0.2 falls between the two
    // surrounds.
    const Case cases[] = {
        {"faint surround below the cutoff", 40, 0.2f, 6},
        {"surround above the cutoff", 60, 0.2f, 4},
        {"raised cutoff leaves the surround out", 60, 0.5f, 6},
        {"cutoff 0: every texel masks", 0, 0.0f, 4},
        {"cutoff 1: only opaque texels", 60, 1.0f, 6},
    };
    for (const Case& c : cases) {
        const Sprite sprite = Sprite::FromTexture(Hexagon(20, c.outsideAlpha), 1);
        const std::vector<Vector2> outline = AlphaOutline(sprite, c.cutoff);
        if (c.corners == 4) {
            EXPECT_EQ(outline.size(), 4u) << c.what;
        } else {
            // Six is a floor: the tracer may spend extra corners on the stepped edge.
            EXPECT_GE(outline.size(), 6u) << c.what;
        }
    }
    // Nothing reaches the cutoff: nothing masks.
    const Sprite faint = Sprite::FromTexture(Solid(10, 10, Rgba8{255, 255, 255, 20}), 1);
    // Alpha 20 is 0.078, below the cutoff everywhere.
    EXPECT_TRUE(AlphaOutline(faint, 0.2f).empty());
    EXPECT_TRUE(AlphaOutline(Sprite{}, 0.2f).empty());
}

TEST(AlphaOutline, AnAtlasRegionIsTracedInItsOwnRectOnly) {
    // Two hexagons side by side; the sprite is the right one, offset by its rect.
    auto sheet = Paint(40, 20, [&](int x, int row) {
        if (x < 20) return Rgba8{255, 255, 255, 255};  // the left region is fully opaque
        const float dx = std::fabs(x - 20 + 0.5f - 10), dy = std::fabs(row + 0.5f - 10);
        const bool in = dy <= 8.66f && dx <= 10 - dy / 1.732f;
        return Rgba8{255, 255, 255, in ? uint8_t{255} : uint8_t{0}};
    });
    Sprite sprite;
    sprite.texture = sheet;
    sprite.rect = {20, 0, 20, 20};
    // Twenty texels at 10 per unit make a sprite 2 units wide, so its corners lie within -1..1; a
    // trace that ran into the opaque left region would pass -1.
    sprite.pixelsPerUnit = 10;
    const std::vector<Vector2> outline = AlphaOutline(sprite, 0.2f);
    ASSERT_GE(outline.size(), 6u);
    for (const Vector2& p : outline) {
        EXPECT_GE(p.x, -1.0f);
        EXPECT_LE(p.x, 1.0f);
        EXPECT_LT(std::fabs(SignedHexDistance(p * 10, 10)), 1.8f) << p.x << ", " << p.y;
    }
}

} // namespace

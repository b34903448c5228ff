/*
 * Checks the effect parameters carried by a draw item: greyscale, dissolve, exposure, flash, outer
 * edge and shine. A Scene adds one sprite, the test sets parameters on the item, and the renderer
 * draws it into a small software device whose pixels are compared with hand-worked values. Later
 * tests cover defaults registered under a material name, the reuse and ageing of baked textures,
 * and effects kept within an atlas frame.
 */
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/EffectCache.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

struct Scene {
    SoftwareDevice device{32, 32};
    Renderer renderer{device};
    DrawList list;
    Sprite sprite = Sprite::FromTexture(Solid(16, 16, Rgba8{200, 40, 40, 255}));

    // The sprite covers the whole target, so every background pixel counted later was removed by
    // an effect. The reference lets a test set parameters on the item before rendering.
    DrawItem& Add() { return list.AddSprite(sprite, Affine2D::Identity(), Rect{0, 0, 32, 32}); }
    void Render() {
        renderer.Clear(Color::Black());
        renderer.Draw(list);
    }
    // Only exact black counts, so the result runs from 0 for a whole sprite to 1024 for one that
    // is gone.
    int CountBackground() const {
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) n += device.ReadPixel(x, y) == kBlack ? 1 : 0;
        return n;
    }
};

TEST(MaterialEffects, PropertyIdsAreStableAndNamed) {
    EXPECT_EQ(MaterialProperty::Id("_Dissolve"), MaterialProperty::Dissolve());
    EXPECT_EQ(MaterialProperty::Name(MaterialProperty::Greyscale()), "_Greyscale");
    EXPECT_NE(MaterialProperty::Id("_SomethingElse"), MaterialProperty::Dissolve());
}

TEST(MaterialEffects, GreyscaleBlendsTowardsLuminance) {
    Scene full, half;
    full.Add().params.Set(MaterialProperty::Greyscale(), 1);
    half.Add().params.Set(MaterialProperty::Greyscale(), 0.5f);
    full.Render();
    half.Render();
    const Rgba8 g = full.device.ReadPixel(16, 16);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
    // For (200, 40, 40) this is 59.8 + 23.48 + 4.56 = 87.84, rounded to 88. Half strength then
    // lands midway: red near 144 and green near 64.
    const int lum = static_cast<int>(0.299f * 200 + 0.587f * 40 + 0.114f * 40 + 0.5f);
    EXPECT_NEAR(g.r, lum, 2);
    const Rgba8 h = half.device.ReadPixel(16, 16);
    EXPECT_NEAR(h.r, (200 + lum) / 2, 2);
    EXPECT_NEAR(h.g, (40 + lum) / 2, 2);
}

TEST(MaterialEffects, DissolveRemovesMoreAsItGrowsAndAllAtOne) {
    // Starting at -1 lets the strict comparison pass for the first amount, where nothing has gone
    // yet.
    int previous = -1;
    for (float amount : {0.0f, 0.3f, 0.5f, 0.7f, 1.0f}) {
        // A fresh scene for each amount keeps parameters and baked textures of the previous step
        // out of the count.
        Scene s;
        s.Add().params.Set(MaterialProperty::Dissolve(), amount);
        s.Render();
        const int gone = s.CountBackground();
        EXPECT_GT(gone, previous) << amount;
        previous = gone;
        if (amount == 0.0f) {
            EXPECT_EQ(gone, 0);
        }
        if (amount == 1.0f) {
            EXPECT_EQ(gone, 32 * 32);
        }
    }
}

// A landing gift flashes: exposure brightens, flash whitens.
TEST(MaterialEffects, ExposureScalesTheColourAndFlashBlendsItTowardsWhite) {
    Scene bright, flash;
    // The factor keeps red in range: 200 x 1.25 = 250, so clamping at 255 does not hide a wrong
    // scale.
    bright.Add().params.Set(MaterialProperty::Exposure(), 1.25f);
    flash.Add().params.Set(MaterialProperty::Flash(), 0.5f);
    bright.Render();
    flash.Render();
    const Rgba8 b = bright.device.ReadPixel(16, 16);
    EXPECT_NEAR(b.r, 250, 3);
    EXPECT_NEAR(b.g, 50, 3);
    const Rgba8 f = flash.device.ReadPixel(16, 16);
    EXPECT_NEAR(f.r, (200 + 255) / 2, 3);
    EXPECT_NEAR(f.g, (40 + 255) / 2, 3);
}

// A shine sweeps out from its centre as its outer edge falls from 1 to 0.
TEST(MaterialEffects, AnOuterEdgeShowsOnlyTheDiscWithinIt) {
    // One more than the number of pixels, so the first edge, which hides all 1024, still passes
    // the strict comparison.
    int previous = 32 * 32 + 1;
    for (float edge : {1.0f, 0.7f, 0.3f, 0.0f}) {
        Scene s;
        s.Add().params.Set(MaterialProperty::OuterEdge(), edge);
        s.Render();
        const int gone = s.CountBackground();
        EXPECT_LT(gone, previous) << edge;
        previous = gone;
        if (edge == 1.0f) {
            EXPECT_EQ(gone, 32 * 32);
        }
        if (edge == 0.0f) {
            EXPECT_EQ(gone, 0);
        }
        if (edge == 0.3f) {
            EXPECT_NE(s.device.ReadPixel(16, 16), kBlack) << "the centre shows";
            EXPECT_EQ(s.device.ReadPixel(1, 1), kBlack) << "the corners do not";
        }
    }
}

TEST(MaterialEffects, DissolveNoiseStaysBelowOne) {
    // Both ends of the range are sampled, since the loops run up to 64/64 = 1. Multiples of 1/64
    // are exact in a float.
    for (int i = 0; i <= 64; ++i) {
        for (int j = 0; j <= 64; ++j) {
            const float n = EffectCache::DissolveNoise(i / 64.0f, j / 64.0f);
            ASSERT_GE(n, 0.0f);
            ASSERT_LT(n, 1.0f);
        }
    }
}

TEST(MaterialEffects, ShineBrightensItsBandOnly) {
    Scene s;
    DrawItem& item = s.Add();
    item.params.Set(MaterialProperty::ShineLocation(), 0.5f);
    item.params.Set(MaterialProperty::ShineWidth(), 0.1f);
    s.Render();
    // The band runs across the diagonal from top-left to bottom-right at its centre.
    const Rgba8 onBand = s.device.ReadPixel(16, 16);
    // Rows count from the top, so this is near the bottom-left corner, far from the band's
    // diagonal.
    const Rgba8 offBand = s.device.ReadPixel(2, 29);
    // The art's green is 40, so a value above 120 shows a strong lift; red starts at 200 and has
    // less room to show it.
    EXPECT_GT(onBand.g, 120);
    EXPECT_TRUE(Near(offBand, Rgba8{200, 40, 40, 255}));
}

TEST(MaterialEffects, RegisteredMaterialDefaultsApplyAndItemsOverride) {
    Scene s;
    const uint16_t disabled = s.renderer.Materials().Register("Disabled", [] {
        MaterialParams p;
        p.Set(MaterialProperty::Greyscale(), 1);
        return p;
    }());
    DrawItem& grey = s.list.AddSprite(s.sprite, Affine2D::Identity(), Rect{0, 0, 16, 32});
    grey.material = disabled;
    DrawItem& coloured = s.list.AddSprite(s.sprite, Affine2D::Identity(), Rect{16, 0, 16, 32});
    coloured.material = disabled;
    // An explicit zero must count as set. If zero were taken for missing, the material's default
    // of 1 would turn this item grey as well.
    coloured.params.Set(MaterialProperty::Greyscale(), 0);
    s.Render();
    const Rgba8 g = s.device.ReadPixel(8, 16);
    EXPECT_EQ(g.r, g.b);
    EXPECT_TRUE(Near(s.device.ReadPixel(24, 16), Rgba8{200, 40, 40, 255}));
    EXPECT_EQ(s.renderer.Materials().Find("Disabled"), disabled);
}

TEST(MaterialEffects, BakedTexturesAreReusedPerBucketAndAgeOut) {
    Scene s;
    DrawItem& item = s.Add();
    item.params.Set(MaterialProperty::Greyscale(), 0.5f);
    s.Render();
    // A fifth of one step above the first value, so both round to the same bucket and share one
    // baked texture.
    s.list.Items()[0].params.Set(MaterialProperty::Greyscale(), 0.5f + 0.2f / EffectCache::kSteps);
    s.Render();
    EXPECT_EQ(s.renderer.Effects().Size(), 1u) << "same bucket";
    s.list.Items()[0].params.Set(MaterialProperty::Greyscale(), 0.9f);
    s.Render();
    EXPECT_EQ(s.renderer.Effects().Size(), 2u);
    // Nothing is drawn in these frames, so both baked textures go unused long enough to be
    // dropped.
    for (int frame = 0; frame < 200; ++frame) s.renderer.EndFrame();
    EXPECT_EQ(s.renderer.Effects().Size(), 0u);
}

TEST(MaterialEffects, EffectsOnAnAtlasFrameUseOnlyThatFrame) {
    // Left half green, right half red; the sprite is the red half only.
    auto art = Paint(8, 4, [](int x, int) { return x < 4 ? kGreen : kRed; });
    Sprite red = Sprite::FromTexture(art);
    red.rect = {4, 0, 4, 4};
    SoftwareDevice device(16, 16);
    Renderer renderer(device);
    DrawList list;
    // The shine sits almost at the start of its sweep, so the sprite should stay close to plain
    // red.
    list.AddSprite(red, Affine2D::Identity(), Rect{0, 0, 16, 16}).params.Set(MaterialProperty::ShineLocation(), 0.01f);
    renderer.Clear(Color::Black());
    renderer.Draw(list);
    // Green would show at once if the effect had sampled the sheet's left half; the limit of 60
    // leaves a little room for the shine.
    for (int x = 0; x < 16; x += 3) EXPECT_LT(device.ReadPixel(x, 8).g, 60) << x;
}

} // namespace

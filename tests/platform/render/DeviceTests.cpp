/*
 * Covers what a SoftwareDevice gives back, as a PNG file or as single pixels, and how textures
 * behave across devices and edits. The tests draw a small list, then compare pixels read from the
 * device with a reloaded file or a known colour.
 */
#include "TestArt.h"
#include "support/TempDir.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

TEST(SoftwareDevice, SavedPngReadsBackPixelForPixel) {
    testsupport::TempDir dir;
    SoftwareDevice device(16, 8);
    Renderer renderer(device);
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 8, 8}, Color(1, 0, 0));
    // Covers columns 8 to 15 of the lower four rows, leaving the upper right untouched so that the
    // file also holds fully clear pixels.
    list.AddRect(Affine2D::Identity(), Rect{8, 0, 8, 4}, Color(0, 0, 1, 0.5f));
    renderer.Clear(Color::Clear());
    renderer.Draw(list);
    ASSERT_TRUE(device.SavePng(dir / "frame.png"));

    TextureCache cache;
    auto loaded = cache.Load(dir / "frame.png");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Width(), 16);
    ASSERT_EQ(loaded->Height(), 8);
    const SDL_Surface* s = loaded->Pixels();
    for (int row = 0; row < 8; ++row) {
        for (int x = 0; x < 16; ++x) {
            // Rows are stepped by pitch, not width * 4, since SDL may pad them.
            const auto* p = static_cast<const uint8_t*>(s->pixels) + row * s->pitch + x * 4;
            ASSERT_EQ((Rgba8{p[0], p[1], p[2], p[3]}), device.ReadPixel(x, row)) << x << "," << row;
        }
    }
    // Half-transparent blue over a clear target keeps its alpha in the file.
    EXPECT_NEAR(device.ReadPixel(12, 6).a, 128, 2);
    EXPECT_EQ(device.ReadPixel(12, 1).a, 0);
}

TEST(SoftwareDevice, SaveToAMissingFolderFails) {
    testsupport::TempDir dir;
    SoftwareDevice device(4, 4);
    // The folders are not created on the way; the save reports false.
    EXPECT_FALSE(device.SavePng(dir / "no" / "such" / "frame.png"));
}

TEST(SoftwareDevice, ReadPixelOutsideIsTransparentBlack) {
    SoftwareDevice device(4, 4);
    Renderer renderer(device);
    // White everywhere, so a read that wrapped or clamped to a real pixel would not come back as
    // zeros.
    renderer.Clear(Color::White());
    EXPECT_EQ(device.ReadPixel(-1, 0), Rgba8{});
    EXPECT_EQ(device.ReadPixel(0, 4), Rgba8{});
    EXPECT_EQ(device.ReadPixel(3, 3), kWhite);
}

TEST(Texture, OutlivesTheDeviceThatDrewItAndRedrawsOnTheNext) {
    auto texture = Solid(2, 2, kGreen);
    const Sprite sprite = Sprite::FromTexture(texture);
    for (int round = 0; round < 3; ++round) {
        // Each round destroys its device while the texture lives on, so the next round cannot rely
        // on anything the last device held for it.
        SoftwareDevice device(8, 8);
        Renderer renderer(device);
        DrawList list;
        list.AddSprite(sprite, Affine2D::Identity(), Rect{0, 0, 8, 8});
        renderer.Clear(Color::Black());
        renderer.Draw(list);
        EXPECT_PIXEL(device, 4, 4, kGreen);
    }
}

TEST(Texture, EditedPixelsReachTheScreenAfterMarkDirty) {
    SoftwareDevice device(4, 4);
    Renderer renderer(device);
    auto texture = Solid(1, 1, kRed);
    const Sprite sprite = Sprite::FromTexture(texture);
    DrawList list;
    list.AddSprite(sprite, Affine2D::Identity(), Rect{0, 0, 4, 4});
    // This first draw matters: it gives the renderer a chance to keep the red pixels, which
    // MarkDirty must then make stale.
    renderer.Draw(list);
    EXPECT_PIXEL(device, 1, 1, kRed);
    auto* p = static_cast<uint8_t*>(texture->Pixels()->pixels);
    p[0] = 0;
    p[1] = 255;
    texture->MarkDirty();
    // No clear is needed in between, because the opaque sprite covers the whole target.
    renderer.Draw(list);
    EXPECT_PIXEL(device, 1, 1, kGreen);
}

} // namespace

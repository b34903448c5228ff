/*
 * Builds small draw lists and checks that a window-backed device and a software device turn them
 * into identical pixels, with no tolerance. Most tests hand one list to DifferentPixels, which
 * takes the window device and the list and yields a count that must be 0. One test instead runs
 * two renderers itself and reads the window's surface byte by byte, so there the comparison has to
 * finish before Present. The last test covers a device built on no window. Where SDL cannot supply
 * a dummy window, the pixel tests skip instead of failing.
 */
#include "DeviceCompare.h"
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/WindowDevice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

// Callers append their own items to the same list afterwards, so the clip pushed here is popped
// before returning; left open, it would also apply to their dimming quads.
void FillScene(DrawList& list, const Sprite& sprite) {
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 48, 32}, Color(0.1f, 0.2f, 0.3f));
    // The 8x8 texture is stretched over a 20x20 rect, 2.5 pixels per texel, and then turned 30
    // degrees, so sampling and slanted edges are compared along with the 0.75 alpha blend.
    list.AddSprite(sprite, Affine2D::TRS({24, 16}, 30, {1, 1}), Rect{-10, -10, 20, 20}, Color(1, 1, 1, 0.75f));
    list.PushClip(Rect{0, 0, 20, 32});
    // A fill of 0.6 on a 30 wide rect keeps 18 pixels from the left, x 2 to 20.
    list.AddFilled(sprite, Affine2D::Identity(), Rect{2, 2, 30, 12}, {FillMethod::Horizontal, FillOrigin::Left, true, 0.6f});
    list.PopClip();
}

TEST(WindowDevice, DrawsTheSamePixelsAsTheSoftwareDevice) {
    DummyWindow window(48, 32);
    // The skip has to come before the device is built: a null window gives an invalid device, and
    // the IsValid assertion would then report a failure where only the video driver is absent.
    if (!window.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    WindowDevice windowDevice(window.get(), false);
    ASSERT_TRUE(windowDevice.IsValid());
    ASSERT_EQ(windowDevice.Width(), 48);

    const Sprite sprite = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    DrawList list;
    FillScene(list, sprite);
    EXPECT_EQ(DifferentPixels(windowDevice, list), 0);
}

// A dimming quad over the scene with holes cut by two masks, one turned.
TEST(WindowDevice, CutsMaskHolesLikeTheSoftwareDevice) {
    DummyWindow window(48, 32);
    if (!window.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    WindowDevice windowDevice(window.get(), false);
    ASSERT_TRUE(windowDevice.IsValid());

    const Sprite sprite = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    DrawList list;
    FillScene(list, sprite);
    DrawItem& dim = list.AddRect(Affine2D::Identity(), Rect{0, 0, 48, 32}, Color(0, 0, 0, 0.7f));
    // The fields are set through the returned reference before anything else is added, so the test
    // does not rely on that reference surviving further growth of the list.
    dim.order = 10;
    dim.maskInteraction = MaskInteraction::VisibleOutsideMask;
    list.AddMask(Affine2D::Identity(), Rect{4, 4, 12, 10});
    list.AddMask(Affine2D::TRS({32, 18}, 30, {1, 1}), Rect{-6, -6, 12, 12});
    EXPECT_EQ(DifferentPixels(windowDevice, list), 0);
}

TEST(WindowDevice, CutsHexagonalHolesLikeTheSoftwareDevice) {
    DummyWindow window(48, 32);
    if (!window.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    WindowDevice windowDevice(window.get(), false);
    ASSERT_TRUE(windowDevice.IsValid());

    const Sprite sprite = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    // Corners of a regular hexagon of radius 8 around the origin, since 8 * sin(60°) is about
    // 6.93. The transform given to AddMask places it: at {12, 12} it spans x 4 to 20.
    const Vector2 hexagon[6] = {{8, 0}, {4, 6.93f}, {-4, 6.93f}, {-8, 0}, {-4, -6.93f}, {4, -6.93f}};
    for (const MaskInteraction interaction : {MaskInteraction::VisibleOutsideMask, MaskInteraction::VisibleInsideMask}) {
        // A fresh list for each interaction keeps the items and masks of the first pass out of the
        // second; the window device is shared by both.
        DrawList list;
        FillScene(list, sprite);
        DrawItem& dim = list.AddRect(Affine2D::Identity(), Rect{0, 0, 48, 32}, Color(0, 0, 0, 0.7f));
        dim.order = 10;
        dim.maskInteraction = interaction;
        // A turned item is cut as polygons, an upright one along pixel rows: both alike on both devices.
        DrawItem& turned = list.AddRect(Affine2D::TRS({30, 14}, 25, {1, 1}), Rect{-9, -7, 18, 14}, Color(0.9f, 0.8f, 0.1f, 0.6f));
        turned.order = 11;
        turned.maskInteraction = interaction;
        list.AddMask(Affine2D::TRS({12, 12}, 0, {1, 1}), hexagon);
        // Stretching x by 1.2 moves the side corners from 8 to 9.6 out, so this hole is no longer
        // regular as well as being turned.
        list.AddMask(Affine2D::TRS({34, 18}, 20, {1.2f, 1}), hexagon);
        EXPECT_EQ(DifferentPixels(windowDevice, list), 0) << static_cast<int>(interaction);
    }
}

// Under SDL's software renderer the window's own surface is what the frame is
// drawn into, so the renderer fills its triangles there itself, blue first:
// every pixel as the off-screen device draws it, read straight from the
// surface before it is shown.
TEST(WindowDevice, DrawsIntoTheWindowsOwnSurfaceTheSoftwareDevicesPixels) {
    constexpr int w = 64, h = 48;
    DummyWindow window(w, h);
    if (!window.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    WindowDevice windowDevice(window.get(), false);
    ASSERT_TRUE(windowDevice.IsValid());
    SDL_Surface* surface = windowDevice.DrawnSurface();
    ASSERT_NE(surface, nullptr);
    // The pointers must be equal, not merely the contents: this shows the pixels read below are
    // the window's own. SDL owns that surface, so the test never frees it.
    EXPECT_EQ(surface, SDL_GetWindowSurface(window.get()));
    ASSERT_EQ(surface->w, w);

    const Sprite sprite = Sprite::FromTexture(Paint(8, 8, [](int x, int row) {
        return (x + row) % 3 ? kBlue : row % 2 ? kRed : Rgba8{230, 180, 25, 128};
    }));
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, w, h}, Color(0.3f, 0.6f, 0.2f));
    // Scaled up and tinted, turned and translucent, sliced by a clip, mirrored.
    list.AddSprite(sprite, Affine2D::TRS({20.3f, 18.6f}, 0, {1, 1}), Rect{-15.2f, -12.7f, 30.4f, 25.4f}, Color(1, 0.5f, 0.8f, 0.9f));
    list.AddSprite(sprite, Affine2D::TRS({40.5f, 26.2f}, 23, {1, 1}), Rect{-11, -9, 22, 18}, Color(1, 1, 1, 0.6f));
    list.PushClip(Rect{30, 0, 30, 20});
    list.AddSprite(sprite, Affine2D::TRS({44, 12}, 0, {-1, 1}), Rect{-14, -8, 28, 16});
    list.PopClip();
    SoftwareDevice offScreen(w, h);
    Renderer onWindow(windowDevice), reference(offScreen);
    for (Renderer* renderer : {&onWindow, &reference}) {
        renderer->Clear(Color::Black());
        renderer->Draw(list);
    }
    int different = 0, drawn = 0;
    for (int row = 0; row < h; ++row)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, since a surface row may be padded beyond w * 4 bytes.
            // Pixel (2, 1) starts at pitch + 8, with blue in the first byte, then green and red;
            // the fourth byte is not compared.
            const auto* p = static_cast<const uint8_t*>(surface->pixels) + row * surface->pitch + x * 4;
            const Rgba8 want = offScreen.ReadPixel(x, row);
            // Adds at most 1 per pixel, however many channels differ.
            different += p[0] != want.b || p[1] != want.g || p[2] != want.r;
            drawn += want != Rgba8{76, 153, 51, 255};
        }
    EXPECT_EQ(different, 0);
    // Guards against two blank frames passing as equal: more than 600 of the 3072 reference pixels
    // must differ from the plain background. The first sprite alone covers about 30.4 * 25.4 =
    // 772.
    EXPECT_GT(drawn, 600) << "the sprites drew too little to compare";
    windowDevice.Present();

    WindowDevice noWindow(nullptr);
    EXPECT_EQ(noWindow.DrawnSurface(), nullptr);
}

// Clear and Draw are called on the invalid device on purpose: both must return normally, and the
// statistics must show 0 items although the list holds one rect.
TEST(WindowDevice, WithoutAWindowIsInvalidAndDrawsNothing) {
    WindowDevice device(nullptr);
    EXPECT_FALSE(device.IsValid());
    Renderer renderer(device);
    DrawList list;
    list.AddRect(Affine2D::Identity(), Rect{0, 0, 4, 4}, Color::White());
    renderer.Clear(Color::Black());
    renderer.Draw(list);
    EXPECT_EQ(renderer.LastStats().items, 0);
}

} // namespace

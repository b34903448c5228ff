#include "DeviceCompare.h"
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/WindowDevice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// One frame of a small scene: a background, overlapping translucent sprites,
// a list cut by a rect mask (a scrolled list's cells), a dimming layer with a
// sprite mask's hole, and a world pass through a camera. Each field moves or
// changes one of them.
struct Frame {
    const char* what;
    Vector2 walker{20, 20};   // a sprite walking over the others
    float turn = 0;           // the walker's rotation
    float listScroll = 0;     // cells moving under the rect mask
    Vector2 hole{60, 30};     // the sprite mask's hole in the dimming layer
    bool badge = true;        // an item that comes and goes
    float fill = 0.5f;        // a progress bar's fill
    Vector2 camera{0, 0};     // the world camera's position
    float tint = 0.8f;        // the walker's alpha
    float drift = 0;          // the world's first sprite, under everything else
};

struct Scene {
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite stripes = Sprite::FromTexture(Paint(6, 6, [](int x, int) { return x % 3 ? kBlue : kWhite; }));
    DrawList screen, world;
    OrthographicCamera camera;

    Scene() {
        camera.orthographicSize = 16;
        camera.depth = 0;
    }

    void Build(const Frame& f) {
        world.Clear();
        world.AddSprite(stripes, Affine2D::TRS({-10 + f.drift, 2}, 15, {1, 1}), Rect{-6, -6, 12, 12}, Color(1, 1, 1, 0.9f));
        world.AddSprite(checker, Affine2D::TRS({8, -4}, 0, {1, 1}), Rect{-5, -5, 10, 10});
        camera.position = f.camera;

        screen.Clear();
        screen.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, 20}, Color(0.2f, 0.5f, 0.3f, 0.6f));
        screen.AddSprite(checker, Affine2D::TRS({48, 40}, 0, {1, 1}), Rect{-14, -10, 28, 20}, Color(1, 1, 1, 0.7f));
        // The list: cells under a rect mask, some of them half out of it.
        screen.PushClip(Rect{4, 4, 36, 28});
        for (int cell = 0; cell < 5; ++cell)
            screen.AddSprite(stripes, Affine2D::TRS({22, 8 + cell * 9 + f.listScroll}, 0, {1, 1}), Rect{-15, -4, 30, 8},
                             Color(1, 1, 1, 0.85f));
        screen.PopClip();
        screen.AddFilled(checker, Affine2D::Identity(), Rect{50, 4, 40, 8}, {FillMethod::Horizontal, FillOrigin::Left, true, f.fill});
        if (f.badge) screen.AddSprite(stripes, Affine2D::TRS({86, 56}, 0, {1, 1}), Rect{-6, -6, 12, 12});
        DrawItem& walker = screen.AddSprite(checker, Affine2D::TRS(f.walker, f.turn, {1, 1}), Rect{-7, -7, 14, 14},
                                            Color(1, 1, 1, f.tint));
        walker.order = 5;
        // A dimming layer over everything but the mask's hole, as a tutorial shows one control.
        DrawItem& dim = screen.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0, 0, 0, 0.5f));
        dim.order = 10;
        dim.maskInteraction = MaskInteraction::VisibleOutsideMask;
        screen.AddMask(Affine2D::TRS(f.hole, 0, {1, 1}), Rect{-8, -8, 16, 16});
    }

    void Draw(Renderer& renderer) {
        renderer.Clear(Color(0.05f, 0.1f, 0.15f));
        renderer.Draw(world, camera);
        renderer.Draw(screen);
        renderer.FinishFrame();
    }
};

// Frames in play order: each one changes what its name says against the one before it.
std::vector<Frame> Frames() {
    std::vector<Frame> frames;
    Frame f{"first frame"};
    frames.push_back(f);
    f.what = "nothing changed";
    frames.push_back(f);
    f.what = "the walker stepped over the translucent sprite";
    f.walker = {40, 36};
    frames.push_back(f);
    f.what = "the walker stepped half off the screen";
    f.walker = {92, 30};
    frames.push_back(f);
    f.what = "the walker turned";
    f.turn = 35;
    frames.push_back(f);
    f.what = "the list scrolled under its rect mask";
    f.listScroll = -5.5f;
    frames.push_back(f);
    f.what = "the walker walked into the masked list";
    f.walker = {30, 14};
    frames.push_back(f);
    f.what = "the badge went";
    f.badge = false;
    frames.push_back(f);
    f.what = "the badge came back and the bar filled";
    f.badge = true;
    f.fill = 0.8f;
    frames.push_back(f);
    f.what = "the sprite mask's hole moved";
    f.hole = {30, 40};
    frames.push_back(f);
    f.what = "the walker faded";
    f.tint = 0.3f;
    frames.push_back(f);
    f.what = "the world camera moved";
    f.camera = {3, -2};
    frames.push_back(f);
    f.what = "nothing changed again";
    frames.push_back(f);
    f.what = "the walker walked on";
    f.walker = {50, 20};
    frames.push_back(f);
    f.what = "the walker walked on again";
    f.walker = {56, 22};
    frames.push_back(f);
    f.what = "the sprite under everything drifted while the walker walked";
    f.drift = 2;
    f.walker = {60, 24};
    frames.push_back(f);
    f.what = "the walker walked on over what drifted";
    f.walker = {20, 40};
    frames.push_back(f);
    return frames;
}

// Every pixel of the two, alpha included; the first difference named.
std::string Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    if (a.size() != b.size()) return "sizes differ";
    for (size_t i = 0; i < a.size(); i += 4)
        if (std::memcmp(&a[i], &b[i], 4) != 0) {
            const size_t pixel = i / 4;
            return "pixel (" + std::to_string(pixel % kWidth) + ", " + std::to_string(pixel / kWidth) + ") differs";
        }
    return "";
}

std::vector<uint8_t> Read(const SoftwareDevice& device) {
    const auto* pixels = static_cast<const uint8_t*>(device.Surface()->pixels);
    std::vector<uint8_t> out;
    for (int row = 0; row < kHeight; ++row) out.insert(out.end(), pixels + row * device.Surface()->pitch, pixels + row * device.Surface()->pitch + kWidth * 4);
    return out;
}

std::vector<uint8_t> Read(const Device& device) {
    std::vector<uint8_t> out(static_cast<size_t>(kWidth * kHeight * 4));
    SDL_RenderReadPixels(device.Sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), kWidth * 4);
    return out;
}

TEST(RedrawChanges, EveryFrameOnTheSoftwareDeviceHasAFullRedrawsPixels) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Scene scene;
    for (const Frame& f : Frames()) {
        SCOPED_TRACE(f.what);
        scene.Build(f);
        scene.Draw(redrawChanges);
        scene.Draw(redrawAll);
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
    }
}

TEST(RedrawChanges, DrawsNothingWhenNothingChangedAndOnlyTheChangeOtherwise) {
    SoftwareDevice device(kWidth, kHeight);
    Renderer renderer(device);
    renderer.SetRedrawChanges(true);
    Scene scene;
    const std::vector<Frame> frames = Frames();
    struct Expect {
        size_t frame;
        bool full;
        int64_t maxPixels;
    };
    // The first frame and a moved camera or mask draw everything; a still frame nothing; a small change little.
    for (const Expect& e : {Expect{0, true, kWidth * kHeight}, Expect{1, false, 0}, Expect{2, false, kWidth * kHeight / 3},
                            Expect{4, false, kWidth * kHeight / 5}, Expect{7, false, kWidth * kHeight / 8},
                            Expect{9, true, kWidth * kHeight}, Expect{11, true, kWidth * kHeight},
                            Expect{12, false, 0}}) {
        SCOPED_TRACE(frames[e.frame].what);
        // From the frame before it, so each change is seen alone.
        if (e.frame > 0) {
            scene.Build(frames[e.frame - 1]);
            scene.Draw(renderer);
        }
        scene.Build(frames[e.frame]);
        scene.Draw(renderer);
        EXPECT_EQ(renderer.LastRedraw().full, e.full);
        EXPECT_LE(renderer.LastRedraw().pixels, e.maxPixels);
        if (!e.full && e.maxPixels > 0) {
            EXPECT_GT(renderer.LastRedraw().pixels, 0) << "the change was drawn";
        }
    }
}

// A window on SDL's software renderer keeps its pixels too, and redraws changes the same way.
TEST(RedrawChanges, EveryFrameOnAWindowHasAFullRedrawsPixels) {
    DummyWindow first(kWidth, kHeight), second(kWidth, kHeight);
    if (!first.get() || !second.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    WindowDevice changes(first.get(), false), whole(second.get(), false);
    ASSERT_TRUE(changes.IsValid() && whole.IsValid());
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Scene scene;
    for (const Frame& f : Frames()) {
        SCOPED_TRACE(f.what);
        scene.Build(f);
        scene.Draw(redrawChanges);
        scene.Draw(redrawAll);
        EXPECT_EQ(Difference(Read(static_cast<const Device&>(changes)), Read(static_cast<const Device&>(whole))), "");
        changes.Present();
        whole.Present();
    }
}

} // namespace

// Two small changes in opposite corners under a translucent sheet over the whole
// screen: drawn rectangle by rectangle the sheet would be drawn whole for each,
// so the frame is drawn in one rectangle around both, with a full redraw's pixels.
TEST(RedrawChanges, ChangesApartUnderOneWideItemAreDrawnInOneRectangle) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    DrawList list;
    const auto draw = [&](Renderer& renderer, float alpha) {
        list.Clear();
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.3f, 0.3f, 0.6f));
        list.AddSprite(checker, Affine2D::TRS({6, 6}, 0, {1, 1}), Rect{-4, -4, 8, 8}, Color(1, 1, 1, alpha));
        list.AddSprite(checker, Affine2D::TRS({kWidth - 6, kHeight - 6}, 0, {1, 1}), Rect{-4, -4, 8, 8}, Color(1, 1, 1, alpha));
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0, 0, 0, 0.4f));
        renderer.Clear(Color(0, 0, 0));
        renderer.Draw(list);
        renderer.FinishFrame();
    };
    for (float alpha : {1.0f, 1.0f, 0.5f, 0.25f}) {
        SCOPED_TRACE(alpha);
        draw(redrawChanges, alpha);
        draw(redrawAll, alpha);
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
    }
    EXPECT_FALSE(redrawChanges.LastRedraw().full);
    EXPECT_EQ(redrawChanges.LastRedraw().rects, 1) << "one rectangle around both changes";
}

#include "DeviceCompare.h"
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/WindowDevice.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;

// Runs `check` on the devices of two hidden windows, the first drawn by a
// renderer that redraws changes and the second drawn whole.
template <class Check>
void OnTwoWindows(Check check) {
    DummyWindow first(kWidth, kHeight), second(kWidth, kHeight);
    if (!first.get() || !second.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    platform::render::WindowDevice changes(first.get(), false), whole(second.get(), false);
    ASSERT_TRUE(changes.IsValid() && whole.IsValid());
    check(changes, whole);
}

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
        // A rectangle drawn in place leaves no clip on the surface for whoever blits onto it next.
        SDL_Rect clip;
        SDL_GetClipRect(device.Surface(), &clip);
        EXPECT_TRUE(clip.x == 0 && clip.y == 0 && clip.w == kWidth && clip.h == kHeight)
            << clip.x << ", " << clip.y << " " << clip.w << " x " << clip.h;
        if (!e.full && e.maxPixels > 0) {
            EXPECT_GT(renderer.LastRedraw().pixels, 0) << "the change was drawn";
        }
    }
}

// For a back buffer that loses its pixels at each present: a frame with any
// change is drawn whole, a still one not at all, and the pixels are a full redraw's.
TEST(RedrawChanges, WholeFramesDrawAChangedFrameWholeAndAStillOneNotAtAll) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer wholeFrames(changes), redrawAll(whole);
    wholeFrames.SetRedrawChanges(true, /*wholeFrames*/ true);
    Scene scene;
    int still = 0, drawn = 0;
    for (const Frame& f : Frames()) {
        SCOPED_TRACE(f.what);
        scene.Build(f);
        scene.Draw(wholeFrames);
        scene.Draw(redrawAll);
        const auto& redraw = wholeFrames.LastRedraw();
        if (redraw.rects == 0) {
            ++still;
            EXPECT_EQ(redraw.pixels, 0);
        } else {
            ++drawn;
            EXPECT_TRUE(redraw.full);
            EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        }
    }
    EXPECT_GT(still, 0) << "the frames hold still ones";
    EXPECT_GT(drawn, 1);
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
// screen (a stretched picture, so SDL scales it): each is redrawn in a rectangle
// of its own with the sheet cut to it, not drawn whole for each, with a full
// redraw's pixels.
TEST(RedrawChanges, ChangesApartUnderOneWideItemAreRedrawnApartWithTheItemCut) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite stripes = Sprite::FromTexture(Paint(6, 5, [](int x, int row) { return (x + 2 * row) % 3 ? kBlue : kWhite; }));
    DrawList list;
    const auto draw = [&](Renderer& renderer, float alpha) {
        list.Clear();
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.3f, 0.3f, 0.6f));
        list.AddSprite(checker, Affine2D::TRS({6, 6}, 0, {1, 1}), Rect{-4, -4, 8, 8}, Color(1, 1, 1, alpha));
        list.AddSprite(checker, Affine2D::TRS({kWidth - 6, kHeight - 6}, 0, {1, 1}), Rect{-4, -4, 8, 8}, Color(1, 1, 1, alpha));
        list.AddSprite(stripes, Affine2D::Identity(), Rect{0.4f, 0.3f, kWidth - 0.9f, kHeight - 0.7f}, Color(1, 1, 1, 0.4f));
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
    EXPECT_EQ(redrawChanges.LastRedraw().rects, 2) << "a rectangle for each change";
    EXPECT_LE(redrawChanges.LastRedraw().pixels, 2 * 12 * 12) << "the rectangles, not the sheet";
}

namespace {

// A still item drawn over a sprite that walks under part of it, so each frame
// redraws the item cut to the walker's rectangles.
struct StillCase {
    const char* what;
    std::function<void(DrawList&)> add;
};

std::vector<StillCase> StillCases(const Sprite& checker, const Sprite& big, const Sprite& panel, const Sprite& rimmed,
                                  const Sprite& white,
                                  const std::shared_ptr<MaterialInstance>& glow,
                                  const std::shared_ptr<MaterialInstance>& backing) {
    const Rect over{30.3f, 14.6f, 41.4f, 31.7f};
    return {
        {"a picture scaled up", [&, over](DrawList& l) { l.AddSprite(checker, Affine2D::Identity(), over); }},
        {"a picture scaled down", [&, over](DrawList& l) { l.AddSprite(big, Affine2D::Identity(), over); }},
        {"a picture drawn at its size", [&](DrawList& l) { l.AddSprite(checker, Affine2D::Identity(), Rect{36, 22, 8, 8}); }},
        {"a tinted, translucent picture",
         [&, over](DrawList& l) { l.AddSprite(big, Affine2D::Identity(), over, Color(1, 0.6f, 0.3f, 0.55f)); }},
        {"a turned picture", [&](DrawList& l) { l.AddSprite(big, Affine2D::TRS({50, 30}, 33, {1, 1}), Rect{-18, -12, 36, 24}); }},
        {"a 9-sliced panel", [&, over](DrawList& l) { l.AddSliced(panel, Affine2D::Identity(), over, 1, Color(1, 1, 1, 0.8f)); }},
        {"a picture under a rect mask",
         [&, over](DrawList& l) {
             l.PushClip(Rect{34, 18, 25, 21});
             l.AddSprite(big, Affine2D::Identity(), over);
             l.PopClip();
         }},
        {"a picture inside a sprite mask",
         [&, over](DrawList& l) {
             DrawItem& item = l.AddSprite(big, Affine2D::Identity(), over);
             item.maskInteraction = MaskInteraction::VisibleInsideMask;
             l.AddMask(Affine2D::TRS({48, 30}, 20, {1, 1}), Rect{-12, -9, 24, 18});
         }},
        {"a dim outside a sprite mask",
         [&](DrawList& l) {
             DrawItem& dim = l.AddSprite(white, Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0, 0, 0, 0.5f));
             dim.maskInteraction = MaskInteraction::VisibleOutsideMask;
             l.AddMask(Affine2D::TRS({44, 28}, 0, {1, 1}), Rect{-10, -7, 20, 14});
         }},
        {"an opaque 9-sliced panel with a translucent rim",
         [&, over](DrawList& l) { l.AddSliced(rimmed, Affine2D::Identity(), over, 1); }},
        {"an opaque picture, tinted",
         [&, over](DrawList& l) { l.AddSprite(checker, Affine2D::Identity(), over, Color(0.5f, 0.8f, 1, 1)); }},
        {"a material's additive glow",
         [&, over](DrawList& l) { l.AddSprite(big, Affine2D::Identity(), over).instance = glow.get(); }},
        {"a material's baked picture",
         [&, over](DrawList& l) { l.AddSprite(big, Affine2D::Identity(), over).instance = backing.get(); }},
    };
}

template <typename DeviceT>
void ExpectStillItemsCutLikeAFullRedraw(DeviceT& changes, DeviceT& whole) {
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite big = Sprite::FromTexture(Paint(61, 47, [](int x, int row) {
        return Rgba8{static_cast<uint8_t>(x * 4), static_cast<uint8_t>(row * 5), static_cast<uint8_t>((x * row) % 256),
                     static_cast<uint8_t>(120 + (x + row) % 136)};
    }));
    // A panel with a flat middle and striped borders, drawn 9-sliced.
    Sprite panel = Sprite::FromTexture(Paint(12, 12, [](int x, int row) {
        const bool border = x < 3 || x > 8 || row < 3 || row > 8;
        return border ? ((x + row) % 2 ? kBlue : kWhite) : Rgba8{40, 160, 90, 200};
    }), 1);
    panel.border = {3, 3, 3, 3};
    Sprite rimmed = Sprite::FromTexture(Paint(12, 12, [](int x, int row) {
        const bool rim = x < 3 || x > 8 || row < 3 || row > 8;
        return rim ? Rgba8{255, 255, 255, 110} : Rgba8{static_cast<uint8_t>(x * 20), 90, static_cast<uint8_t>(row * 20), 255};
    }), 1);
    rimmed.border = {3, 3, 3, 3};
    Sprite white = Sprite::FromTexture(Solid(4, 4, kWhite));
    auto glow = MaterialInstance::Create("Effects/SpreadHighlight");
    glow->SetFloat(MaterialProperty::Id("_Propagation"), 2);
    auto backing = MaterialInstance::Create("UI/SdfBacking");
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    const Vector2 steps[] = {{20, 20}, {20, 20}, {31, 24}, {44.5f, 31.2f}, {58, 36}, {70.7f, 44}, {40, 12}};
    for (const StillCase& c : StillCases(checker, big, panel, rimmed, white, glow, backing)) {
        SCOPED_TRACE(c.what);
        bool cut = false;
        for (const Vector2& at : steps) {
            DrawList list;
            list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.25f, 0.2f, 0.35f));
            list.AddSprite(checker, Affine2D::TRS(at, 0, {1, 1}), Rect{-6.5f, -5.5f, 13, 11}, Color(1, 1, 1, 0.9f));
            c.add(list);
            for (Renderer* renderer : {&redrawChanges, &redrawAll}) {
                renderer->Clear(Color(0, 0, 0));
                renderer->Draw(list);
                renderer->FinishFrame();
                renderer->EndFrame();
            }
            const auto& drawn = redrawChanges.LastRedraw();
            cut |= !drawn.full && drawn.pixels > 0;
            EXPECT_EQ(Difference(Read(changes), Read(whole)), "") << "walker at " << at.x << ", " << at.y;
        }
        EXPECT_TRUE(cut) << "some frame redrew only the walker's rectangles";
    }
}

} // namespace

// A sprite stepping under an opaque panel (a window over the tower's walkers):
// wholly under its opaque middle while the panel stands still, nothing is
// redrawn; partly out from under it, or under a panel that moves or is not
// opaque, it is. Every frame has a full redraw's pixels.
TEST(RedrawChanges, AChangeHiddenUnderAnOpaqueStillItemRedrawsNothing) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite panel = Sprite::FromTexture(Paint(12, 12, [](int x, int row) {
        const bool rim = x < 3 || x > 8 || row < 3 || row > 8;
        return rim ? Rgba8{255, 255, 255, 110} : Rgba8{30, static_cast<uint8_t>(100 + row * 10), 70, 255};
    }), 1);
    panel.border = {3, 3, 3, 3};
    struct Step {
        const char* what;
        Vector2 walker;
        float panelX;     // the panel's left edge
        float panelAlpha;
        bool redrawn;
    };
    const Step steps[] = {
        {"first frame", {48, 32}, 10, 1, true},
        {"the walker stepped under the panel's middle", {46, 30}, 10, 1, false},
        {"and again", {40, 33.5f}, 10, 1, false},
        {"the walker stepped under the panel's rim", {17, 30}, 10, 1, true},
        {"the walker stepped back under the middle", {44, 31}, 10, 1, true},
        {"the panel moved while the walker stepped under it", {46, 30}, 11, 1, true},
        {"the walker stepped under the still panel again", {44, 31}, 11, 1, false},
        {"the panel faded", {44, 31}, 11, 0.9f, true},
        {"the walker stepped under the faded panel", {46, 30}, 11, 0.9f, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        DrawList list;
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.25f, 0.2f, 0.35f));
        list.AddSprite(checker, Affine2D::TRS(step.walker, 0, {1, 1}), Rect{-5, -4, 10, 8}, Color(1, 1, 1, 0.9f));
        list.AddSliced(panel, Affine2D::Identity(), Rect{step.panelX, 8, 70, 48}, 1, Color(1, 1, 1, step.panelAlpha));
        for (Renderer* renderer : {&redrawChanges, &redrawAll}) {
            renderer->Clear(Color(0, 0, 0));
            renderer->Draw(list);
            renderer->FinishFrame();
        }
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        EXPECT_EQ(redrawChanges.LastRedraw().pixels > 0, step.redrawn) << redrawChanges.LastRedraw().pixels << " pixels";
    }
}

TEST(RedrawChanges, StillItemsCutToAChangedRectangleDrawAFullRedrawsPixels) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    ExpectStillItemsCutLikeAFullRedraw(changes, whole);
}

TEST(RedrawChanges, StillItemsCutToAChangedRectangleDrawAFullRedrawsPixelsOnAWindow) {
    OnTwoWindows([](auto& changes, auto& whole) { ExpectStillItemsCutLikeAFullRedraw(changes, whole); });
}

namespace {

// A part swaying in place over a stack of still pictures (a customer's idle
// loop over its card) while something earlier in draw order pulses elsewhere,
// so the still layer under everything holds only the backdrop.
// `fromPieces` draws the two pictures from a sheet kept in pieces: what is
// kept under the part is drawn into a target of its own by SDL, from the
// pieces' uploads, and must match the full redraw's fill from their pixels.
template <typename DeviceT>
void ExpectSwayOverAStillStack(DeviceT& changes, DeviceT& whole, bool fromPieces = false) {
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite stripes = Sprite::FromTexture(Paint(6, 6, [](int x, int) { return x % 3 ? kBlue : kWhite; }));
    if (fromPieces) {
        // The checker at (3, 2), the stripes at (17, 9), green texels around them that a texel off would show.
        const auto sheet = Paint(30, 20, [](int x, int row) {
            if (x >= 3 && x < 11 && row >= 2 && row < 10) return (x - 3 + row - 2) % 2 ? kRed : kYellow;
            if (x >= 17 && x < 23 && row >= 9 && row < 15) return (x - 17) % 3 ? kBlue : kWhite;
            return kGreen;
        });
        const auto piece = [&sheet](Sprite& sprite, int x, int y, int size) {
            sprite.texture = Texture::PartOf(sheet, x - 2, y - 2, size + 4, size + 4, "piece");
            sprite.rect = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(size), static_cast<float>(size)};
            sprite.packed = true;
        };
        piece(checker, 3, 2, 8);
        piece(stripes, 17, 9, 6);
        ASSERT_TRUE(checker.texture && stripes.texture);
    }
    struct Step {
        const char* what;
        Vector2 sway;
        float stackAlpha; // the stack's second picture
        int drawnItems;   // items drawn by the frame's redraw, -1 where not counted
    };
    const Step steps[] = {
        {"first frame", {62, 32}, 0.8f, -1},
        {"the part swayed", {63, 32.5f}, 0.8f, -1},
        {"it swayed again: what lies under it is kept", {64.2f, 33}, 0.8f, -1},
        {"it swayed on over what was kept: only the pulse and the part are drawn", {63.1f, 32.2f}, 0.8f, 2},
        {"and on", {62.4f, 31.7f}, 0.8f, 2},
        {"a picture under the part changed", {63, 32}, 0.5f, -1},
        {"the part swayed over the changed picture, which stood still: kept anew", {63.6f, 32.4f}, 0.5f, -1},
        {"it swayed on over what was kept anew", {62.8f, 32.1f}, 0.5f, 2},
        {"and on", {63.3f, 32.6f}, 0.5f, 2},
        {"the part leapt away from what was kept", {30, 40}, 0.5f, -1},
        {"the part swayed back", {62, 32}, 0.5f, -1},
    };
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    int pulse = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        DrawList list;
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.25f, 0.2f, 0.35f));
        list.AddRect(Affine2D::Identity(), Rect{2, 2, 10, 10}, Color(0.9f, 0.2f + 0.05f * static_cast<float>(pulse++ % 10), 0.1f, 0.7f));
        list.AddSprite(stripes, Affine2D::TRS({60, 30}, 0, {1, 1}), Rect{-16, -14, 32, 28}, Color(1, 1, 1, 0.9f));
        list.AddSprite(checker, Affine2D::TRS({64, 34}, 10, {1, 1}), Rect{-12, -10, 24, 20}, Color(1, 1, 1, step.stackAlpha));
        list.AddSprite(stripes, Affine2D::TRS({58, 28}, 0, {1, 1}), Rect{-9, -9, 18, 18}, Color(1, 1, 1, 0.6f));
        list.AddSprite(checker, Affine2D::TRS(step.sway, 0, {1, 1}), Rect{-5, -7, 10, 14}, Color(1, 1, 1, 0.85f));
        for (Renderer* renderer : {&redrawChanges, &redrawAll}) {
            renderer->Clear(Color(0, 0, 0));
            renderer->Draw(list);
            renderer->FinishFrame();
            renderer->EndFrame();
        }
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        EXPECT_EQ(redrawChanges.LastRedraw().full, &step == &steps[0]) << "only the first frame is drawn whole";
        if (step.drawnItems >= 0) {
            EXPECT_EQ(redrawChanges.LastStats().items, step.drawnItems);
        }
    }
}

} // namespace

TEST(RedrawChanges, APartSwayingInPlaceDrawsOnlyItselfOverWhatItKeptUnderIt) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    ExpectSwayOverAStillStack(changes, whole);
}

TEST(RedrawChanges, APartSwayingInPlaceDrawsOnlyItselfOverWhatItKeptUnderItOnAWindow) {
    OnTwoWindows([](auto& changes, auto& whole) { ExpectSwayOverAStillStack(changes, whole); });
}

TEST(RedrawChanges, WhatIsKeptUnderASwayingPartFromSheetPiecesHasAFullRedrawsPixels) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    ExpectSwayOverAStillStack(changes, whole, true);
}

TEST(RedrawChanges, WhatIsKeptUnderASwayingPartFromSheetPiecesHasAFullRedrawsPixelsOnAWindow) {
    OnTwoWindows([](auto& changes, auto& whole) { ExpectSwayOverAStillStack(changes, whole, true); });
}

// What the cut redraw stands on: SDL's software renderer draws a copy (scaled
// or not, tinted, blended or added) and a triangle the same inside any clip
// rectangle as without one, on a target texture as the scratch is.
TEST(RedrawChanges, CutShapesDrawTheirWholesPixels) {
    constexpr int w = 160, h = 120;
    SDL_Surface* art = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    std::srand(11);
    for (int i = 0; i < 64 * 32; ++i) static_cast<uint32_t*>(art->pixels)[i] = static_cast<uint32_t>(std::rand()) | 0x30000000u;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, art);
    SDL_Texture* scratch = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    ASSERT_TRUE(texture && scratch) << SDL_GetError();
    SDL_SetRenderTarget(r, scratch);
    std::vector<uint32_t> all(w * h), cut(w * h);
    const auto random = [](int n) { return std::rand() % n; };
    const auto fraction = [&] { return static_cast<float>(random(100)) / 100.0f; };
    int differing = 0;
    for (int trial = 0; trial < 300; ++trial) {
        const bool quad = trial % 3 != 0;
        SDL_SetTextureBlendMode(texture, trial % 5 == 0 ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        // Up to 40 texels of the art, from under a tenth to ten times its size, partly off the target at times.
        const float su = static_cast<float>(random(40)), sv = static_cast<float>(random(20));
        const float sw = static_cast<float>(1 + random(24)), sh = static_cast<float>(1 + random(12));
        const float u0 = su / 64, v0 = sv / 32, u1 = (su + sw) / 64, v1 = (sv + sh) / 32;
        const float x0 = static_cast<float>(random(w) - 20) + fraction(), y0 = static_cast<float>(random(h) - 20) + fraction();
        const float qw = static_cast<float>(2 + random(200)) + fraction(), qh = static_cast<float>(2 + random(150)) + fraction();
        const SDL_Color tint{static_cast<uint8_t>(random(256)), 210, 170, static_cast<uint8_t>(random(256))};
        std::vector<SDL_Vertex> v;
        std::vector<int> indices;
        if (quad) {
            v = {{{x0, y0 + qh}, tint, {u0, v1}}, {{x0 + qw, y0 + qh}, tint, {u1, v1}}, {{x0 + qw, y0}, tint, {u1, v0}},
                 {{x0, y0}, tint, {u0, v0}}};
            indices = {0, 1, 2, 0, 2, 3};
        } else {
            for (int i = 0; i < 3; ++i) {
                const SDL_Color c{static_cast<uint8_t>(random(256)), static_cast<uint8_t>(random(256)), 90,
                                  static_cast<uint8_t>(random(256))};
                v.push_back({{static_cast<float>(random(w)) + fraction(), static_cast<float>(random(h)) + fraction()}, c,
                             {u0 + (u1 - u0) * fraction(), v0 + (v1 - v0) * fraction()}});
                indices.push_back(i);
            }
        }
        const SDL_Rect clip{random(w - 10), random(h - 10), 4 + random(80), 4 + random(60)};
        for (std::vector<uint32_t>* out : {&all, &cut}) {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_SetRenderDrawColor(r, 20, 40, 60, 255);
            SDL_RenderClear(r);
            if (out == &cut) SDL_RenderSetClipRect(r, &clip);
            SDL_RenderGeometry(r, texture, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()));
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, out->data(), w * 4);
        }
        int different = 0;
        for (int y = clip.y; y < std::min(h, clip.y + clip.h); ++y)
            for (int x = clip.x; x < std::min(w, clip.x + clip.w); ++x) different += all[y * w + x] != cut[y * w + x];
        if (different > 0) {
            ++differing;
            ADD_FAILURE() << (quad ? "a copy" : "a triangle") << " of " << sw << " x " << sh << " texels drawn " << qw << " x "
                          << qh << " differs in " << different << " pixels of its cut";
        }
        if (differing > 3) break;
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    SDL_FreeSurface(art);
}

// Sparks born and gone over a still window (items that come or go, with
// still ones between them): only where a spark came or went is redrawn, not
// everything drawn between the first and the last of them, with a full
// redraw's pixels.
TEST(RedrawChanges, ItemsThatComeOrGoRedrawOnlyTheirOwnPlaces) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    struct Step {
        const char* what;
        std::vector<Vector2> under, over; // sparks drawn under the sheets and over them
        int64_t maxPixels;
    };
    const Step steps[] = {
        {"first frame", {{10, 10}}, {{80, 50}}, kWidth * kHeight},
        {"a spark born under the sheets", {{10, 10}, {50, 30}}, {{80, 50}}, 8 * 8},
        {"a spark gone from over them", {{10, 10}, {50, 30}}, {}, 8 * 8},
        {"one gone under, two born over, apart", {{50, 30}}, {{12, 50}, {84, 8}}, 3 * 8 * 8},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        DrawList list;
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.25f, 0.2f, 0.35f));
        const auto sparks = [&](const std::vector<Vector2>& at) {
            for (const Vector2& p : at)
                list.AddSprite(checker, Affine2D::TRS(p, 0, {1, 1}), Rect{-2.5f, -2.5f, 5, 5}, Color(1, 1, 1, 0.8f));
        };
        sparks(step.under);
        // Wide translucent sheets and a panel, as a window's parts are.
        list.AddRect(Affine2D::Identity(), Rect{0, 20, kWidth, 6}, Color(0.9f, 0.9f, 1, 0.3f));
        list.AddRect(Affine2D::Identity(), Rect{0, 40, kWidth, 6}, Color(0.9f, 1, 0.9f, 0.3f));
        list.AddSprite(checker, Affine2D::Identity(), Rect{30, 4, 40, 30}, Color(1, 1, 1, 0.6f));
        sparks(step.over);
        for (Renderer* renderer : {&redrawChanges, &redrawAll}) {
            renderer->Clear(Color(0, 0, 0));
            renderer->Draw(list);
            renderer->FinishFrame();
        }
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        EXPECT_LE(redrawChanges.LastRedraw().pixels, step.maxPixels);
        EXPECT_GT(redrawChanges.LastRedraw().pixels, 0);
    }
}

namespace {

// A sprite and a turned one moving by less than a pixel, and a tint moving
// by less than a byte's step: the device's pixels are filled from corners cut
// to whole pixels and texels and from colour bytes, so such a frame draws the
// very same pixels and nothing is redrawn; a move into the next pixel, or a
// tint a step on, is.
template <typename DeviceT>
void ExpectMovesUnderAPixelToDrawNothing(DeviceT& changes, DeviceT& whole) {
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite stripes = Sprite::FromTexture(Paint(6, 6, [](int x, int) { return x % 3 ? kBlue : kWhite; }));
    struct Step {
        const char* what;
        Vector2 sprite;
        float turn;
        float alpha;
        bool redraws;
    };
    const Step steps[] = {
        {"first frame", {30.10f, 30.10f}, 20, 0.8f, true},
        {"the sprite moved a quarter of a pixel inside its pixels", {30.35f, 30.30f}, 20, 0.8f, false},
        {"and back", {30.12f, 30.15f}, 20, 0.8f, false},
        {"the sprite moved into the next pixel", {31.05f, 30.15f}, 20, 0.8f, true},
        {"the turned one turned by a hair", {31.05f, 30.15f}, 20.0001f, 0.8f, false},
        {"the turned one turned a degree", {31.05f, 30.15f}, 21, 0.8f, true},
        {"the tint moved less than a step", {31.05f, 30.15f}, 21, 0.8001f, false},
        {"the tint moved a step", {31.05f, 30.15f}, 21, 0.85f, true},
    };
    Renderer redrawChanges(changes), redrawAll(whole);
    redrawChanges.SetRedrawChanges(true);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        DrawList list;
        list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.25f, 0.2f, 0.35f));
        list.AddSprite(stripes, Affine2D::TRS({48, 32}, 0, {1, 1}), Rect{-30, -20, 60, 40}, Color(1, 1, 1, 0.7f));
        list.AddSprite(checker, Affine2D::TRS(step.sprite, 0, {1, 1}), Rect{-8, -6, 16, 12}, Color(1, 1, 1, step.alpha));
        list.AddSprite(checker, Affine2D::TRS({62.2f, 30.3f}, step.turn, {1, 1}), Rect{-9, -7, 18, 14}, Color(1, 0.8f, 0.6f, 0.9f));
        for (Renderer* renderer : {&redrawChanges, &redrawAll}) {
            renderer->Clear(Color(0, 0, 0));
            renderer->Draw(list);
            renderer->FinishFrame();
            renderer->EndFrame();
        }
        EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
        EXPECT_EQ(redrawChanges.LastRedraw().rects > 0, step.redraws);
    }
}

} // namespace

TEST(RedrawChanges, MovesUnderAPixelThatDrawTheSamePixelsRedrawNothing) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    ExpectMovesUnderAPixelToDrawNothing(changes, whole);
}

TEST(RedrawChanges, MovesUnderAPixelThatDrawTheSamePixelsRedrawNothingOnAWindow) {
    OnTwoWindows([](auto& changes, auto& whole) { ExpectMovesUnderAPixelToDrawNothing(changes, whole); });
}

namespace {

// Pieces of the still picture that stay while the screen keeps moving as the
// merge screen at rest does: a pulse far off that changes every frame (so the
// layer under everything holds only the backdrop), and over a still stack
// either two pulses side by side taking turns in bursts (their pieces' room
// overlaps) or two swaying parts, one of which stands still now and then.
// Once settled, each frame draws only the far pulse and what moves over its
// piece, never a piece again, and always a full redraw's pixels.
template <typename DeviceT>
void ExpectPiecesToStay(DeviceT& changes, DeviceT& whole) {
    Sprite checker = Sprite::FromTexture(Paint(8, 8, [](int x, int row) { return (x + row) % 2 ? kRed : kYellow; }));
    Sprite stripes = Sprite::FromTexture(Paint(6, 6, [](int x, int) { return x % 3 ? kBlue : kWhite; }));
    struct Case {
        const char* what;
        std::function<void(DrawList&, int)> moving;
        int most; // items drawn in a frame once settled: the far pulse and the moving ones
    };
    const auto pulse = [](int frame) { return Color(0.9f, 0.1f + 0.07f * static_cast<float>(frame % 9), 0.2f, 0.75f); };
    const Case cases[] = {
        {"two pulses side by side, closer than twice a piece's room, in turns",
         [&](DrawList& list, int frame) {
             // Each keeps the colour it had last until its turn comes again.
             const bool left = (frame / 3) % 2 == 0;
             const int rested = std::max(frame / 3 * 3 - 1, 0);
             list.AddRect(Affine2D::Identity(), Rect{20, 30, 10, 10}, pulse(left ? frame : rested));
             list.AddRect(Affine2D::Identity(), Rect{50, 30, 10, 10}, pulse(left ? rested : frame));
         },
         2},
        {"two swaying parts, the lower one standing still one frame in four",
         [&](DrawList& list, int frame) {
             const float lower = frame % 4 == 3 ? static_cast<float>((frame - 1) % 2) : static_cast<float>(frame % 2);
             list.AddSprite(checker, Affine2D::TRS({44 + 1.5f * lower, 34}, 0, {1, 1}), Rect{-5, -7, 10, 14}, Color(1, 1, 1, 0.85f));
             list.AddSprite(stripes, Affine2D::TRS({48 + 1.5f * static_cast<float>(frame % 2), 36}, 0, {1, 1}), Rect{-4, -4, 8, 8},
                            Color(1, 1, 1, 0.8f));
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Renderer redrawChanges(changes), redrawAll(whole);
        redrawChanges.SetRedrawChanges(true);
        // Past two seconds of frames: a piece kept as it is for a while must not go at the end of it.
        for (int frame = 0; frame < 160; ++frame) {
            SCOPED_TRACE("frame " + std::to_string(frame));
            DrawList list;
            list.AddRect(Affine2D::Identity(), Rect{0, 0, kWidth, kHeight}, Color(0.25f, 0.2f, 0.35f));
            list.AddRect(Affine2D::Identity(), Rect{2, 2, 8, 8}, pulse(frame));
            list.AddSprite(stripes, Affine2D::TRS({44, 34}, 0, {1, 1}), Rect{-36, -16, 72, 32}, Color(1, 1, 1, 0.9f));
            list.AddSprite(checker, Affine2D::TRS({46, 32}, 8, {1, 1}), Rect{-30, -12, 60, 24}, Color(1, 1, 1, 0.6f));
            c.moving(list, frame);
            for (Renderer* renderer : {&redrawChanges, &redrawAll}) {
                renderer->Clear(Color(0, 0, 0));
                renderer->Draw(list);
                renderer->FinishFrame();
                renderer->EndFrame();
            }
            EXPECT_EQ(Difference(Read(changes), Read(whole)), "");
            if (frame >= 12) {
                EXPECT_FALSE(redrawChanges.LastRedraw().full);
                EXPECT_LE(redrawChanges.LastStats().items, c.most);
            }
        }
    }
}

} // namespace

TEST(RedrawChanges, PiecesUnderPartsThatMoveOnAndOffStayKept) {
    SoftwareDevice changes(kWidth, kHeight), whole(kWidth, kHeight);
    ExpectPiecesToStay(changes, whole);
}

TEST(RedrawChanges, PiecesUnderPartsThatMoveOnAndOffStayKeptOnAWindow) {
    OnTwoWindows([](auto& changes, auto& whole) { ExpectPiecesToStay(changes, whole); });
}

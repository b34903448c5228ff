/*
 * Checks the built-in effect shaders by the pixels they leave. Most tests make a MaterialInstance,
 * set properties looked up by name through Id, and have an EffectShot draw one picture with it.
 * Probes look for the plain picture, black where it is gone, or a channel brighter than the
 * picture has. Other tests count bakes, combine an effect with clips and masks, or draw the
 * effects through a window and off screen to compare the frames.
 */
#include "DeviceCompare.h"
#include "TestArt.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/Renderer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/Sprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace platform;
using namespace platform::render;
using namespace rendertest;

namespace {

uint16_t Id(const char* name) { return MaterialProperty::Id(name); }

// A radial distance field, 32 x 32: alpha 0.5 on the circle of radius 10 around the centre.
std::shared_ptr<Texture> DistanceField() {
    return Paint(32, 32, [](int x, int row) {
        // The half pixel measures from the texel's centre.
        const float r = std::hypot(x + 0.5f - 16, row + 0.5f - 16);
        // Alpha falls by 1/12 for each pixel outwards: it is full up to radius 4, 0.5 at radius 10
        // and zero from radius 16 on.
        const float d = std::clamp(0.5f + (10 - r) / 12, 0.0f, 1.0f);
        return Rgba8{255, 255, 255, static_cast<uint8_t>(d * 255)};
    });
}

// Dark enough to leave room for light: a channel well above 100 can only come from the effect.
std::shared_ptr<Texture> Grey() { return Solid(32, 32, Rgba8{100, 100, 100, 255}); }

// Draws one 32 x 32 picture at the origin of a 32 x 32 pass over black, with `material`.
struct EffectShot {
    SoftwareDevice device{32, 32};
    Renderer renderer{device};
    DrawList list;
    Sprite sprite;

    explicit EffectShot(std::shared_ptr<Texture> texture) : sprite(Sprite::FromTexture(std::move(texture), 1)) {}

    void Draw(const std::shared_ptr<MaterialInstance>& material, double time = 0) {
        list.Clear();
        DrawItem& item = list.AddSprite(sprite, Affine2D::Identity(), Rect{0, 0, 32, 32});
        // The item gets a bare pointer, so the material has to stay alive until the list has been
        // drawn.
        item.instance = material.get();
        // The clock is set before drawing, because shaders that move with time take their phase
        // from it.
        renderer.SetShaderTime(time);
        renderer.Clear(Color::Black());
        renderer.Draw(list);
        renderer.EndFrame();
    }
    // Texel (x, row) of the picture as drawn (row 0 at its top).
    Rgba8 At(int x, int row) const { return device.ReadPixel(x, row); }
};

TEST(EffectShaders, AlphaFadesEveryShader) {
    // Each shader must declare _Alpha with a default of 1, so that a new material does not fade
    // its picture. The fading itself is then measured on the default sprite shader.
    for (const char* shader : {"Sprites/Default", "UI/SdfBacking", "Effects/Highlight", "UI/Peel", "UI/ShineSweep",
                               "UI/Transition", "Effects/TextureDissolve", "Particles/Sdf", "Effects/SpreadDissolve"}) {
        auto m = MaterialInstance::Create(shader);
        EXPECT_TRUE(m->HasProperty("_Alpha")) << shader;
        EXPECT_FLOAT_EQ(m->GetFloat(Id("_Alpha")), 1) << shader;
    }
    EffectShot shot(Solid(32, 32, kRed));
    auto m = MaterialInstance::Create("Sprites/Default");
    m->SetFloat(Id("_Alpha"), 0.5f);
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 16, 16, (Rgba8{128, 0, 0, 255}));
    m->SetFloat(Id("_Alpha"), 0);
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 16, 16, kBlack);
}

TEST(EffectShaders, DistanceFieldBackingIsFilledOrTheOutlineOfAnEmptyPlace) {
    EffectShot shot(DistanceField());
    auto m = MaterialInstance::Create("UI/SdfBacking");
    m->SetColor(Id("_Color"), Color(0, 1, 0, 1));
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 16, 16, kGreen);
    EXPECT_PIXEL(shot.device, 16, 4, kBlack) << "past the edge (radius 12)";
    ASSERT_TRUE(m->EnableKeyword("_ISEMPTY"));
    shot.Draw(m);
    // The inside must be faint but not gone, hence a bound on either side.
    EXPECT_LT(shot.At(16, 16).g, 90) << "an empty place is faint inside: " << Str(shot.At(16, 16));
    EXPECT_GT(shot.At(16, 16).g, 30);
    EXPECT_GT(shot.At(16, 6).g, 200) << "and outlined on the edge (radius 10): " << Str(shot.At(16, 6));
    EXPECT_PIXEL(shot.device, 16, 1, kBlack);
}

TEST(EffectShaders, HighlightBandCrossesThePictureAsItsTimeRuns) {
    EffectShot shot(Grey());
    auto m = MaterialInstance::Create("Effects/Highlight");
    // At both ends of its run the band is off the picture, so a highlight at rest leaves no trace.
    for (float t : {0.0f, 1.0f}) {
        m->SetFloat(Id("_HighlightAnimationTime"), t);
        shot.Draw(m);
        EXPECT_PIXEL(shot.device, 16, 16, (Rgba8{100, 100, 100, 255})) << "off the picture at " << t;
    }
    m->SetFloat(Id("_HighlightAnimationTime"), 0.5f);
    shot.Draw(m);
    EXPECT_GT(shot.At(16, 16).r, 200) << "the band crosses the centre at 0.5";
    EXPECT_PIXEL(shot.device, 2, 29, (Rgba8{100, 100, 100, 255})) << "the bottom-left corner is behind it";
    // The band starts from the bottom left: at 0.25 it lights pixel (5, 26) and has not yet
    // reached the centre.
    m->SetFloat(Id("_HighlightAnimationTime"), 0.25f);
    shot.Draw(m);
    EXPECT_GT(shot.At(5, 26).r, 200) << "nearer the bottom-left corner earlier";
    EXPECT_PIXEL(shot.device, 16, 16, (Rgba8{100, 100, 100, 255}));
}

TEST(EffectShaders, TextureDissolveTakesItsNoiseFromThatTexture) {
    EffectShot shot(Solid(32, 32, kRed));
    // Noise 0.2 on the left half, 0.8 on the right.
    auto noise = Paint(8, 8, [](int x, int) { return x < 4 ? Rgba8{51, 51, 51, 255} : Rgba8{204, 204, 204, 255}; });
    auto m = MaterialInstance::Create("Effects/TextureDissolve");
    ASSERT_TRUE(m->SetTexture(Id("_DissolveTex"), noise));
    // A pixel is gone once the dissolve value passes its noise: 0.5 is above 0.2 and below 0.8, so
    // the left half goes and the right half stays.
    for (const auto& [value, left, right] : {std::tuple{0.0f, kRed, kRed}, std::tuple{0.5f, kBlack, kRed},
                                             std::tuple{0.9f, kBlack, kBlack}}) {
        m->SetFloat(MaterialProperty::Dissolve(), value);
        shot.Draw(m);
        EXPECT_PIXEL(shot.device, 6, 16, left) << "at " << value;
        EXPECT_PIXEL(shot.device, 26, 16, right) << "at " << value;
    }
}

TEST(EffectShaders, AParticleMaterialDrawsTheShapeOfItsDistanceField) {
    EffectShot shot(Solid(32, 32, kRed));
    auto m = MaterialInstance::Create("Particles/Sdf");
    ASSERT_TRUE(m->SetTexture(Id("_SDF"), DistanceField()));
    // An untextured square, as a particle without a sprite is.
    shot.list.Clear();
    // The shot's red sprite is not in the list, so yellow shows that the colour comes from the
    // item and the shape from the material's field.
    DrawItem& item = shot.list.AddRect(Affine2D::Identity(), Rect{0, 0, 32, 32}, Color(1, 1, 0, 1));
    item.instance = m.get();
    shot.renderer.Clear(Color::Black());
    shot.renderer.Draw(shot.list);
    EXPECT_PIXEL(shot.device, 16, 16, kYellow);
    EXPECT_PIXEL(shot.device, 1, 1, kBlack);
}

TEST(EffectShaders, PeelFoldsThePictureBackAlongAMovingLine) {
    EffectShot shot(Solid(32, 32, kRed));
    auto m = MaterialInstance::Create("UI/Peel");
    m->SetFloat(Id("_Angle"), 0);
    m->SetFloat(Id("_Progress"), 0);
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 2, 16, kRed);
    EXPECT_PIXEL(shot.device, 29, 16, kRed);
    // At 0.5 the left half has folded over the right: gone there, its light back on the right.
    m->SetFloat(Id("_Progress"), 0.5f);
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 8, 16, kBlack);
    // The front is pure red with no green, so green in a pixel tells the back from the front.
    const Rgba8 back = shot.At(24, 16);
    EXPECT_GT(back.g, 60) << "the back is lighter than the front: " << Str(back);
    EXPECT_GT(back.r, 200) << Str(back);
    // At 0.25 a quarter is gone, the fold covers the next quarter, the rest is as it was.
    m->SetFloat(Id("_Progress"), 0.25f);
    shot.Draw(m);
    // With progress p the first p * 32 columns are gone and the back covers as many after them. At
    // 0.25 that is columns 0 to 7 gone and 8 to 15 folded, which puts a probe in each of the three
    // zones.
    EXPECT_PIXEL(shot.device, 3, 16, kBlack);
    EXPECT_GT(shot.At(12, 16).g, 60);
    EXPECT_PIXEL(shot.device, 28, 16, kRed);
    // At 90 degrees the fold runs from the bottom up.
    m->SetFloat(Id("_Angle"), 90);
    m->SetFloat(Id("_Progress"), 0.5f);
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 16, 28, kBlack);
    EXPECT_GT(shot.At(16, 6).g, 60);
    m->SetFloat(Id("_Progress"), 1);
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 16, 6, kBlack) << "all peeled off";
}

TEST(EffectShaders, ShineSweepRunsOnTheShaderClockWhileEnabled) {
    // The sweep takes up the part of each period from phase 0.2 to 0.8 and rests at its ends
    // outside that. Time 11 at scale 0.05 gives phase 0.55, and (0.55 - 0.2) / 0.6 is the expected
    // place.
    EXPECT_FLOAT_EQ(SweepLocation(0.2, 1), 0);
    EXPECT_NEAR(SweepLocation(0.5, 1), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(SweepLocation(0.95, 1), 1);
    EXPECT_NEAR(SweepLocation(11.0, 0.05f), 0.35f / 0.6f, 1e-4f) << "a phase of 0.55";
    EffectShot shot(Grey());
    auto m = MaterialInstance::Create("UI/ShineSweep");
    m->SetFloat(Id("_TimeScale"), 1);
    shot.Draw(m, 3.5);
    EXPECT_PIXEL(shot.device, 16, 16, (Rgba8{100, 100, 100, 255})) << "off until enabled";
    m->SetFloat(Id("_Enabled"), 1);
    shot.Draw(m, 3.5);
    EXPECT_GT(shot.At(16, 16).r, 200) << "mid-sweep at phase 3.5";
    // Phase 0.1 comes before the sweep starts, so the picture is plain although the material is
    // enabled.
    shot.Draw(m, 3.1);
    EXPECT_PIXEL(shot.device, 16, 16, (Rgba8{100, 100, 100, 255})) << "between sweeps";
    // The item's own parameters (what ButtonShine writes) count too.
    m->SetFloat(Id("_Enabled"), 0);
    shot.list.Clear();
    DrawItem& item = shot.list.AddSprite(shot.sprite, Affine2D::Identity(), Rect{0, 0, 32, 32});
    item.instance = m.get();
    // The material says 0 and the item says 1; the shine shows that the item's value wins.
    item.params.Set(Id("_Enabled"), 1);
    shot.renderer.SetShaderTime(3.5);
    shot.renderer.Draw(shot.list);
    EXPECT_GT(shot.At(16, 16).r, 200);
}

TEST(EffectShaders, TransitionRatePassesABandOnce) {
    EffectShot shot(Grey());
    auto m = MaterialInstance::Create("UI/Transition");
    // Drawn with the rate at its default, which must leave the picture alone.
    shot.Draw(m);
    EXPECT_PIXEL(shot.device, 16, 16, (Rgba8{100, 100, 100, 255}));
    m->SetFloat(Id("_TransitionRate"), 0.5f);
    shot.Draw(m);
    EXPECT_GT(shot.At(16, 16).r, 200);
}

TEST(EffectShaders, AnUnchangedMaterialReusesItsBake) {
    EffectShot shot(Grey());
    auto m = MaterialInstance::Create("UI/Peel");
    m->SetFloat(Id("_Progress"), 0.4f);
    shot.Draw(m);
    const uint64_t first = shot.renderer.Effects().bakes();
    EXPECT_EQ(first, 1u);
    // Each Draw also ends the frame, so the bake has to survive frame ends as well as repeated
    // draws.
    for (int i = 0; i < 5; ++i) shot.Draw(m);
    // Writing a value is not a change in itself; a new bake is due when the value differs, as with
    // 0.6 below.
    m->SetFloat(Id("_Progress"), 0.4f); // written again, same value
    shot.Draw(m);
    EXPECT_EQ(shot.renderer.Effects().bakes(), first) << "nothing moved, nothing baked";
    m->SetFloat(Id("_Progress"), 0.6f);
    shot.Draw(m);
    EXPECT_EQ(shot.renderer.Effects().bakes(), first + 1);
}

TEST(EffectShaders, AnEffectIsCutByClipsAndSpriteMasksLikeAnyImage) {
    EffectShot shot(Grey());
    auto m = MaterialInstance::Create("UI/Transition");
    m->SetFloat(Id("_TransitionRate"), 0.5f);
    shot.list.Clear();
    // Only columns 0 to 15 may be drawn. The first probe lies inside and must show the band, so
    // the clip cuts the effect without switching it off.
    shot.list.PushClip(Rect{0, 0, 16, 32});
    shot.list.AddSprite(shot.sprite, Affine2D::Identity(), Rect{0, 0, 32, 32}).instance = m.get();
    shot.list.PopClip();
    shot.renderer.Clear(Color::Black());
    shot.renderer.Draw(shot.list);
    EXPECT_GT(shot.At(14, 17).r, 150);
    EXPECT_PIXEL(shot.device, 20, 16, kBlack) << "outside the clip";

    shot.list.Clear();
    DrawItem& item = shot.list.AddSprite(shot.sprite, Affine2D::Identity(), Rect{0, 0, 32, 32});
    item.instance = m.get();
    item.maskInteraction = MaskInteraction::VisibleOutsideMask;
    // With y up this mask covers columns 0 to 7 of rows 24 to 31, the bottom-left corner, and the
    // item shows everywhere but there.
    shot.list.AddMask(Affine2D::Identity(), Rect{0, 0, 8, 8});
    shot.renderer.Clear(Color::Black());
    shot.renderer.Draw(shot.list);
    EXPECT_PIXEL(shot.device, 3, 28, kBlack) << "the mask's hole";
    EXPECT_PIXEL(shot.device, 28, 3, (Rgba8{100, 100, 100, 255}));
}

TEST(EffectShaders, BothDevicesDrawEveryEffectAlike) {
    DummyWindow window(96, 64);
    // Without the dummy driver there is nothing to compare, so the test is skipped rather than
    // failed.
    if (!window.get()) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
    // Declared after the window it is built on, so it is destroyed first.
    WindowDevice windowDevice(window.get(), false);
    ASSERT_TRUE(windowDevice.IsValid());
    const Sprite picture = Sprite::FromTexture(Paint(16, 16, [](int x, int row) { return (x / 4 + row / 4) % 2 ? kRed : kYellow; }), 1);
    const Sprite field = Sprite::FromTexture(DistanceField(), 1);
    // Red grows with x up to 210 and alpha falls with the row down to 185, so the noise varies
    // along both axes.
    auto noise = Paint(8, 8, [](int x, int row) { return Rgba8{static_cast<uint8_t>(x * 30), 0, 0, static_cast<uint8_t>(255 - row * 10)}; });
    // Owns the materials, because the list items hold bare pointers to them until the devices have
    // drawn.
    std::vector<std::shared_ptr<MaterialInstance>> materials;
    auto add = [&](const char* shader, const std::function<void(MaterialInstance&)>& set) {
        auto m = MaterialInstance::Create(shader);
        set(*m);
        materials.push_back(m);
        return m.get();
    };
    for (float p : {0.0f, 0.3f, 0.5f, 0.8f}) {
        DrawList list;
        int slot = 0;
        auto place = [&](const Sprite& s, MaterialInstance* m) {
            // The slots form a grid of 16-pixel cells, six to a row: slot 7 lands at x 16, y 16.
            // The 96 x 64 window has room for 24 of them.
            const float x = static_cast<float>(slot % 6) * 16, y = static_cast<float>(slot / 6) * 16;
            ++slot;
            list.AddSprite(s, Affine2D::Identity(), Rect{x, y, 16, 16}).instance = m;
        };
        place(picture, add("Sprites/Default", [&](MaterialInstance& m) { m.SetFloat(Id("_Alpha"), 1 - p * 0.5f); }));
        place(field, add("UI/SdfBacking", [&](MaterialInstance&) {}));
        place(field, add("UI/SdfBacking", [&](MaterialInstance& m) { m.EnableKeyword("_ISEMPTY"); }));
        place(picture, add("Effects/Highlight", [&](MaterialInstance& m) { m.SetFloat(Id("_HighlightAnimationTime"), p); }));
        place(picture, add("Effects/TextureDissolve", [&](MaterialInstance& m) {
            m.SetTexture(Id("_DissolveTex"), noise);
            m.SetFloat(MaterialProperty::Dissolve(), p);
        }));
        place(picture, add("Particles/Sdf", [&](MaterialInstance& m) { m.SetTexture(Id("_SDF"), DistanceField()); }));
        place(picture, add("UI/Peel", [&](MaterialInstance& m) {
            m.SetFloat(Id("_Progress"), p);
            // Five degrees off a half turn, so the fold line is slanted and crosses pixels at an
            // angle on both devices.
            m.SetFloat(Id("_Angle"), 185);
        }));
        place(picture, add("UI/ShineSweep", [&](MaterialInstance& m) { m.SetFloat(Id("_Enabled"), 1); }));
        place(picture, add("UI/Transition", [&](MaterialInstance& m) { m.SetFloat(Id("_TransitionRate"), p); }));
        // The clock moves along with p, so the time-driven sweep is compared at several moments
        // too. A failed read-back returns -1 and fails here as well.
        EXPECT_EQ(DifferentPixels(windowDevice, list, 10.2 + p), 0) << "at " << p;
    }
}

} // namespace

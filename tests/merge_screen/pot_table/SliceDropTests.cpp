/*
 * Plays the slice-and-drop effect on the real view assets, with a software device in place of a
 * screen, and checks it at chosen moments. Each step of the frame loop advances the tweens, the
 * view passes its spread and drop values on to its material, and a capture draws the result for
 * pixel counting. The tests share one world type that owns everything from loop to presenter. They
 * cover a full run that ends in the callback and a run cut off by the view's destruction.
 */
#include "merge_screen/grid/CellSlicedItemView.h"

#include "platform/core/FrameLoop.h"
#include "platform/particles/ParticleComponents.h"
#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/tween/TweenManager.h"
#include "platform/view/Camera.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/MeshRenderer.h"
#include "platform/view/SceneRenderer.h"
#include "platform/view/ViewComponents.h"
#include "support/ScreenshotPixels.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

namespace Screen = Orchardy::Scripts::MergeScreen;
using platform::render::MaterialProperty;

// The shipped slice view over an item picture, a target a little below it, and a camera.
struct SliceWorld {
    // The order matters: the atlases are loaded and the component types registered before the
    // template that uses them is read and instantiated. Failures are reported with EXPECT because
    // gtest's fatal assertions cannot be used in a constructor.
    SliceWorld() {
        const auto assets = testsupport::SourceDir() / "assets" / "merge_screen";
        EXPECT_TRUE(atlas.Load(assets / "pot_table" / "PotTableSpriteAtlas.json", textures));
        EXPECT_TRUE(skins.Load(assets / "pots" / "PotSkinsSpriteAtlas.json", textures));
        platform::view::RegisterViewComponents(components, &atlas);
        platform::particles::RegisterParticleComponents(components, &atlas);
        components.Register<Screen::CellSlicedItemView>("CellSlicedItemView");
        const auto loaded = templates.LoadFile("CellSlicedItemView", assets / "pot_table" / "CellSlicedItemView.json");
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        platform::scene::Node* cameraNode = scene.CreateNode("Camera");
        cameraNode->setLocalPosition({0, -1, -10});
        auto* camera = cameraNode->AddComponent<platform::view::Camera>();
        camera->camera().orthographicSize = 2.5f;
        camera->camera().clearColor = platform::Color(0.12f, 0.1f, 0.18f, 1);
        target = scene.CreateNode("Anchor");
        target->setLocalPosition({0.4f, -2.2f, 0});
        slice = templates.Instantiate(*loaded.value, scene)->GetComponent<Screen::CellSlicedItemView>();
        slice->node().setLocalScale({1.6f, 1.6f, 1});
    }
    // Runs whole frames of 1/60 s plus one extra, so a wait never falls short through truncation:
    // 0.5 s becomes 31 frames. The extra frames add up over several calls, hence the tolerances in
    // the tests.
    void Seconds(float s) { loop.Step(static_cast<int>(s * 60) + 1, 1.0 / 60); }
    // Samples every second pixel in both directions, 270 by 270 points on this device. The result
    // is good for comparing two pictures, not as an area in pixels. It reads what the device holds
    // now, so a Capture has to come first.
    int Count(uint32_t rgb) {
        int n = 0;
        for (int y = 0; y < device.Height(); y += 2)
            for (int x = 0; x < device.Width(); x += 2)
                if (testsupport::NearColor(device.ReadPixel(x, y), rgb, 40)) ++n;
        return n;
    }
    // Members are built in this order and destroyed in reverse. The loop comes first because the
    // scheduler, tweens, scenes and presenter take it; the atlases come before the registry that
    // is given their address.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::render::TextureCache textures;
    platform::render::SpriteAtlas atlas, skins;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("Slice");
    platform::view::SceneRenderer renderer{scenes};
    platform::render::SoftwareDevice device{540, 540};
    platform::view::FramePresenter presenter{loop, renderer, device};
    platform::scene::Node* target = nullptr;
    Screen::CellSlicedItemView* slice = nullptr;
};

// Follows one effect through its phases: a pause at rest, the spread, the drop, and the reset with
// a single callback. The waits add up to about 0.5, 1.1, 2.1 and 3.6 s, and each one lands inside
// or after a phase.
TEST(CellSlicedItemViewTest, ThePiecesSpreadThenDropIntoTheTargetAndTheCallbackEndsTheEffectAtRest) {
    SliceWorld w;
    const platform::render::Sprite& sprite = *w.skins.FindSprite("pot_icon_frog");
    int ended = 0;
    auto sequence = w.slice->PlaySliceDropEffect(w.target, sprite, [&](Screen::CellSlicedItemView& view) {
        ++ended;
        EXPECT_EQ(&view, w.slice);
    });
    ASSERT_TRUE(sequence.IsActive());
    w.Seconds(0.5f);
    EXPECT_FLOAT_EQ(w.slice->spreadT(), 0) << "the slice particles and a pause come first";
    // A reference to the material the view keeps writing to, so the later reads through it see the
    // current values.
    const auto& block = *w.slice->meshRenderer()->sharedMaterialInstance();
    EXPECT_EQ(block.GetTexture(MaterialProperty::Id("_MainTex")), sprite.texture.get());
    EXPECT_EQ(block.GetVector(MaterialProperty::Id("_FractionDisplacePos")).y, -2.2f) << "the target's world position";
    EXPECT_TRUE(w.presenter.Capture(testsupport::ScreenshotPath("slice_drop_whole.png")));
    // Kept as a number now, since the next capture replaces the pixels it was counted from.
    const int wholeGreen = w.Count(0x5DAE4B);

    w.Seconds(0.55f);
    EXPECT_NEAR(w.slice->spreadT(), 0.3f, 0.06f) << "spread to its end factor";
    EXPECT_LT(w.slice->dropT(), 0.2f);
    w.Seconds(1.0f);
    EXPECT_GT(w.slice->dropT(), 0.3f);
    EXPECT_NEAR(block.GetFloat(MaterialProperty::Id("_FractionDisplacePosFactor")), w.slice->dropT(), 0.05f);
    EXPECT_NEAR(block.GetFloat(MaterialProperty::Id("_FractionDisplaceFactor")), w.slice->spreadT(), 1e-4f);
    EXPECT_TRUE(w.presenter.Capture(testsupport::ScreenshotPath("slice_drop_mid_effect.png")));
    // Without this, a picture that never appeared would show up only as a puzzling failure of the
    // comparison below.
    EXPECT_GT(wholeGreen, 0) << "the whole picture shows before the cut";
    EXPECT_LT(w.Count(0x5DAE4B), wholeGreen) << "the falling pieces shrink";
    EXPECT_EQ(ended, 0);

    w.Seconds(1.5f);
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(w.slice->spreadT(), 0) << "back at rest for the next ingredient";
    EXPECT_FLOAT_EQ(w.slice->dropT(), 0);
}

// The view is destroyed after about 0.3 s, before the spread has begun. The 4 s that follow are
// longer than a full run, so a sequence that outlived its view would have reached the callback by
// then.
TEST(CellSlicedItemViewTest, TheEffectDiesWithItsView) {
    SliceWorld w;
    int ended = 0;
    auto sequence = w.slice->PlaySliceDropEffect(w.target, *w.skins.FindSprite("pot_icon_frog"), [&](Screen::CellSlicedItemView&) { ++ended; });
    w.Seconds(0.3f);
    platform::scene::Object::Destroy(&w.slice->node());
    w.Seconds(4);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(ended, 0);
}

} // namespace

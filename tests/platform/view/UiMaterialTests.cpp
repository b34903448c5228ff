/*
 * Exercises custom materials on UI pictures from end to end: a picture is built under a canvas,
 * the frame loop is stepped, and the software device's pixels or the material's values are read
 * back. The shared fixture supplies the scene, loop and device, and the fixture here joins a UI
 * system to them. The tests cover shared versus own materials, a raw image's texture beside its
 * material's, a transition effect that borrows the material slot, and templates that set all this
 * from JSON. Pixel checks need a stepped frame after each change.
 */
#include "ViewFixture.h"

#include "platform/render/MaterialInstance.h"
#include "platform/render/MaterialProperty.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TransitionEffect.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace viewtest {
namespace {

namespace ui = platform::ui;
using platform::render::MaterialInstance;
using platform::render::MaterialProperty;

// An overlay canvas over the 100 x 100 frame; pictures are 40 x 40 in its middle.
struct UiMaterialFixture : ViewFixture {
    // Takes the base fixture's loop, which is already constructed because bases are built before
    // members.
    ui::UiSystem uiSystem{loop};
    Node* root = nullptr;

    UiMaterialFixture() {
        // The UI system is made current and sized to the 100 x 100 frame before the first UI
        // component is added, and the renderer is told of it so that the canvas reaches the same
        // pixels as the scene.
        uiSystem.MakeCurrent();
        uiSystem.SetScreenSize({100, 100});
        sceneRenderer.SetUi(&uiSystem);
        root = scene.CreateNode("Window");
        root->AddComponent<ui::RectTransform>();
        root->AddComponent<ui::Canvas>();
    }
    template <typename T>
    T* Add(const std::string& name) {
        // Each picture is a direct child of the canvas root. Its rect is sized first, so the 40 x
        // 40 area spans offsets from about -20 to 20 around the centre.
        Node* node = root->CreateChild(name);
        node->AddComponent<ui::RectTransform>()->setSizeDelta({40, 40});
        return node->AddComponent<T>();
    }
    // Offsets are in pixels from the centre with dy pointing up, while device rows count
    // downwards: (-10, 0) reads column 40, row 49.
    Rgba8 Pixel(int dx, int dy) const { return device.ReadPixel(50 + dx, 49 - dy); }
};

// Differs from the fixture's clear colour of 40, so a drawn picture can't be mistaken for bare
// background.
constexpr Rgba8 kMidGrey{100, 100, 100, 255};

TEST(UiMaterials, AnImageDrawsWithItsMaterialAndWritesGoToItsOwnCopy) {
    UiMaterialFixture f;
    auto* image = f.Add<ui::Image>("Header");
    // The image receives only the sprite's address, so the sprite is a named local that lasts
    // through the frames below.
    const platform::render::Sprite grey = SolidSprite(kMidGrey);
    image->setSprite(&grey);
    auto shared = MaterialInstance::Create("UI/Transition");
    image->setMaterial(shared);
    f.Frame();
    EXPECT_COLOUR(f.Pixel(0, 0), kMidGrey);
    // materialInstance() gives the image its own copy to write to. At rate 0.5 the bright band
    // lies over the centre, lifting red from 100 to above 200, while the shared material's rate
    // stays 0.
    image->materialInstance().SetFloat(MaterialProperty::Id("_TransitionRate"), 0.5f);
    f.Frame();
    EXPECT_GT(f.Pixel(0, 0).r, 200) << "the band over the image's centre";
    EXPECT_FLOAT_EQ(shared->GetFloat(MaterialProperty::Id("_TransitionRate")), 0) << "the shared material is untouched";
    image->materialInstance().SetFloat(MaterialProperty::Id("_Alpha"), 0);
    f.Frame();
    // With zero alpha the picture vanishes and the clear colour shows through.
    EXPECT_COLOUR(f.Pixel(0, 0), kGrey);
}

TEST(UiMaterials, ARawImageKeepsItsTextureBesideTheMaterialsOwn) {
    UiMaterialFixture f;
    auto* raw = f.Add<ui::RawImage>("Backing");
    raw->texture = Paint(8, 8, [](int, int) { return kRed; });
    auto& m = raw->materialInstance();
    ASSERT_EQ(&m, raw->material().get());
    // Assigning through the reference replaces the contents of the image's own material in place,
    // so the settings below still land on the object the image draws with.
    m = *MaterialInstance::Create("Effects/TextureDissolve");
    // The noise is 0.2 on the left, 0.8 on the right.
    m.SetTexture(MaterialProperty::Id("_DissolveTex"),
                 Paint(8, 8, [](int x, int) { return x < 4 ? Rgba8{51, 51, 51, 255} : Rgba8{204, 204, 204, 255}; }));
    // The threshold lies between the two noise levels: 0.2 is below 0.5 and dissolves, 0.8 stays.
    // Offsets -10 and 10 fall mid-way into the left and right halves of the picture.
    m.SetFloat(MaterialProperty::Dissolve(), 0.5f);
    f.Frame();
    EXPECT_COLOUR(f.Pixel(-10, 0), kGrey) << "dissolved where the noise is low";
    EXPECT_COLOUR(f.Pixel(10, 0), kRed) << "the raw image's own texture where it is high";
}

TEST(UiMaterials, TransitionEffectDrivesTheRateAndGivesTheMaterialBack) {
    UiMaterialFixture f;
    auto* image = f.Add<ui::Image>("Header");
    auto earlier = MaterialInstance::Create("Sprites/Default");
    image->setMaterial(earlier);
    auto* effect = image->node().AddComponent<ui::TransitionEffect>();
    // Adding the effect swaps the material at once, with no frame needed.
    ASSERT_NE(image->material(), earlier);
    EXPECT_EQ(image->material()->shader().name, "UI/Transition");
    effect->setTransitionRate(0.3f);
    EXPECT_FLOAT_EQ(image->material()->GetFloat(MaterialProperty::Id("_TransitionRate")), 0.3f);
    effect->autoPlaySpeed = 0.5f;
    f.loop.Step(6, 0.25); // 1.5 s at 0.5 a second: 0.3 + 0.75 wraps to 0.05
    // The tolerance allows for rounding over six accumulated steps.
    EXPECT_NEAR(effect->transitionRate(), 0.05f, 1e-4f);
    effect->setEnabled(false);
    // Compares pointers: disabling restores the very same material object, not an equal copy.
    EXPECT_EQ(image->material(), earlier);
}

TEST(UiMaterials, TemplatesGiveImagesMaterialsAndTransitions) {
    platform::scene::ComponentRegistry registry;
    // The UI types are registered before parsing, since the parser looks to this registry for
    // component types.
    ui::RegisterUiComponents(registry);
    // The unknown property and keyword don't fail the parse. The effect starts disabled, so it
    // leaves the raw image's own material in place for the keyword checks below.
    const auto good = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Card", "components": [{"type": "RectTransform"},
          {"type": "Image", "material": {"shader": "UI/Peel", "properties": {"_Progress": 0.5, "_Angle": 185, "_Bogus": 1}}}],
        "children": [{"name": "Back", "components": [{"type": "RectTransform"},
          {"type": "RawImage", "material": {"shader": "UI/SdfBacking", "keywords": ["_ISEMPTY", "_NOPE"]}},
          {"type": "TransitionEffect", "enabled": false, "transitionRate": 0.25, "autoPlaySpeed": 2}]}]})"),
        registry, "card.json");
    // Stops the test on failure, because good.value is dereferenced below.
    ASSERT_TRUE(good.ok()) << good.Describe();
    UiMaterialFixture f;
    platform::scene::TemplateRegistry templates(registry);
    Node* card = templates.Instantiate(*good.value, *f.root);
    auto* image = card->GetComponent<ui::Image>();
    ASSERT_TRUE(image->material());
    EXPECT_FLOAT_EQ(image->material()->GetFloat(MaterialProperty::Id("_Angle")), 185);
    EXPECT_FALSE(image->material()->HasProperty("_Bogus")) << "an unknown property is skipped";
    auto* raw = card->Find("Back")->GetComponent<ui::RawImage>();
    EXPECT_TRUE(raw->material()->IsKeywordEnabled("_ISEMPTY"));
    EXPECT_FALSE(raw->material()->IsKeywordEnabled("_NOPE"));
    auto* effect = card->Find("Back")->GetComponent<ui::TransitionEffect>();
    EXPECT_FLOAT_EQ(effect->transitionRate(), 0.25f);
    EXPECT_FLOAT_EQ(effect->autoPlaySpeed, 2);

    // Unlike unknown names, a material given as a string and a rate of 3 are errors. Both must
    // appear in one description, so parsing has to carry on past the first.
    const auto bad = platform::scene::ViewTemplate::Parse(
        nlohmann::json::parse(R"({"name": "Bad", "components": [{"type": "Image", "material": "UI/Peel"},
                                  {"type": "TransitionEffect", "transitionRate": 3}]})"),
        registry, "bad.json");
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.Describe().find("material"), std::string::npos) << bad.Describe();
    EXPECT_NE(bad.Describe().find("transitionRate"), std::string::npos) << bad.Describe();
}

} // namespace
} // namespace viewtest

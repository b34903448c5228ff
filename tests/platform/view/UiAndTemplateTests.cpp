#include "ViewFixture.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/scene/ViewTemplate.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/MaterialProperty.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/SortingLayers.h"
#include "platform/view/ViewComponents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace viewtest {
namespace {

namespace ui = platform::ui;

struct UiViewFixture : ViewFixture {
    ui::UiSystem uiSystem{loop};

    UiViewFixture() {
        ui::UiSystem::SetCurrent(&uiSystem);
        uiSystem.SetScreenSize({100, 100});
        sceneRenderer.SetUi(&uiSystem);
    }
    ~UiViewFixture() { ui::UiSystem::SetCurrent(nullptr); }

    // A canvas whose one image covers the middle 40 x 40 pixels.
    ui::Canvas* AddCanvas(const std::string& name, Rgba8 colour) {
        Node* root = scene.CreateNode(name);
        root->AddComponent<ui::RectTransform>();
        auto* canvas = root->AddComponent<ui::Canvas>();
        Node* box = root->CreateChild("Box");
        auto* rect = box->AddComponent<ui::RectTransform>();
        rect->setSizeDelta({40, 40});
        box->AddComponent<ui::Image>()->setColor(Color::FromRgba8(colour.r, colour.g, colour.b));
        return canvas;
    }
};

TEST(SceneRendererUi, OverlayCanvasesDrawOverEveryWorldItemInSortingOrder) {
    UiViewFixture f;
    auto* sprite = f.AddSprite("World", kRed);
    sprite->setSortingLayer(1000);
    auto* front = f.AddCanvas("Front", kBlue);
    front->setSortingOrder(5);
    f.AddCanvas("Back", kGreen);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);
    // Outside the boxes the world still shows.
    EXPECT_COLOUR(f.device.ReadPixel(50, 95), kGrey);
    EXPECT_GT(f.sceneRenderer.LastStats().overlayItems, 0);

    front->setSortingOrder(-5);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kGreen);
}

TEST(SceneRendererUi, CameraCanvasSortsWithThatCamerasWorldItems) {
    UiViewFixture f;
    auto* below = f.AddSprite("Below", kRed);
    below->setSortingLayer(0);
    ui::Canvas* canvas = f.AddCanvas("CameraCanvas", kGreen);
    canvas->setRenderMode(ui::RenderMode::ScreenSpaceCamera);
    canvas->setWorldCamera(&f.camera->camera());
    canvas->setSortingLayer(1);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kGreen);

    auto* above = f.AddSprite("Above", kBlue);
    above->setSortingLayer(2);
    f.Frame();
    EXPECT_COLOUR(f.At(0, 0), kBlue);
    // The canvas still covers what the small sprite leaves: pixels 30..70 across.
    EXPECT_COLOUR(f.device.ReadPixel(35, 50), kGreen);
}

// Sprites by name for templates.
struct NamedSprites final : platform::render::ISpriteSource {
    std::map<std::string, platform::render::Sprite, std::less<>> sprites;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        auto it = sprites.find(name);
        return it == sprites.end() ? nullptr : &it->second;
    }
};

TEST(ViewComponents, TemplatesBuildSpriteRenderersAndCameras) {
    platform::view::SortingLayers::Define({"Board", "Items"});
    NamedSprites sprites;
    sprites.sprites["apple"] = SolidSprite(kRed);
    platform::scene::ComponentRegistry registry;
    platform::view::RegisterViewComponents(registry, &sprites);

    const auto good = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Cell",
        "children": [
          {"name": "Item", "components": [{"type": "SpriteRenderer", "sprite": "apple", "sortingLayer": "Items",
                                           "sortingOrder": 4, "flipX": true, "materialParams": {"_Dissolve": 0.25}}]},
          {"name": "View", "components": [{"type": "Camera", "orthographicSize": 3, "depth": 2, "clearColor": "#102030"}]}
        ]})"), registry, "cell.json");
    ASSERT_TRUE(good.ok()) << good.Describe();

    ViewFixture f;
    platform::scene::TemplateRegistry templates(registry);
    Node* cell = templates.Instantiate(*good.value, f.scene);
    ASSERT_NE(cell, nullptr);
    auto* item = cell->Find("Item")->GetComponent<platform::view::SpriteRenderer>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sprite().texture, sprites.sprites["apple"].texture);
    EXPECT_EQ(item->sortingLayerName(), "Items");
    EXPECT_EQ(item->sortingOrder(), 4);
    EXPECT_TRUE(item->flipX());
    EXPECT_FLOAT_EQ(item->GetMaterialParam(platform::render::MaterialProperty::Dissolve(), 0), 0.25f);
    auto* view = cell->Find("View")->GetComponent<platform::view::Camera>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->camera().orthographicSize, 3);
    EXPECT_EQ(view->camera().depth, 2);
    ASSERT_TRUE(view->camera().clearColor.has_value());
    EXPECT_EQ(view->camera().clearColor->R8(), 0x10);

    const auto bad = platform::scene::ViewTemplate::Parse(nlohmann::json::parse(R"({
        "name": "Broken",
        "components": [
          {"type": "SpriteRenderer", "sprite": "pear", "sortingLayer": "Nowhere", "materialParams": {"_Dissolve": "half"}},
          {"type": "Camera", "orthographicSize": -1, "viewport": [0, 0, 1]}
        ]})"), registry, "broken.json");
    EXPECT_FALSE(bad.ok());
    const std::string problems = bad.Describe();
    for (const char* expected : {"sprite", "pear", "Nowhere", "_Dissolve", "orthographicSize", "viewport"})
        EXPECT_NE(problems.find(expected), std::string::npos) << expected << " missing from:\n" << problems;
    platform::view::SortingLayers::Define({});
}

} // namespace
} // namespace viewtest

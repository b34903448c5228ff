#include "ui/badges/BadgeComponents.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/badges/BadgeService.h"
#include "ui/badges/BadgeView.h"
#include "ui/toasts/EnergyModeSwitchToast.h"
#include "ui/toasts/EnergyModeSwitchToastView.h"
#include "ui/toasts/ToastComponents.h"

#include "data/content/ContentService.h"
#include "platform/content/ContentSystem.h"
#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/rx/Subject.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using namespace Orchardy::Scripts;
using platform::render::Rgba8;
namespace fs = std::filesystem;

struct Sprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, energy;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::render::Sprite* found = kit.FindSprite(name);
        return found ? found : energy.FindSprite(name);
    }
};

bool Near(Rgba8 pixel, uint32_t rgb, int tolerance) {
    return std::abs(pixel.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(pixel.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tolerance &&
           std::abs(pixel.b - static_cast<int>(rgb & 0xFF)) <= tolerance;
}

fs::path ShotPath(const std::string& name) {
    const auto dir = fs::temp_directory_path() / "fennwick-screens";
    fs::create_directories(dir);
    return dir / name;
}

const char* kCanvas = R"({"name": "Canvas", "components": [
    {"type": "RectTransform"}, {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
    {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
     "matchWidthOrHeight": 0.5}],
  "children": [{"name": "Backdrop", "components": [
    {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    {"type": "Image", "color": "#8DBF6A"}]}]})";

// A button of the tower screen with a badge area on its top-right corner.
const char* kButton = R"({"name": "Button", "components": [
    {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [420, 160]},
    {"type": "Image", "sprite": "kit_button_green", "imageType": "Sliced"}],
  "children": [
    {"name": "Label", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Text", "text": "Events", "fontSize": 60, "alignment": "MiddleCenter", "color": "#FFFFFF"}]},
    {"name": "Badges", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "anchoredPosition": [-14, -14],
       "sizeDelta": [72, 72]},
      {"type": "BadgeHolderView", "holder": 1}]}]})";

// A phone screen drawn off-screen with the kit, the shipped fonts and the game's templates.
struct Screen {
    int width = 1080, height = 1920;
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::render::TextureCache textures;
    Sprites sprites;
    std::shared_ptr<platform::scene::ComponentRegistry> components = std::make_shared<platform::scene::ComponentRegistry>();
    platform::scene::TemplateRegistry templates{*components};
    platform::scene::Scene& scene = scenes.CreateScene("Screen");
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device{width, height};
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    const fs::path assets = testsupport::SourceDir() / "assets" / "ui";

    Screen() {
        platform::ui::UiSystem::SetCurrent(&ui);
        ui.SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        EXPECT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, width / 1080.0f));
        EXPECT_TRUE(sprites.energy.Load(assets / "toasts" / "EnergyModeSwitchToastAtlas.json", textures, width / 1080.0f));
        ui.SetSprites(&sprites);
        sceneRenderer.SetUi(&ui);
        platform::ui::RegisterUiComponents(*components);
        UI::RegisterBadgeComponents(*components);
        Core::RegisterToastComponents(*components);
    }

    platform::scene::Node* Spawn(const std::string& key, const std::string& json) {
        const auto loaded = templates.Load(key, nlohmann::json::parse(json));
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }
    platform::scene::Node* SpawnFile(const fs::path& file) {
        const auto loaded = templates.LoadFile(file.stem().string(), file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    }

    Rgba8 At(float x, float y) const {
        return device.ReadPixel(static_cast<int>(x), height - 1 - static_cast<int>(y));
    }
    struct Box {
        float left, bottom, right, top;
    };
    static Box BoundsOf(const platform::scene::Node& node) {
        platform::Vector3 c[4];
        node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    int Count(const Box& b, uint32_t rgb, int tolerance = 30) const {
        int n = 0;
        for (int y = static_cast<int>(b.bottom); y < static_cast<int>(b.top); ++y)
            for (int x = static_cast<int>(b.left); x < static_cast<int>(b.right); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && Near(At(x, y), rgb, tolerance)) ++n;
        return n;
    }
};

TEST(BadgeScreens, ALoadedBadgeSitsOnItsButtonsCorner) {
    Screen s;
    auto system = std::make_shared<platform::content::ContentSystem>(s.loop, platform::content::ContentSettings{},
                                                                     s.assets, s.dir / "data", nullptr);
    auto service = std::make_shared<UI::BadgeService>(std::make_shared<Core::ContentService>(system), s.components);
    platform::scene::Node* canvas = s.Spawn("Canvas", kCanvas);
    platform::scene::Node* button = s.Spawn("Button", kButton);
    ASSERT_TRUE(canvas && button);
    button->SetParent(canvas, false);
    auto* holder = button->Find("Badges")->GetComponent<UI::BadgeHolderView>();
    holder->Construct(service, s.components);
    holder->Setup();
    rx::Subject<bool> available;
    auto registration = service->Register(UI::EBadgeHolderType::TowerRight, "badges/RedDotBadge", available, 1000);
    available.OnNext(true);
    s.loop.Step(5);
    ASSERT_NE(holder->GetBadge("badges/RedDotBadge"), nullptr);
    ASSERT_TRUE(s.presenter.Capture(ShotPath("badge_on_button_1080x1920.png")));

    const auto badge = Screen::BoundsOf(holder->GetBadge("badges/RedDotBadge")->node());
    EXPECT_GT(s.Count(badge, 0xD83A2E, 60), 400) << "the red badge is drawn";
    const auto face = Screen::BoundsOf(*button);
    EXPECT_GT(badge.right, face.right - 60) << "on the right edge";
    EXPECT_GT(badge.top, face.top - 60) << "on the top edge";
    EXPECT_GT(s.Count(Screen::BoundsOf(*button->Find("Label")), 0xFFFFFF, 40), 200) << "the label stays legible";

    available.OnNext(false);
    s.loop.Step(3);
    ASSERT_TRUE(s.presenter.Capture(ShotPath("badge_withdrawn_1080x1920.png")));
    EXPECT_LT(s.Count(badge, 0xD83A2E, 60), 20) << "a withdrawn badge leaves the button";
}

TEST(BadgeScreens, TheEnergyModeToastShowsTheChosenMode) {
    Screen s;
    platform::scene::Node* canvas = s.Spawn("Canvas", kCanvas);
    platform::scene::Node* presenter = s.SpawnFile(s.assets / "toasts" / "ToastsPresenter.json");
    platform::scene::Node* toastNode = s.SpawnFile(s.assets / "toasts" / "EnergyModeSwitchToastView.json");
    ASSERT_TRUE(canvas && presenter && toastNode);
    toastNode->SetParent(presenter->Find("Toasts"), false);
    Core::IToastView& toast = *toastNode->GetComponent<Core::EnergyModeSwitchToastView>();
    s.loop.Step(1);

    int redCells[3] = {};
    for (int mode = 0; mode < 3; ++mode) {
        toast.Setup(std::make_shared<Core::EnergyModeSwitchToast>(mode));
        toast.Display();
        s.loop.Step(40);
        const std::string name = "energy_mode_toast_x" + std::to_string(1 << mode) + "_1080x1920.png";
        ASSERT_TRUE(s.presenter.Capture(ShotPath(name)));
        const auto pill = Screen::BoundsOf(*toastNode);
        EXPECT_TRUE(Near(s.At(pill.left + 30, (pill.bottom + pill.top) / 2), 0x2E4A36, 20)) << "the pill is night green";
        redCells[mode] = s.Count(Screen::BoundsOf(*toastNode->Find("Mode")), 0xE8505B, 30);
        EXPECT_GT(redCells[mode], 2000) << "mode " << mode << " shows its hearts";
    }
    EXPECT_NE(redCells[0], redCells[1]) << "each mode has its own icon";
    EXPECT_NE(redCells[1], redCells[2]);
}

} // namespace

#include "progress/level/ProgressWorld.h"

#include "progress/windows/LevelCompleteWindow.h"
#include "progress/windows/LevelWindowComponents.h"

#include "ui/widgets/WidgetComponents.h"

#include "platform/core/FrameLoop.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/TextureCache.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/TemplateRegistry.h"
#include "platform/task/Scheduler.h"
#include "platform/text/FontLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/FramePresenter.h"
#include "platform/view/SceneRenderer.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

struct KitSprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, icons;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::render::Sprite* found = kit.FindSprite(name);
        return found ? found : icons.FindSprite(name);
    }
};

struct Size {
    int width, height;
};
class LevelCompleteScreens : public ::testing::TestWithParam<Size> {};

TEST_P(LevelCompleteScreens, TheNewLevelAndItsRewardsAfterTheBounce) {
    const int w = GetParam().width, h = GetParam().height;
    platform::FrameLoop loop;
    platform::FrameLoop::SetCurrent(&loop);
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::ui::UiSystem::SetCurrent(&ui);
    ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
    platform::text::FontLibrary fonts;
    fonts.RegisterDejaVu();
    ui.SetFonts(&fonts);
    platform::render::TextureCache textures;
    KitSprites sprites;
    const fs::path assets = testsupport::SourceDir() / "assets";
    ASSERT_TRUE(sprites.kit.Load(assets / "ui" / "kit" / "KitSpriteAtlas.json", textures, w / 1080.0f));
    ASSERT_TRUE(sprites.icons.Load(assets / "ui" / "icons" / "CurrencySpriteAtlas.json", textures, w / 1080.0f * 1.5f));
    ui.SetSprites(&sprites);
    platform::scene::ComponentRegistry components;
    platform::ui::RegisterUiComponents(components);
    Orchardy::Scripts::Core::RegisterWidgetComponents(components);
    Orchardy::Scripts::Progress::RegisterLevelWindowComponents(components);
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("Screen");
    platform::view::SceneRenderer sceneRenderer{scenes};
    sceneRenderer.SetUi(&ui);
    platform::render::SoftwareDevice device(w, h);
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};
    auto spawn = [&](const fs::path& file) -> platform::scene::Node* {
        const auto loaded = templates.LoadFile(file.stem().string(), file);
        EXPECT_TRUE(loaded.ok()) << loaded.Describe();
        return loaded.ok() ? templates.Instantiate(*loaded.value, scene) : nullptr;
    };
    platform::scene::Node* canvas = spawn(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    platform::scene::Node* node = spawn(assets / "progress" / "LevelCompleteWindow.json");
    ASSERT_TRUE(canvas && node);
    node->SetParent(canvas, false);
    node->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();

    progresstest::FakeStaticData data;
    Orchardy::Scripts::Progress::LevelCompleteWindowData reached;
    reached.levelConfig = data.levelConfig().levels().at(2);
    reached.levelConfig.rewards.push_back(Orchardy::Scripts::Rewards::PendingRewardData::Coin(250));
    auto* window = node->GetComponent<Orchardy::Scripts::Progress::LevelCompleteWindow>();
    window->Setup(reached);
    loop.Step(24, 0.1f);  // the pause, the pop and the settle, in coarse frames

    const auto dir = fs::temp_directory_path() / "fennwick-screens";
    fs::create_directories(dir);
    ASSERT_TRUE(presenter.Capture(dir / ("level_complete_window_" + std::to_string(w) + "x" + std::to_string(h) + ".png")));

    auto count = [&](const platform::scene::Node& n, uint32_t rgb, int tol) {
        platform::Vector3 c[4];
        n.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        int found = 0;
        for (int y = std::max(0, static_cast<int>(c[0].y)); y < std::min(h, static_cast<int>(c[2].y)); ++y)
            for (int x = std::max(0, static_cast<int>(c[0].x)); x < std::min(w, static_cast<int>(c[2].x)); ++x) {
                const auto p = device.ReadPixel(x, h - 1 - y);
                if (std::abs(p.r - static_cast<int>((rgb >> 16) & 0xFF)) <= tol &&
                    std::abs(p.g - static_cast<int>((rgb >> 8) & 0xFF)) <= tol &&
                    std::abs(p.b - static_cast<int>(rgb & 0xFF)) <= tol)
                    ++found;
            }
        return found;
    };
    const platform::scene::Node* number = node->Find("Content/Panel/Bounce/Level/Number");
    EXPECT_EQ(number->GetComponent<platform::ui::Text>()->text(), "2");
    EXPECT_GT(count(*number, 0xFFFFFF, 20), 100) << "the level number is drawn";
    EXPECT_GT(count(*node->Find("Content/Panel/Rewards/Slot1Holder/Slot1/Icon"), 0xF2B93B, 70), 50) << "the coin reward";
    EXPECT_GT(count(*node->Find("Content/Panel/Claim"), 0x3F7D4E, 40), 500) << "the claim button";
}

INSTANTIATE_TEST_SUITE_P(Phones, LevelCompleteScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

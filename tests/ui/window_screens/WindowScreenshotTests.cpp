#include "ui/tabs/TabButtonViewBase.h"
#include "ui/tabs/TabPageViewBase.h"
#include "ui/tabs/WindowWithTabs.h"
#include "ui/toasts/TextToast.h"
#include "ui/toasts/TextToastView.h"
#include "ui/toasts/ToastComponents.h"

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
#include "platform/ui/Image.h"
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
#include <memory>

namespace {

using namespace Orchardy::Scripts::Core;
using platform::render::Rgba8;
namespace fs = std::filesystem;

struct TabData : ITabButtonViewData {};

// Restyles itself from the kit: the active tab is cream and joins its page.
class SampleTabButton : public TabButtonViewBase<TabData> {
public:
    explicit SampleTabButton(platform::scene::ComponentSettings& settings) : TabButtonViewBase(settings) {}

protected:
    void OnStateChange(bool isActive) override {
        auto* ui = platform::ui::UiSystem::Current();
        node().GetComponent<platform::ui::Image>()->setSprite(
            ui->sprites()->FindSprite(isActive ? "kit_tab_on" : "kit_tab_off"));
    }
};

class SamplePage : public TabPageViewBase<int> {
public:
    explicit SamplePage(platform::scene::ComponentSettings&) {}
};

struct SampleTabsWindowData : WindowData {
    int activeTab = 0;
};

class SampleTabsWindow : public WindowWithTabs<SampleTabsWindowData, SamplePage, SampleTabButton> {
public:
    using WindowWithTabs::WindowWithTabs;
    void Setup(const SampleTabsWindowData& data) override {
        WindowWithTabs::Setup(data);
        SetupTabPages();
        SetupTabButtons(data.activeTab);
    }

protected:
    void SetupTabPage(SamplePage& page, int index) override { page.Setup(index); }
    void SetupTabButton(SampleTabButton& tab, int index) override {
        TabData data;
        data.tabIndex = index;
        tab.Setup(data);
    }
};

// The kit and the currency icons as one sprite source.
struct KitSprites : platform::render::ISpriteSource {
    platform::render::SpriteAtlas kit, icons;
    const platform::render::Sprite* FindSprite(std::string_view name) const override {
        const platform::render::Sprite* found = kit.FindSprite(name);
        return found ? found : icons.FindSprite(name);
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

// A phone screen drawn off-screen with the kit, the shipped fonts and templates.
struct Screen {
    int width, height;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::tween::TweenManager tweens{&loop};
    platform::scene::SceneManager scenes{loop};
    platform::ui::UiSystem ui{loop};
    platform::text::FontLibrary fonts;
    platform::render::TextureCache textures;
    KitSprites sprites;
    platform::scene::ComponentRegistry components;
    platform::scene::TemplateRegistry templates{components};
    platform::scene::Scene& scene = scenes.CreateScene("Screen");
    platform::view::SceneRenderer sceneRenderer{scenes};
    platform::render::SoftwareDevice device;
    platform::view::FramePresenter presenter{loop, sceneRenderer, device};

    Screen(int w, int h) : width(w), height(h), device(w, h) {
        platform::ui::UiSystem::SetCurrent(&ui);
        ui.SetScreenSize({static_cast<float>(w), static_cast<float>(h)});
        fonts.RegisterDejaVu();
        ui.SetFonts(&fonts);
        const fs::path assets = testsupport::SourceDir() / "assets" / "ui";
        EXPECT_TRUE(sprites.kit.Load(assets / "kit" / "KitSpriteAtlas.json", textures, w / 1080.0f));
        EXPECT_TRUE(sprites.icons.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, w / 1080.0f * 1.5f));
        ui.SetSprites(&sprites);
        sceneRenderer.SetUi(&ui);
        platform::ui::RegisterUiComponents(components);
        RegisterToastComponents(components);
        components.Register<SampleTabsWindow>("SampleTabsWindow");
        components.Register<SampleTabButton>("SampleTabButton");
        components.Register<SamplePage>("SamplePage");
    }

    platform::scene::Node* Spawn(const fs::path& file) {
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
    Rgba8 CentreOf(const platform::scene::Node& node) const {
        const Box b = BoundsOf(node);
        return At((b.left + b.right) / 2, (b.bottom + b.top) / 2);
    }
};

struct Size {
    int width, height;
};
class WindowScreens : public ::testing::TestWithParam<Size> {};

} // namespace

TEST_P(WindowScreens, TheTabbedWindowShowsItsActivePageOnTheKit) {
    Screen s(GetParam().width, GetParam().height);
    const fs::path fixtures = testsupport::SourceDir() / "tests" / "ui" / "window_screens";
    platform::scene::Node* canvas = s.Spawn(fixtures / "ScreenCanvas.json");
    platform::scene::Node* window = s.Spawn(fixtures / "SampleTabsWindow.json");
    ASSERT_TRUE(canvas && window);
    window->SetParent(canvas, false);
    window->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
    SampleTabsWindowData data;
    data.activeTab = 1;
    window->GetComponent<SampleTabsWindow>()->Setup(data);
    s.loop.Step(2);
    const std::string name = "tabbed_window_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    ASSERT_TRUE(s.presenter.Capture(ShotPath(name)));

    EXPECT_FALSE(window->Find("Content/Panel/Body/Page0")->activeSelf());
    EXPECT_TRUE(window->Find("Content/Panel/Body/Page1")->activeSelf());
    const auto idle = Screen::BoundsOf(*window->Find("Content/Panel/Tabs/Tab0"));
    EXPECT_TRUE(Near(s.At(idle.left + 16, idle.bottom + 8), 0xC9A46A, 12)) << "an idle tab is wheat";
    const auto active = Screen::BoundsOf(*window->Find("Content/Panel/Tabs/Tab1"));
    EXPECT_TRUE(Near(s.At((active.left + active.right) / 2, active.bottom + 4), 0xF6E7B8, 12)) << "the active tab is cream";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find("Content/Panel/Close")), 0xC4624D, 16), 200) << "the close button is berry";
    EXPECT_TRUE(Near(s.At(8, s.height / 2.0f), 0x324B2B, 12)) << "the dim (#0B1A10 at 70 % over the backdrop) covers the screen edge to edge";
    EXPECT_TRUE(Near(s.CentreOf(*window->Find("Content/Panel/Tabs/Tab2/Badge")), 0xD83A2E, 60) ||
                s.Count(Screen::BoundsOf(*window->Find("Content/Panel/Tabs/Tab2/Badge")), 0xD83A2E) > 20)
        << "the badge is red";

    const std::string page = "Content/Panel/Body/Page1/";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find("Content/Panel/Header")), 0x5B3F2A), 100) << "the title is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Title")), 0x5B3F2A), 100) << "the page title is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Claim/Label")), 0xFFFFFF), 60) << "the button label";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Bar/Fill")), 0x7BC043), 100) << "the bar's fill";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Wallet/Coin")), 0xF2B93B, 70), 50) << "the coin icon";
    EXPECT_EQ(window->Find(page + "Claim/Label")->GetComponent<platform::ui::Text>()->text(), "Claim");
}

TEST_P(WindowScreens, ATextToastRisesIntoPlaceLegibly) {
    Screen s(GetParam().width, GetParam().height);
    const fs::path assets = testsupport::SourceDir() / "assets" / "ui";
    platform::scene::Node* root = s.Spawn(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    ASSERT_NE(root, nullptr);
    platform::scene::Node* presenter = s.Spawn(assets / "toasts" / "ToastsPresenter.json");
    platform::scene::Node* toastNode = s.Spawn(assets / "toasts" / "TextToastView.json");
    ASSERT_TRUE(presenter && toastNode);
    toastNode->SetParent(presenter->Find("Toasts"), false);
    auto* view = toastNode->GetComponent<TextToastView>();
    IToastView& toast = *view;
    s.loop.Step(1);
    toast.Setup(std::make_shared<TextToast>("Not enough coins"));
    toast.Display();
    s.loop.Step(3);
    const float risingY = Screen::BoundsOf(*toastNode).top;
    s.loop.Step(30);
    const float placedY = Screen::BoundsOf(*toastNode).top;
    EXPECT_GT(placedY, risingY) << "the toast rises into place";
    const std::string name = "text_toast_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    ASSERT_TRUE(s.presenter.Capture(ShotPath(name)));

    EXPECT_TRUE(Near(s.At(Screen::BoundsOf(*toastNode).left + 60, (Screen::BoundsOf(*toastNode).bottom + Screen::BoundsOf(*toastNode).top) / 2), 0x2E4A36, 20))
        << "the pill is night green";
    EXPECT_GT(s.Count(Screen::BoundsOf(*toastNode->Find("Label")), 0xFFF6DC, 40), 150) << "its text is drawn";
    EXPECT_EQ(toastNode->Find("Label")->GetComponent<platform::ui::Text>()->text(), "Not enough coins");
}

INSTANTIATE_TEST_SUITE_P(Phones, WindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

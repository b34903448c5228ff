/*
 * Builds real interface templates at two phone sizes, captures each as a PNG and then checks node
 * states, texts and pixel colours. One test shows a tabbed window made from small sample classes
 * on the generic tab base classes; the other follows a text toast as it rises. The screen fixture
 * registers components under the names the JSON templates use, so it has to exist before a
 * template is spawned.
 */
#include "ui/tabs/TabButtonViewBase.h"
#include "ui/tabs/TabPageViewBase.h"
#include "ui/tabs/WindowWithTabs.h"
#include "ui/toasts/TextToast.h"
#include "ui/toasts/TextToastView.h"
#include "ui/toasts/ToastComponents.h"

#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/ScreenshotWorld.h"

#include <gtest/gtest.h>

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
    // Needs a current interface system and an Image on the tab's own node; neither is checked for
    // null here.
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
    // The base class takes the data first. Pages are set up before buttons because the button step
    // is the one given the active index, and choosing a tab has to find its page ready.
    void Setup(const SampleTabsWindowData& data) override {
        WindowWithTabs::Setup(data);
        SetupTabPages();
        SetupTabButtons(data.activeTab);
    }

protected:
    void SetupTabPage(SamplePage& page, int index) override { page.Setup(index); }
    void SetupTabButton(SampleTabButton& tab, int index) override {
        TabData data;
        // The base data's index ties the button to the page at the same position; TabData adds
        // nothing of its own.
        data.tabIndex = index;
        tab.Setup(data);
    }
};

// A phone screen with the currency icons and the toast and sample tab components.
struct Screen : testsupport::ScreenshotWorld {
    // The icon atlas and the component names are in place before any template is spawned, so
    // templates can refer to both. The load uses EXPECT because gtest's ASSERT macros return from
    // the function and cannot be used in a constructor.
    Screen(int w, int h) : ScreenshotWorld(w, h) {
        EXPECT_TRUE(sprites.extra.Load(assets / "icons" / "CurrencySpriteAtlas.json", textures, scale() * 1.5f));
        RegisterToastComponents(*components);
        components->Register<SampleTabsWindow>("SampleTabsWindow");
        components->Register<SampleTabButton>("SampleTabButton");
        components->Register<SamplePage>("SamplePage");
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
    platform::scene::Node* canvas = s.SpawnFile(fixtures / "ScreenCanvas.json");
    platform::scene::Node* window = s.SpawnFile(fixtures / "SampleTabsWindow.json");
    ASSERT_TRUE(canvas && window);
    // Passing false keeps the window's local placement instead of preserving its world position.
    // The stretch that follows then fits it to the canvas at either screen size.
    window->SetParent(canvas, false);
    window->GetComponent<platform::ui::RectTransform>()->StretchToFillParent();
    SampleTabsWindowData data;
    data.activeTab = 1;
    window->GetComponent<SampleTabsWindow>()->Setup(data);
    // Frames run between the setup and the capture, so the chosen tab and the layout are in effect
    // when the picture is taken.
    s.loop.Step(2);
    const std::string name = "tabbed_window_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(name)));

    // Only the index 1 was passed in, yet both pages are checked: choosing a tab has to hide the
    // other page as well as show its own.
    EXPECT_FALSE(window->Find("Content/Panel/Body/Page0")->activeSelf());
    EXPECT_TRUE(window->Find("Content/Panel/Body/Page1")->activeSelf());
    const auto idle = Screen::BoundsOf(*window->Find("Content/Panel/Tabs/Tab0"));
    EXPECT_TRUE(testsupport::NearColor(s.At(idle.left + 16, idle.bottom + 8), 0xC9A46A, 12)) << "an idle tab is wheat";
    const auto active = Screen::BoundsOf(*window->Find("Content/Panel/Tabs/Tab1"));
    EXPECT_TRUE(testsupport::NearColor(s.At((active.left + active.right) / 2, active.bottom + 4), 0xF6E7B8, 12)) << "the active tab is cream";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find("Content/Panel/Close")), 0xC4624D, 16), 200) << "the close button is berry";
    // Sampled 8 pixels from the left edge to show that the dim reaches that far. The expected
    // colour is a blend: for red, 70 % of 0x0B (11) gives about 8 of the 50 in 0x32, and the
    // backdrop supplies the rest.
    EXPECT_TRUE(testsupport::NearColor(s.At(8, s.height / 2.0f), 0x324B2B, 12)) << "the dim (#0B1A10 at 70 % over the backdrop) covers the screen edge to edge";
    // Either test is enough: the centre is roughly red, or more than 20 pixels within the bounds
    // are. Something drawn over the centre of the badge therefore does not fail the check.
    EXPECT_TRUE(testsupport::NearColor(s.CentreOf(*window->Find("Content/Panel/Tabs/Tab2/Badge")), 0xD83A2E, 60) ||
                s.Count(Screen::BoundsOf(*window->Find("Content/Panel/Tabs/Tab2/Badge")), 0xD83A2E) > 20)
        << "the badge is red";

    const std::string page = "Content/Panel/Body/Page1/";
    // These are minimum pixel counts, not exact ones, because smoothed glyph edges blend with the
    // background and the number of matching pixels changes with the screen size.
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find("Content/Panel/Header")), 0x5B3F2A), 100) << "the title is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Title")), 0x5B3F2A), 100) << "the page title is drawn";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Claim/Label")), 0xFFFFFF), 60) << "the button label";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Bar/Fill")), 0x7BC043), 100) << "the bar's fill";
    EXPECT_GT(s.Count(Screen::BoundsOf(*window->Find(page + "Wallet/Coin")), 0xF2B93B, 70), 50) << "the coin icon";
    // Counting pixels shows that something is drawn in the label's colour but not which word, so
    // the text is compared separately.
    EXPECT_EQ(window->Find(page + "Claim/Label")->GetComponent<platform::ui::Text>()->text(), "Claim");
}

TEST_P(WindowScreens, ATextToastRisesIntoPlaceLegibly) {
    Screen s(GetParam().width, GetParam().height);
    const fs::path assets = testsupport::SourceDir() / "assets" / "ui";
    platform::scene::Node* root = s.SpawnFile(testsupport::SourceDir() / "tests" / "ui" / "window_screens" / "ScreenCanvas.json");
    ASSERT_NE(root, nullptr);
    platform::scene::Node* presenter = s.SpawnFile(assets / "toasts" / "ToastsPresenter.json");
    platform::scene::Node* toastNode = s.SpawnFile(assets / "toasts" / "TextToastView.json");
    ASSERT_TRUE(presenter && toastNode);
    toastNode->SetParent(presenter->Find("Toasts"), false);
    auto* view = toastNode->GetComponent<TextToastView>();
    // The calls go through the interface, so the test uses the view only by what IToastView
    // offers.
    IToastView& toast = *view;
    s.loop.Step(1);
    toast.Setup(std::make_shared<TextToast>("Not enough coins"));
    toast.Display();
    s.loop.Step(3);
    // Read after 3 frames, while the toast is still on its way, and again 30 frames later. Heights
    // grow upwards here, so a larger top means a higher toast.
    const float risingY = Screen::BoundsOf(*toastNode).top;
    s.loop.Step(30);
    const float placedY = Screen::BoundsOf(*toastNode).top;
    EXPECT_GT(placedY, risingY) << "the toast rises into place";
    const std::string name = "text_toast_" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png";
    ASSERT_TRUE(s.presenter.Capture(testsupport::ScreenshotPath(name)));

    // The sample point is at half the toast's height and 60 pixels in from its left end, so it
    // falls inside the pill and not on its outline.
    EXPECT_TRUE(testsupport::NearColor(s.At(Screen::BoundsOf(*toastNode).left + 60, (Screen::BoundsOf(*toastNode).bottom + Screen::BoundsOf(*toastNode).top) / 2), 0x2E4A36, 20))
        << "the pill is night green";
    EXPECT_GT(s.Count(Screen::BoundsOf(*toastNode->Find("Label")), 0xFFF6DC, 40), 150) << "its text is drawn";
    EXPECT_EQ(toastNode->Find("Label")->GetComponent<platform::ui::Text>()->text(), "Not enough coins");
}

// Each test runs once per size. The generated suffix, such as 1080x1920, keeps test names unique
// and within the letters and digits gtest accepts; the PNG names carry the size too, so one run
// does not overwrite the other's picture.
INSTANTIATE_TEST_SUITE_P(Phones, WindowScreens, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

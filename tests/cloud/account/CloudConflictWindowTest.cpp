/*
 * Renders the conflict window from its shipped template at two phone sizes and checks texts,
 * pixels and clicks. The constructor puts the window on a canvas above a plain coloured area that
 * stands for the game. A test then picks the relaunch platform where it matters, calls Setup,
 * steps the world and captures a frame before it looks at any pixel. Setup with empty data shows
 * the restart panel, with or without its button, and Setup with two copies shows the choice panel
 * in its place.
 */
#include "AccountWorld.h"

#include "cloud/account/CloudConflictWindow.h"
#include "core/reporting/AppRelauncher.h"

#include "platform/device/AppRelaunch.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

using namespace accounttest;
using Orchardy::Scripts::CloudSave::CloudConflictWindow;
using Orchardy::Scripts::CloudSave::CloudConflictWindowData;
using Orchardy::Scripts::Core::AppRelauncher;

namespace {

struct Screen {
    int width, height;
};

class CloudConflictWindowTest : public ::testing::TestWithParam<Screen> {
protected:
    // The constructor cannot use ASSERT, so a template that failed to load leaves window null, and
    // each test checks that first.
    CloudConflictWindowTest() : world(GetParam().width, GetParam().height) {
        // Both sizes have the reference shape of 9 to 16, so the scaler enlarges evenly: 720 by
        // 1280 gives two thirds on either axis. The Game child fills the canvas with one known
        // colour, against which the dimming can be measured.
        canvas = world.Spawn(nlohmann::json::parse(R"({"name": "WindowCanvas", "components": [
            {"type": "RectTransform"},
            {"type": "Canvas", "renderMode": "Overlay", "sortingOrder": 100},
            {"type": "CanvasScaler", "uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1080, 1920],
             "matchWidthOrHeight": 0.5}],
          "children": [{"name": "Game", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Image", "color": "#8DBF6A"}]}]})"));
        root = world.SpawnFile("CloudConflictWindow");
        if (root && canvas) root->SetParent(canvas, false);
        window = root ? root->GetComponent<CloudConflictWindow>() : nullptr;
    }
    // The relaunch platform is static and would otherwise carry over into the next test.
    ~CloudConflictWindowTest() override { AppRelauncher::SetPlatform(nullptr); }

    // The path must lead to a node with a Text component, as neither step is checked. Hidden nodes
    // can be read too, so a matching text does not prove that it is visible.
    std::string Text(const char* path) const { return root->Find(path)->GetComponent<platform::ui::Text>()->text(); }

    // Compares areas of the captured frame with the colours of the template. The texts need only a
    // minimum number of pixels in their colour, so the check does not depend on the exact shape of
    // the letters.
    void ExpectDrawn(bool withButton) {
        const PixelRect panel = BoundsOf(*root->Find("Content/Panel"));
        // The bounds were cut to whole pixels, so the centre may be off by a pixel or so.
        EXPECT_NEAR((panel.left + panel.right) / 2, GetParam().width / 2, 2);
        EXPECT_TRUE(Near(world.At(panel.left + 4, panel.bottom + 4), 0xF6E7B8, 6)) << "the panel is drawn";
        // Ten pixels left of the panel lies the game area. Its plain colour must no longer be
        // found there, because the window's shade covers it.
        EXPECT_FALSE(Near(world.At(panel.left - 10, panel.bottom + 4), 0x8DBF6A, 20)) << "the game behind is dimmed";
        EXPECT_GT(world.Count(BoundsOf(*root->Find("Content/Panel/Header")), 0xFFFFFF, 40), 100) << "the header";
        EXPECT_GT(world.Count(BoundsOf(*root->Find("Content/Panel/Description")), 0x5B3F2A, 50), 200) << "the text";
        // The button area is measured even when it is hidden, so a button that was still drawn
        // would show up as green pixels.
        const int green = world.Count(BoundsOf(*root->Find("Content/Panel/Buttons")), 0x3F7D4E, 10);
        if (withButton) EXPECT_GT(green, 1000) << "the restart button";
        else EXPECT_EQ(green, 0) << "no control at all";
    }

    AccountWorld world;
    platform::scene::Node* canvas = nullptr;
    platform::scene::Node* root = nullptr;
    CloudConflictWindow* window = nullptr;
};

} // namespace

TEST_P(CloudConflictWindowTest, OffersARestartWhereTheAppCanRelaunchItself) {
    ASSERT_NE(window, nullptr);
    auto relaunch = std::make_shared<platform::device::RecordingAppRelaunch>(world.loop);
    // This comes before Setup, because the window chooses its text and its button by whether a
    // relaunch is possible.
    AppRelauncher::SetPlatform(relaunch);
    window->Setup(CloudConflictWindowData{});
    world.Step(2);
    ASSERT_TRUE(world.Capture("cloud_conflict"));

    EXPECT_EQ(Text("Content/Panel/Header"), "Progress updated");
    EXPECT_EQ(Text("Content/Panel/Description"),
              "Your progress was saved from another device. The game will restart to load it.");
    EXPECT_EQ(Text("Content/Panel/Buttons/Restart/Label"), "Restart");
    ExpectDrawn(true);

    // The restart button is not locked after the first click, unlike the choice buttons, so two
    // clicks give two requests.
    widgettest::Click(*window->restartButton());
    widgettest::Click(*window->restartButton());
    EXPECT_EQ(relaunch->relaunchCount(), 2) << "every click asks for a relaunch";
}

TEST_P(CloudConflictWindowTest, WithoutRelaunchItAsksToReopenAndHasNoButton) {
    ASSERT_NE(window, nullptr);
    AppRelauncher::SetPlatform(nullptr);
    window->Setup(CloudConflictWindowData{});
    world.Step(2);
    ASSERT_TRUE(world.Capture("cloud_conflict_reopen"));

    EXPECT_EQ(Text("Content/Panel/Description"),
              "Your progress was saved from another device. Please close and reopen the game to load it.");
    EXPECT_FALSE(root->Find("Content/Panel/Buttons")->activeSelf());
    ExpectDrawn(false);
}

TEST_P(CloudConflictWindowTest, ShowsBothCopiesSideBySideAndHandsOnOnePick) {
    ASSERT_NE(window, nullptr);
    std::vector<Orchardy::Scripts::Cloud::ESaveCopy> picks;
    CloudConflictWindowData data;
    // In Details the copies read as level, a number that is not displayed, coins, gems, day and
    // time. The cloud's 140 is missing from the exact text below, and its time of 0 becomes
    // "unknown".
    data.copies = CloudConflictWindowData::Copies{{3, 620, 466, 41, 4, 1'767'000'000}, {2, 140, 31, 5, 2, 0}};
    data.onChoose = [&picks](Orchardy::Scripts::Cloud::ESaveCopy copy) { picks.push_back(copy); };
    window->Setup(data);
    world.Step(2);
    ASSERT_TRUE(world.Capture("cloud_choice"));

    EXPECT_FALSE(root->Find("Content/Panel")->activeSelf()) << "the restart panel gives way";
    EXPECT_EQ(Text("Content/ChoicePanel/Header"), "Choose your progress");
    // A rfind that starts at 0 asks whether the text begins with this. The time is 2025-12-29
    // 09:20 UTC, which is still December in every time zone, so the open end makes the check
    // independent of the zone.
    EXPECT_EQ(Text("Content/ChoicePanel/Copies/Device/Details").rfind("Level 3\n466 coins\n41 gems\nDay 4\nLast played\n2025-12-", 0), 0u);
    EXPECT_EQ(Text("Content/ChoicePanel/Copies/Cloud/Details"), "Level 2\n31 coins\n5 gems\nDay 2\nLast played\nunknown");
    EXPECT_EQ(Text("Content/ChoicePanel/Copies/Device/Keep/Label"), "This device");
    EXPECT_EQ(Text("Content/ChoicePanel/Copies/Cloud/Keep/Label"), "Cloud");
    const PixelRect device = BoundsOf(*root->Find("Content/ChoicePanel/Copies/Device"));
    const PixelRect cloud = BoundsOf(*root->Find("Content/ChoicePanel/Copies/Cloud"));
    // The device's right edge has to lie left of the cloud's left edge, so the columns may not
    // even touch.
    EXPECT_LT(device.right, cloud.left) << "side by side";
    for (const char* column : {"Device", "Cloud"}) {
        const std::string path = std::string("Content/ChoicePanel/Copies/") + column;
        EXPECT_GT(world.Count(BoundsOf(*root->Find(path + "/Details")), 0x5B3F2A, 50), 200) << column << " details";
        EXPECT_GT(world.Count(BoundsOf(*root->Find(path + "/Keep")), 0x3F7D4E, 10), 1000) << column << " button";
        const PixelRect button = BoundsOf(*root->Find(path + "/Keep"));
        EXPECT_GE(button.left, 0);
        EXPECT_LE(button.right, GetParam().width) << "on screen";
    }

    // The cloud button is clicked first and the device button second; only the first pick may
    // reach onChoose.
    widgettest::Click(*window->cloudButton());
    widgettest::Click(*window->deviceButton());
    EXPECT_EQ(picks, std::vector<Orchardy::Scripts::Cloud::ESaveCopy>{Orchardy::Scripts::Cloud::ESaveCopy::Cloud})
        << "one pick; the buttons wait for the window to open again";
    // 86400 seconds is 1970-01-02 00:00 UTC, and a zone west of it shows January 1. The text stops
    // before the last digit and so fits both.
    EXPECT_NE(CloudConflictWindow::Details({1, 0, 0, 0, 1, 86400}).find("Last played\n1970-01-0"), std::string::npos);
}

// Each size becomes a test name such as 720x1280, the same form as in the screenshot names.
INSTANTIATE_TEST_SUITE_P(Phones, CloudConflictWindowTest, ::testing::Values(Screen{1080, 1920}, Screen{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

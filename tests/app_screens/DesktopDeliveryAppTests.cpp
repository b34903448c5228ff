// What reaches the player outside the game's window: the support mail's
// notice on screen, and a notification a service-manager timer hands to the
// game's program after the game quit, shown through the desktop's
// notification service (a private bus and a test listener).
#include "InProcessApp.h"
#include "support/FakeNotificationBus.h"
#include "support/ScreenshotPixels.h"

#include "story/settings/MainMenuWindow.h"
#include "story/settings/SettingsButtonView.h"
#include "tower/screen/TowerScreen.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

namespace Settings = Orchardy::Scripts::Story::Settings;

// Walks the tree depth first and stops at the first match. An inactive node cuts off everything
// below it, so text under a hidden parent does not count. The match is a case-sensitive substring.
bool HasText(const platform::scene::Node& node, const std::string& part) {
    if (!node.activeInHierarchy()) return false;
    if (auto* text = node.GetComponent<platform::ui::Text>(); text && text->text().find(part) != std::string::npos) return true;
    for (size_t i = 0; i < node.childCount(); ++i)
        if (HasText(*node.GetChild(i), part)) return true;
    return false;
}

// Looks in the persistent scene as well as the active one, since the caller need not know which
// holds the text. The active scene may be null and is then skipped. Only active flags are checked,
// so text that is faded out or outside the view still counts.
bool OnScreen(platform::scene::SceneManager& scenes, const std::string& part) {
    for (platform::scene::Scene* scene : {&scenes.persistentScene(), scenes.activeScene()})
        if (scene)
            for (platform::scene::Node* root : scene->GetRootNodes())
                if (HasText(*root, part)) return true;
    return false;
}

struct Size {
    int width, height;
};
// Turns 1080 by 1920 into "1080x1920". Google Test accepts only letters, digits and underscores in
// a parameter name, which is why the separator is a letter.
std::string SizeName(const ::testing::TestParamInfo<Size>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class SupportMailNotice : public ::testing::TestWithParam<Size> {};

// A headless run has no mail program to hand the mail to: the player reads
// that it waits in the outbox, where the stand-in wrote it.
TEST_P(SupportMailNotice, TheSettingsSupportButtonSaysWhereTheMailWent) {
    const Size size = GetParam();
    appscreens::InProcessApp app({float(size.width), float(size.height)});
    ASSERT_TRUE(app.BootToGameplay());
    Orchardy::Scripts::Tower::TowerScreen* tower = nullptr;
    // The tower screen may be a root or lie deeper, so both are tried; the first one that carries
    // the component is kept.
    for (platform::scene::Node* root : app.engine.scenes().activeScene()->GetRootNodes()) {
        platform::scene::Node* at = root->name() == "TowerScreen" ? root : root->FindChildRecursive("TowerScreen");
        if (at && !tower) tower = at->GetComponent<Orchardy::Scripts::Tower::TowerScreen>();
    }
    ASSERT_TRUE(tower && tower->settingsButton() && tower->settingsButton()->button());
    app.Tap(appscreens::CentreOf(tower->settingsButton()->button()->node()));
    auto windows = app.boot->container().Resolve<Orchardy::Scripts::Core::IWindowService>();
    Settings::MainMenuWindow* window = nullptr;
    // Opening takes some frames, so the window is polled for up to 120 of them and the loop ends
    // as soon as it is there.
    for (int frame = 0; frame < 120 && !window; ++frame) {
        app.StepFrames(1);
        window = appscreens::OpenWindow<Settings::MainMenuWindow>(*windows, "MainMenuWindow");
    }
    ASSERT_NE(window, nullptr);
    // The button's centre is read after these frames, once the window has had time to reach its
    // place.
    app.StepFrames(60);
    ASSERT_NE(window->supportBtn(), nullptr);
    app.Tap(appscreens::CentreOf(window->supportBtn()->node()));
    app.StepFrames(12);
    EXPECT_TRUE(OnScreen(app.engine.scenes(), "outbox")) << "the notice tells the player where the mail is";
    // This overload throws when the folder does not exist, so a missing outbox fails the test just
    // as an empty one does.
    EXPECT_FALSE(std::filesystem::is_empty(app.root / "data" / "outbox"));
    platform::render::SoftwareDevice device(size.width, size.height);
    platform::view::FramePresenter presenter{app.loop, app.engine.sceneRenderer(), device, false};
    // The braces build a parameter info with index 0, which SizeName ignores; the file becomes
    // support_mail_notice_1080x1920.png for the larger size.
    EXPECT_TRUE(presenter.Capture(testsupport::ScreenshotPath("support_mail_notice_" + SizeName({size, 0}) + ".png")));
    app.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Sizes, SupportMailNotice, ::testing::Values(Size{1080, 1920}, Size{720, 1280}), SizeName);

// The program a timer starts reads the notification from the data folder by
// its id and shows it on the desktop; an id no longer scheduled shows nothing.
TEST(TimerDelivery, TheGamesProgramShowsTheScheduledNotificationOnTheDesktop) {
    testsupport::FakeNotificationBus bus;
    ASSERT_TRUE(bus.ready());
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "data");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the program reads it. The title holds characters a shell would act on; it travels
    // through the file, while the command line carries just the id.
    std::ofstream(dir / "data" / "notifications.json") << nlohmann::json{
        {"version", 1},
        {"permission", "Allowed"},
        {"scheduled",
         {{{"id", 5}, {"channelId", "high_priority_channel"}, {"title", "Your brew is ready; $(boom)"}, {"text", "Come and taste it"},
           {"intentData", "BrewReady"}, {"fireTimeMs", 0}}}}}.dump();
    // Runs the program to its end and returns its exit code. The two variables are set for that
    // one command and point it at the private bus and a temporary config folder.
    const auto run = [&](int id) {
        const std::string command = "DBUS_SESSION_BUS_ADDRESS='" + bus.address() + "' XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
                                    FENNWICK_BINARY + " --deliver-notification " + std::to_string(id) + " --data-dir " +
                                    (dir / "data").string() + " > " + (dir / "out.txt").string() + " 2>&1";
        const int status = std::system(command.c_str());
        // std::system gives a wait status, not an exit code; -1 stands for a shell that did not
        // exit normally and cannot be mistaken for a real code.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    ASSERT_EQ(run(5), 0);
    const auto calls = bus.WaitForCalls(1);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].appName, "Fennwick");
    EXPECT_EQ(calls[0].title, "Your brew is ready; $(boom)");
    EXPECT_EQ(calls[0].body, "Come and taste it");
    EXPECT_TRUE(calls[0].icon.ends_with("128x128/apps/fennwick.png")) << calls[0].icon;
    EXPECT_TRUE(std::filesystem::exists(calls[0].icon)) << "the icon ships at that size";

    EXPECT_EQ(run(6), 0) << "a notification cancelled since is no failure";
    // Asks for a second call and gives up at the limit of 300. The one call left in the list is
    // that of id 5, so the id 6 run added none.
    EXPECT_EQ(bus.WaitForCalls(2, 300).size(), 1u) << "and shows nothing";
}

} // namespace

#include "app/AppEngine.h"
#include "app/GameBoot.h"
#include "app/PointerBridge.h"
#include "cloud/account/MandatoryUpdateGate.h"
#include "game/states/GameplayGameState.h"
#include "game/states/IGameStateService.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/task/Scheduler.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/FramePresenter.h"
#include "support/LogLines.h"
#include "support/ScreenshotPixels.h"
#include "InProcessApp.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace States = Orchardy::Scripts::Core::States;
using Orchardy::Scripts::MandatoryUpdate::MandatoryUpdateGate;

// A phone's portrait screen, so the picture shows the screen as the template lays it out.
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;
const platform::Vector2 kScreen{kWidth, kHeight};
constexpr float kFrame = 1.0f / 60;
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=fennwick";

platform::Vector2 CentreOf(const platform::scene::Node& node) {
    platform::Vector3 corners[4];
    node.GetComponent<platform::ui::RectTransform>()->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The app as a player starts it, online, over the local stand-ins, its clock
// stepped with the frames and taps going through the app's pointer bridge.
// The remote configuration "server" is the stand-in's override file in the
// data folder, written before the boot's first fetch.
struct UpdateBoot : testing::Test, appscreens::InProcessApp {
    UpdateBoot() : InProcessApp(kScreen) {}


    void TearDown() override { EndRun(); }

    // An empty minimum leaves the shipped settings alone.
    void Boot(const std::string& minimum) {
        std::filesystem::create_directories(dir / "data");
        if (!minimum.empty()) {
            nlohmann::json overrides;
            overrides["values"][MandatoryUpdateGate::MIN_VERSION_KEY] = minimum;
            std::ofstream(dir / "data" / "remote_config.json") << overrides.dump();
        }
        StartPlatform();
        StartBoot();
    }

    platform::scene::Node* UpdateScreen() { return engine.scenes().persistentScene().Find("MandatoryUpdateView"); }

    bool UpdateScreenShown() {
        platform::scene::Node* screen = UpdateScreen();
        return screen && screen->activeInHierarchy();
    }

    // Steps the frames of up to `seconds` until `done` holds; false when it never did.
    template <class Done>
    bool StepUntil(Done done, int seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) return true;
            StepFrames(1);
        }
        return done();
    }

    void Tap(platform::Vector2 at) {
        backend.PressAt(at).NextFrame().Release().NextFrame();
        StepFrames(3);
    }

    const std::vector<std::string>& OpenedLinks() { return engine.localPlatform()->urls().opened(); }
};

TEST_F(UpdateBoot, ABuildBelowTheStoreMinimumStopsAtTheUpdateScreenWhoseButtonOpensTheStorePage) {
    Boot("1.127");
    ASSERT_NE(UpdateScreen(), nullptr) << "the loading scene places the update screen";
    const char* stopLine = "build " FENNWICK_VERSION " is below the store minimum 1.127 - boot stops at the update screen";
    const int stopsBefore = testsupport::LogLinesWith(stopLine);
    const int missingBefore = testsupport::LogLinesWith("no MandatoryUpdateView in the scene");
    ASSERT_TRUE(StepUntil([this] { return UpdateScreenShown(); }, 60)) << "the update screen came up within a minute";
    EXPECT_EQ(testsupport::LogLinesWith(stopLine), stopsBefore + 1);
    EXPECT_EQ(testsupport::LogLinesWith("no MandatoryUpdateView in the scene"), missingBefore);

    // Long past the time a boot takes to reach gameplay, it is still there.
    StepFrames(60 * 30);
    EXPECT_TRUE(UpdateScreenShown());
    EXPECT_FALSE(InGameplay());
    ASSERT_NE(engine.scenes().activeScene(), nullptr);
    EXPECT_NE(engine.scenes().activeScene()->name(), "MainScene") << "gameplay's scene is never loaded";

    platform::scene::Node* button = UpdateScreen()->Find("Panel/Update");
    ASSERT_NE(button, nullptr);
    Tap({20, 20});
    EXPECT_TRUE(OpenedLinks().empty()) << "a tap beside the button opens nothing";
    Tap(CentreOf(*button));
    EXPECT_EQ(OpenedLinks(), std::vector<std::string>{kStorePage});
    // The screen stays, and every tap sends the player to the store again.
    Tap(CentreOf(*button));
    EXPECT_TRUE(UpdateScreenShown());
    EXPECT_EQ(OpenedLinks(), (std::vector<std::string>{kStorePage, kStorePage}));
}

// What the player sees: the screen covers the loading scene, its button in the panel's lower part.
TEST_F(UpdateBoot, TheUpdateScreenCoversTheLoadingSceneAtPhoneSize) {
    Boot("2.0");
    ASSERT_TRUE(StepUntil([this] { return UpdateScreenShown(); }, 60));
    StepFrames(30);

    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
    StepFrames(1);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("mandatory_update_1080x1920.png")));
    // Rows from the bottom, as the scene lays them out.
    const auto at = [&device](platform::Vector2 point) {
        return device.ReadPixel(static_cast<int>(point.x), kHeight - 1 - static_cast<int>(point.y));
    };
    EXPECT_TRUE(testsupport::NearColor(at({10, 10}), 0x2E4A36, 4)) << "the background in a corner";
    EXPECT_TRUE(testsupport::NearColor(at({kWidth - 10.0f, kHeight - 10.0f}), 0x2E4A36, 4)) << "and in the other";
    platform::scene::Node* button = UpdateScreen()->Find("Panel/Update");
    ASSERT_NE(button, nullptr);
    const platform::Vector2 centre = CentreOf(*button);
    EXPECT_LT(centre.y, kHeight / 2.0f) << "the button sits below the message";
    // Left of the label, on the button's own colour.
    EXPECT_TRUE(testsupport::NearColor(at({centre.x - 200, centre.y}), 0x3F7D4E, 4));
    EXPECT_TRUE(testsupport::NearColor(at({kWidth / 2.0f - 400, kHeight / 2.0f + 200}), 0xF6E7B8, 4)) << "the panel beside the message";
}

TEST_F(UpdateBoot, WithTheDefaultMinimumTheBootReachesGameplayAndTheUpdateScreenStaysHidden) {
    // The log's recent lines are the process's, and earlier tests stopped at the screen.
    const int stopsBefore = testsupport::LogLinesWith("boot stops at the update screen");
    Boot("");
    ASSERT_NE(UpdateScreen(), nullptr);
    ASSERT_TRUE(StepUntil([this] { return InGameplay(); }, 60)) << "the boot reached gameplay within a minute";
    EXPECT_FALSE(UpdateScreenShown());
    EXPECT_EQ(testsupport::LogLinesWith("boot stops at the update screen"), stopsBefore);
    std::string error;
    EXPECT_FALSE(MandatoryUpdateGate::IsOutdated(FENNWICK_VERSION, MandatoryUpdateGate::DEFAULT_MIN_VERSION, error))
        << "the build is at least as new as the default minimum";
    EXPECT_EQ(error, "");
}

} // namespace

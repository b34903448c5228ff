#include "InProcessApp.h"

#include "core/scenes/ISceneService.h"
#include "core/scenes/SceneName.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/view/FramePresenter.h"
#include "support/LogLines.h"
#include "support/ScreenshotPixels.h"
#include "ui/widgets/TransitionScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace Scenes = Orchardy::Scripts::Core::Scenes;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr uint32_t kCover = 0x2E4A36;

struct TransitionBoot : testing::Test, appscreens::InProcessApp {
    TransitionBoot() : InProcessApp({kWidth, kHeight}) {}
    void TearDown() override { EndRun(); }
};

// Gameplay brings the tower in over the main scene: the transition screen
// covers the change and opens towards the tower once the scene is ready,
// and between the two the player sees the tower through a growing hole.
TEST_F(TransitionBoot, TheTowerSceneChangeIsCoveredThenOpensThroughAGrowingHole) {
    StartPlatform();
    StartBoot();
    std::vector<std::string> seen;  // scene states, and "covered" when the cover went up
    rx::Disposable watch;
    bool watching = false;
    bool capturedMidway = false;
    platform::render::SoftwareDevice device{kWidth, kHeight};
    const auto towerOpened = [&] { return std::find(seen.begin(), seen.end(), "TowerScene:3") != seen.end(); };
    for (int frame = 0; frame < 60 * 60 && !(InGameplay() && capturedMidway && towerOpened()); ++frame) {
        StepFrames(1);
        Orchardy::Scripts::Core::TransitionScreen* screen = boot->transitionScreen();
        if (!screen) continue;
        if (!watching && boot->container().started()) {
            watching = true;
            watch = boot->container().Resolve<Scenes::ISceneService>()->currentScene().Subscribe([&](const Scenes::SceneContext& c) {
                seen.push_back(std::string(Scenes::SceneNames::ToName(c.sceneName)) + ":" + std::to_string(static_cast<int>(c.state)));
            });
        }
        platform::scene::Node* mask = screen->toTowerScreenStencil();
        ASSERT_NE(mask, nullptr) << "the shipped screen has its tower mask";
        if (screen->node().activeInHierarchy() && (seen.empty() || seen.back() != "covered")) seen.push_back("covered");
        const float scale = mask->localScale().x;
        if (capturedMidway || !mask->activeInHierarchy() || scale < 6 || scale > 14) continue;

        platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("scene_transition_midway_540x960.png")));
        capturedMidway = true;
        const auto at = [&](int x, int y) { return device.ReadPixel(x, y); };
        EXPECT_TRUE(testsupport::NearColor(at(4, 4), kCover, 3)) << "a corner is still covered";
        EXPECT_TRUE(testsupport::NearColor(at(kWidth - 4, kHeight - 4), kCover, 3));
        // The hole sits on the tower mask, 60 % down the screen (rows count from the top here).
        EXPECT_FALSE(testsupport::NearColor(at(kWidth / 2, kHeight * 6 / 10), kCover, 3)) << "the scene shows in the hole";
    }
    EXPECT_TRUE(InGameplay());
    EXPECT_TRUE(capturedMidway) << "the opening was seen mid-way";
    const auto covered = std::find(seen.begin(), seen.end(), "covered");
    const auto towerLoading = std::find(seen.begin(), seen.end(), "TowerScene:1");
    const auto towerReady = std::find(seen.begin(), seen.end(), "TowerScene:3");
    ASSERT_NE(towerLoading, seen.end());
    ASSERT_NE(towerReady, seen.end());
    EXPECT_LT(covered, towerLoading) << "covered before the tower loads";
    EXPECT_FALSE(boot->transitionScreen()->node().activeInHierarchy()) << "the screen goes once open";
}

} // namespace

namespace {

// The loading-time warm-up runs over the renderer that draws the game: the
// app hands it that renderer's effects and names the device in its log.
TEST_F(TransitionBoot, TheWarmUpPreparesTheDrawingRendererAndNamesItsDevice) {
    platform::render::SoftwareDevice device{kWidth, kHeight};
    platform::view::FramePresenter presenter{loop, engine.sceneRenderer(), device};
    engine.UseRenderer(&presenter.renderer(), "software");
    StartPlatform();
    platform::Log::ClearRecent();
    StartBoot();
    for (int frame = 0; frame < 60 * 30 && testsupport::LogLinesWith("[ShaderWarmup]") == 0; ++frame) StepFrames(1);
    EXPECT_EQ(testsupport::LogLinesWith("[ShaderWarmup] variants 0/0, graphics states none,"), 1)
        << "the renderer's effect collection, empty until a screen records what it draws";
    EXPECT_EQ(testsupport::LogLinesWith("ms, api software"), 1);
    engine.UseRenderer(nullptr, "");
}

} // namespace

/*
 * Opens the day-completed window through the window service and follows it to its close at each
 * phone size, once by a tap on Skip and once with no tap at all. Both tests poll frame by frame
 * against an upper limit, first for the window, then for Skip to become ready, and lastly for the
 * window's key to leave the open list. The result of OpenFor is held throughout, as it must be
 * completed by the end.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "progress/days/DayCompletedWindowData.h"
#include "progress/days/windows/DayCompletedAnimators.h"
#include "progress/days/windows/DayCompletedWindow.h"
#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;

using appscreens::CentreOf;

struct Size {
    int width, height;
};
class DayCompletedInTheApp : public ::testing::TestWithParam<Size> {};

// The celebration as the day switch opens it: night falls, the skip button
// answers only once grown, and its tap clears the night and closes the window.
TEST_P(DayCompletedInTheApp, NightFallsTheSkipWaitsForItsGrowthAndItsTapClosesTheWindow) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    auto windows = run.boot->container().Resolve<Core::IWindowService>();
    Progress::DayCompletedWindowData data;
    data.dayNumber = 3;
    auto open = windows->OpenFor(data, "unknown");
    // Asks the service by the key of the data type, not the scene by node name, so it turns false
    // only when the service itself lets go of the window.
    const auto isOpen = [&] { return windows->openWindowsRx().Contains(Core::WindowKey<Progress::DayCompletedWindowData>()); };
    for (int frame = 0; frame < 60 && !isOpen(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(isOpen());
    platform::scene::Node* node = windows->windowCanvas()->FindChildRecursive("DayCompletedWindow");
    ASSERT_NE(node, nullptr);
    auto* window = node->GetComponent<Progress::DayCompletedWindow>();
    EXPECT_EQ(window->dayTitle()->text(), "Day 3 done!");

    run.StepFrames(50);  // mid-entrance
    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("day_completed_entrance_" + name + ".png")));
    const float alpha = window->animator()->infoView()->alpha;
    // The bounds catch the fade under way, neither unstarted nor finished. They hang on the 50
    // frames stepped above, so a change to the entrance's timing may need another count.
    EXPECT_GT(alpha, 0.1f);
    EXPECT_LT(alpha, 0.99f) << "the title fades in with the witch's flight";

    const platform::Vector2 skip = CentreOf(*node->Find("Content/Skip")) + platform::Vector2{0, 0};
    // Press and release fall in separate frames, so that the app sees a full tap; the three frames
    // after it leave time for a close to begin if the tap were wrongly taken.
    run.backend.PressAt(skip).NextFrame().Release().NextFrame();
    run.StepFrames(3);
    EXPECT_FALSE(window->isClosing()) << "a tap during the entrance does nothing";

    for (int frame = 0; frame < 60 * 5 && !window->isSkipReady(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(window->isSkipReady());
    // Another 60 frames let the night settle before the picture and the alpha check, which wants
    // full opacity.
    run.StepFrames(60);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("day_completed_night_" + name + ".png")));
    platform::ui::Image* sky = window->animator()->nightSky();
    ASSERT_NE(sky, nullptr);
    EXPECT_TRUE(sky->node().activeInHierarchy());
    EXPECT_FLOAT_EQ(sky->color().a, 1.0f) << "the night has fallen";
    ASSERT_NE(sky->sprite(), nullptr);
    // The centre is worked out again, as the button has grown since the first tap.
    run.backend.PressAt(CentreOf(*node->Find("Content/Skip"))).NextFrame().Release().NextFrame();
    run.StepFrames(3);
    EXPECT_TRUE(window->isClosing()) << "the tap after the growth";
    // Closing has two stages: isClosing turns true soon after the tap, while the key stays in the
    // open list until the night has cleared, for which 300 frames are allowed.
    for (int frame = 0; frame < 60 * 5 && isOpen(); ++frame) run.StepFrames(1);
    EXPECT_FALSE(isOpen()) << "closed once the night has cleared";
    EXPECT_TRUE(open.IsCompleted());
    run.EndRun();
}

// A player who taps nothing is not kept in the night: it clears by itself a
// few seconds after Skip has come.
TEST_P(DayCompletedInTheApp, TheNightEndsByItselfWhenSkipIsNotTapped) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    auto windows = run.boot->container().Resolve<Core::IWindowService>();
    Progress::DayCompletedWindowData data;
    data.dayNumber = 1;
    auto open = windows->OpenFor(data, "unknown");
    const auto isOpen = [&] { return windows->openWindowsRx().Contains(Core::WindowKey<Progress::DayCompletedWindowData>()); };
    for (int frame = 0; frame < 60 && !isOpen(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(isOpen());
    auto* window = windows->windowCanvas()->FindChildRecursive("DayCompletedWindow")->GetComponent<Progress::DayCompletedWindow>();
    EXPECT_EQ(window->dayTitle()->text(), "Day 1 done!");
    for (int frame = 0; frame < 60 * 5 && !window->isSkipReady(); ++frame) run.StepFrames(1);
    ASSERT_TRUE(window->isSkipReady());
    // Turns milliseconds into frames at 60 a second and stops 30 frames short: a wait of 4000 ms
    // would give 240 - 30 = 210. Multiplying before dividing keeps the integer result from losing
    // part seconds.
    run.StepFrames(Progress::DayCompletedWindow::_AUTO_CLOSE_MS * 60 / 1000 - 30);
    EXPECT_FALSE(window->isClosing()) << "Skip is there to tap for a while";
    // 480 frames have to cover the half second held back above and the clearing of the night.
    for (int frame = 0; frame < 60 * 8 && isOpen(); ++frame) run.StepFrames(1);
    EXPECT_FALSE(isOpen()) << "the night cleared without a tap";
    EXPECT_TRUE(open.IsCompleted());
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, DayCompletedInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

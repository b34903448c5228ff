/*
 * Runs the intro comic inside the real app, started headless, and checks how its pages pause,
 * resume, skip and close. IntroRun boots to gameplay, asks the player progress to show the intro,
 * and steps frames until the window component can be found. The tests then alternate taps with
 * stepped frames, since timeline and window move on only while frames run. Completion arrives
 * separately, through a subscription that sets a flag after the window has closed. A parameterised
 * test renders both pages to image files at two screen sizes.
 */
#include "InProcessApp.h"
#include "platform/scene/Ref.h"
#include "support/ScreenshotPixels.h"

#include "progress/IPlayerProgressService.h"
#include "story/intro/IntroComicsWindow.h"
#include "core/reporting/DebugExtension.h"
#include "ui/widgets/SkipButton.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/TimelinePlayer.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Intro = Orchardy::Scripts::Story::Intro;
using appscreens::CentreOf;
using appscreens::OpenWindow;

// The intro as the story's intro step opens it: through the player progress,
// which reports it completed once the window has closed.
struct IntroRun : appscreens::InProcessApp {
    explicit IntroRun(platform::Vector2 screen = {540, 960}) : InProcessApp(screen) {}

    std::shared_ptr<Orchardy::Scripts::Progress::IPlayerProgressService> progress;
    // Set once by OpenIntro and not cleared when the window goes. After a tap that may close it,
    // ask Find() or hold a Ref instead.
    Intro::IntroComicsWindow* window = nullptr;
    bool completed = false;
    rx::CompositeDisposable subscriptions;

    // The subscription is made before ShowIntro, so a completion cannot slip past unseen. False
    // means that gameplay was not reached or that no window appeared within 120 frames, two
    // seconds of app time.
    bool OpenIntro() {
        if (!BootToGameplay()) return false;
        progress = boot->container().Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        progress->onIntroCompleted().Subscribe([this](const rx::Unit&) { completed = true; }).AddTo(subscriptions);
        Core::DebugExtension::ForgetWithReport(progress->ShowIntro());
        for (int frame = 0; frame < 120 && !window; ++frame) {
            StepFrames(1);
            window = Find();
        }
        // The comic takes taps once it has grown in.
        if (window) StepFrames(30);
        return window != nullptr;
    }
    Intro::IntroComicsWindow* Find() {
        return OpenWindow<Intro::IntroComicsWindow>(*boot->container().Resolve<Core::IWindowService>(), "IntroComicsWindowView");
    }
    // Page nodes count from 1, while currentPage() is 0 until the first page has ended: with
    // currentPage() at 0 the visible node is Page1.
    platform::scene::Node* Page(int number) { return window->node().Find("Content/Pages/Page" + std::to_string(number)); }
    // Steps frames until the timeline stops, at most `seconds` of them.
    void PlayUntilPaused(float seconds) {
        // PlayUntilPaused(5) steps at most 300 frames, and none when the timeline already stands
        // still. Running out of frames is not reported, so callers check playing() or the page
        // themselves.
        for (int frame = 0; frame < seconds * 60 && window->timeline()->playing(); ++frame) StepFrames(1);
    }
    // Only waits, for up to 120 frames; the caller asserts afterwards that Find() returns null.
    void CloseAndCheck() {
        for (int frame = 0; frame < 120 && Find(); ++frame) StepFrames(1);
    }
    ~IntroRun() {
        // The subscription's callback writes into this object, so it is cut before the run is torn
        // down.
        subscriptions.Dispose();
        EndRun();
    }
};

TEST(IntroComicsInTheApp, EachPageStopsAtItsEndAndTheSecondContinueClosesTheWindow) {
    IntroRun run;
    ASSERT_TRUE(run.OpenIntro());
    Intro::IntroComicsWindow* window = run.window;
    platform::ui::TimelinePlayer* timeline = window->timeline();
    ASSERT_NE(timeline, nullptr);
    ASSERT_NE(window->continueButton(), nullptr);
    EXPECT_TRUE(timeline->playing()) << "the first page plays as the window opens";
    EXPECT_TRUE(run.Page(1)->activeSelf());
    EXPECT_FALSE(run.Page(2)->activeSelf());

    run.Tap(CentreOf(window->continueButton()->node()));
    EXPECT_TRUE(timeline->playing()) << "a tap during the page changes nothing";
    EXPECT_EQ(window->currentPage(), 0);

    run.PlayUntilPaused(5);
    EXPECT_FALSE(timeline->playing());
    EXPECT_EQ(window->currentPage(), 1);
    EXPECT_TRUE(run.Page(1)->activeSelf()) << "stopped on the first page's end";
    EXPECT_FALSE(run.Page(2)->activeSelf());
    const float pageEnd = timeline->time();
    // One second of app time, long enough for a timeline that was still running to show a
    // different time.
    run.StepFrames(60);
    EXPECT_FLOAT_EQ(timeline->time(), pageEnd) << "it waits for the player";

    run.Tap(CentreOf(window->continueButton()->node()));
    EXPECT_TRUE(timeline->playing()) << "continue resumes the timeline";
    run.PlayUntilPaused(5);
    EXPECT_EQ(window->currentPage(), 2);
    EXPECT_TRUE(run.Page(2)->activeSelf());
    EXPECT_FALSE(run.Page(1)->activeSelf());
    EXPECT_FALSE(run.completed);

    run.Tap(CentreOf(window->continueButton()->node()));
    run.CloseAndCheck();
    EXPECT_EQ(run.Find(), nullptr) << "continue after the second page closes the comic";
    // The completion follows the closing of the window, so it gets two more frames to arrive.
    run.StepFrames(2);
    EXPECT_TRUE(run.completed) << "the intro is reported once the window has gone";
}

// The skip button asks twice: the first tap only widens it.
TEST(IntroComicsInTheApp, SkipDuringTheFirstPageClosesTheWindow) {
    IntroRun run;
    ASSERT_TRUE(run.OpenIntro());
    Core::SkipButton* skip = run.window->skipButton();
    ASSERT_TRUE(skip && skip->button());
    run.Tap(CentreOf(skip->button()->node()));
    run.StepFrames(30);
    EXPECT_NE(run.Find(), nullptr) << "the first tap only shows the skip label";
    // The confirming tap may close the window within the tap's own frames.
    platform::scene::Ref<Intro::IntroComicsWindow> held(run.window);
    // The centre is worked out again because the first tap changed the button's width.
    run.Tap(CentreOf(skip->button()->node()));
    if (held) {
        EXPECT_EQ(held->currentPage(), 2) << "a skip jumps to the last page while the window closes";
    }
    run.CloseAndCheck();
    EXPECT_EQ(run.Find(), nullptr);
    run.StepFrames(2);
    EXPECT_TRUE(run.completed);
}

// A timeline reporting a page end after the last page closes the window
// rather than waiting for a continue that has nothing to show; a skip in
// the same frame does not close it a second time.
TEST(IntroComicsInTheApp, APageEndBeyondTheLastClosesTheWindow) {
    IntroRun run;
    ASSERT_TRUE(run.OpenIntro());
    // The page ends are reported by hand, with no frames between them: the first two calls take
    // currentPage() from 0 to 2, and the third finds no page left and starts closing.
    run.window->OnPageFinished();
    run.window->OnPageFinished();
    EXPECT_EQ(run.window->currentPage(), 2);
    EXPECT_FALSE(run.window->isClosing());
    run.window->OnPageFinished();
    EXPECT_TRUE(run.window->isClosing());
    run.window->Skip();
    run.CloseAndCheck();
    EXPECT_EQ(run.Find(), nullptr);
}

struct Size {
    int width, height;
};
// Carries only the size. The app is built in the test body, where that size can be passed to its
// constructor.
class IntroScreenshots : public ::testing::TestWithParam<Size> {};

TEST_P(IntroScreenshots, BothPages) {
    const Size size = GetParam();
    IntroRun run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.OpenIntro());
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    platform::render::SoftwareDevice device{size.width, size.height};
    // Declared after the run and the device it refers to, so it is destroyed before them.
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    // Capturing at the pause gives a still picture of the finished page.
    run.PlayUntilPaused(5);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("intro_page1_" + name + ".png")));
    run.Tap(CentreOf(run.window->continueButton()->node()));
    run.PlayUntilPaused(5);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("intro_page2_" + name + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Sizes, IntroScreenshots, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

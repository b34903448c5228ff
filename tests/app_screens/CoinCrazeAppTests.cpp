/*
 * Grants a coin craze in the booted game and follows it from screen to screen: its window, the
 * tower badge, the Go button, the merge screen's timer strip, and back to the window through the
 * badge. The steps build on one another inside one test, which runs once for each phone size. The
 * badge holder is made by hand under the window canvas before the grant, and the same badge is
 * used again at the end, after the scene has changed.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "events/coin_craze/CoinCrazeViews.h"
#include "events/coin_craze/CoinCrazeWindowData.h"
#include "events/coin_craze/EventTimerBadgesView.h"
#include "events/coin_craze/ICoinCrazeService.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace CoinCraze = Orchardy::Scripts::SpecialEvents::CoinCraze;
namespace UI = Orchardy::Scripts::UI;

using appscreens::CentreOf;

// Screen size in pixels, used for the app's screen, the capture device and the screenshot names,
// so that the three agree.
struct Size {
    int width, height;
};
class CoinCrazeInTheApp : public ::testing::TestWithParam<Size> {};

// A granted coin craze opens its window by itself, lights the tower's badge
// with the time left and drops bonus coins on merges; the window's button
// goes to the merge screen.
TEST_P(CoinCrazeInTheApp, AGrantedCrazeOpensItsWindowShowsTheBadgeAndGoesToTheMergeScreen) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto craze = container.Resolve<CoinCraze::ICoinCrazeService>();

    // The tower's left badge area, as the tower screen holds it.
    platform::scene::Node* holderNode = windows->windowCanvas()->CreateChild("TowerLeftBadges");
    auto* holderRect = holderNode->AddComponent<platform::ui::RectTransform>();
    // With both anchors on the parent's top left corner, the position counts from there: 120 to
    // the right and 420 down.
    holderRect->setAnchorMin({0, 1});
    holderRect->setAnchorMax({0, 1});
    holderRect->setSizeDelta({170, 170});
    holderRect->setAnchoredPosition({120, -420});
    auto* holder = holderNode->AddComponent<UI::BadgeHolderView>();
    // Construct hands over the container before Setup runs, and both come before the grant, so the
    // holder is already in place when the craze starts.
    holder->Construct(container);
    holder->Setup();
    run.StepFrames(5);
    EXPECT_EQ(holder->GetBadge("CoinCrazeBadge"), nullptr) << "no craze, no badge";

    // What a "CoinCraze" reward's controller does as the reward is applied.
    craze->ActivateCoinCraze(15);
    // Time for the window to open, yet short enough for the countdown checks: 90 frames at 60 a
    // second take 1.5 seconds off 15 minutes, leaving about 14:58, which still begins with "14:".
    run.StepFrames(90);
    EXPECT_TRUE(craze->isCoinCrazeActive().Value());
    // The bonus drop is checked through the merge field's configuration, which has an entry under
    // this key while the craze runs.
    EXPECT_TRUE(container.Resolve<Orchardy::Scripts::MergeField::MergeFieldConfig>()->mergeBonusItemsData().contains("CoinCraze"));

    platform::scene::Node* windowNode = windows->windowCanvas()->FindChildRecursive("CoinCrazeWindow");
    ASSERT_NE(windowNode, nullptr) << "a fresh craze opens its window";
    auto* window = windowNode->GetComponent<CoinCraze::CoinCrazeWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->timerValue()->text().substr(0, 3), "14:") << "the game's one countdown format";

    // The cast gives null for a missing badge and for one of another type, so the assertion below
    // covers both.
    auto* badge = dynamic_cast<CoinCraze::CoinCrazeBadge*>(holder->GetBadge("CoinCrazeBadge"));
    ASSERT_NE(badge, nullptr) << "the badge shows while the craze runs";
    EXPECT_EQ(badge->timerText()->text().substr(0, 3), "14:");

    platform::render::SoftwareDevice device{size.width, size.height};
    // Made once and used for both captures; it draws through the engine's scene renderer, so it
    // also serves after the scene change.
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("coin_craze_" + name + ".png")));

    run.Tap(CentreOf(window->goButton()->node()));
    bool onMergeScreen = false;
    // Allows up to 600 frames, ten seconds at 60 a second. The scene is fetched anew on each pass
    // and may be null, so it is checked before its name is read.
    for (int frame = 0; frame < 600 && !onMergeScreen; ++frame) {
        run.StepFrames(1);
        platform::scene::Scene* scene = run.engine.scenes().activeScene();
        onMergeScreen = scene && scene->name() == "MergeScreenScene";
    }
    EXPECT_TRUE(onMergeScreen) << "Go leads to the merge screen";
    run.StepFrames(60);
    platform::scene::Scene* scene = run.engine.scenes().activeScene();
    platform::scene::Node* strip = nullptr;
    // The strip may be a root itself or lie below one, so both are tried. The assignment inside
    // the condition leaves strip null when no root has it.
    for (platform::scene::Node* root : scene->GetRootNodes())
        if ((strip = root->name() == "EventTimerBadgesView" ? root : root->FindChildRecursive("EventTimerBadgesView"))) break;
    ASSERT_NE(strip, nullptr) << "the merge screen has its event timers";
    EXPECT_TRUE(strip->activeInHierarchy()) << "shown while the craze runs";
    auto* timerBadge = strip->GetComponent<CoinCraze::EventTimerBadgesView>()->coinCrazeTimerBadge();
    ASSERT_NE(timerBadge, nullptr);
    EXPECT_TRUE(timerBadge->isActiveRx().Value());
    EXPECT_GT(timerBadge->fillImage()->fillAmount(), 0.f);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("coin_craze_merge_screen_" + name + ".png")));
    // A missing canvas counts as a closed window. This has to hold before the badge is tapped, or
    // the window found open afterwards would prove nothing.
    EXPECT_EQ(windows->windowCanvas() ? windows->windowCanvas()->FindChildRecursive("CoinCrazeWindow") : nullptr, nullptr);
    // The badge still in its holder opens the window again.
    run.Tap(CentreOf(badge->button()->node()));
    run.StepFrames(60);
    EXPECT_TRUE(windows->openWindowsRx().Contains(Core::WindowKey<CoinCraze::CoinCrazeWindowData>())) << "a tap on the badge";
    run.StepFrames(60);
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, CoinCrazeInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Gives test names ending in, for example, 1080x1920, the same form
                             // as in the screenshot names.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

/*
 * Plays the starter bonus from level 1 to the opened chest inside the running app, at two phone
 * sizes. Services come out of the boot's container, frames pass when the test steps them, and taps
 * land on the centres of real buttons. The steps form one chain: levelling up starts the event,
 * the event brings the goal window and the badge, the badge brings the goal back, and the chest is
 * then opened through the window service. A pointer to a window counts while that window is open,
 * so it is looked up again after a reopening.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "events/starter_bonus/IStarterBonusSpecialEvent.h"
#include "events/starter_bonus/StarterBonusViews.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Progress = Orchardy::Scripts::Progress;
namespace StarterBonus = Orchardy::Scripts::SpecialEvents::StarterBonus;
namespace UI = Orchardy::Scripts::UI;

using appscreens::CentreOf;

// The test parameter, in pixels. Whole numbers suit the software device and the screenshot names;
// the app takes floats, hence the casts where it is built.
struct Size {
    int width, height;
};
class StarterBonusInTheApp : public ::testing::TestWithParam<Size> {};

using appscreens::OpenWindow;

// Level 2 starts the event: its goal asks for three chores and its badge
// shows on the tower's right; a double tap on the badge queues one goal, and
// the chest opens on the third tap.
TEST_P(StarterBonusInTheApp, LevelTwoShowsTheFirstGoalTheBadgeReopensItAndTheChestOpensOnTheThirdTap) {
    const Size size = GetParam();
    appscreens::InProcessApp run({static_cast<float>(size.width), static_cast<float>(size.height)});
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto windows = container.Resolve<Core::IWindowService>();
    auto event = container.Resolve<StarterBonus::IStarterBonusSpecialEvent>();
    EXPECT_FALSE(event->isStarterBonusActiveRx().Value()) << "a new player at level 1";

    // The badge needs a holder to appear in, so one is hung on the window canvas before the player
    // levels up. Both anchors sit at (1, 1), the top right corner, which makes the size delta the
    // plain size of 170 by 170 and the position an offset of 120 left and 420 down.
    platform::scene::Node* holderNode = windows->windowCanvas()->CreateChild("TowerRightBadges");
    auto* holderRect = holderNode->AddComponent<platform::ui::RectTransform>();
    holderRect->setAnchorMin({1, 1});
    holderRect->setAnchorMax({1, 1});
    holderRect->setSizeDelta({170, 170});
    holderRect->setAnchoredPosition({-120, -420});
    auto* holder = holderNode->AddComponent<UI::BadgeHolderView>();
    holder->setHolder(UI::EBadgeHolderType::TowerRight);
    holder->Construct(container);
    holder->Setup();

    auto progress = container.Resolve<Progress::IPlayerProgressService>();
    // Experience is promised and then paid in fives until level 2, with a cap of 100 rounds (500
    // points) so that a level that never comes fails at the goal check below instead of hanging.
    for (int i = 0; i < 100 && progress->playerLevelRx().Value() < 2; ++i) {
        progress->PromiseXp(5);
        progress->IncrementXp(5);
    }
    StarterBonus::StarterBonusGoalWindow* goal = nullptr;
    // Waits up to 1200 frames, 20 seconds at 60 a second. The level window is told to close on
    // each of them, since the frame on which it opens is not known and the goal comes after it.
    for (int frame = 0; frame < 60 * 20 && !goal; ++frame) {
        run.StepFrames(1);
        windows->CloseFor<Progress::LevelCompleteWindowData>();
        goal = OpenWindow<StarterBonus::StarterBonusGoalWindow>(*windows, "StarterBonusGoalWindow");
    }
    ASSERT_NE(goal, nullptr) << "the first goal opens once level 2's window has closed";
    run.StepFrames(60);
    EXPECT_EQ(goal->descriptionText()->text(), "Finish <b><color=#FDE516>3</color></b> more chores to unlock next reward!");
    EXPECT_TRUE(event->isStarterBonusActiveRx().Value());
    auto* badge = holder->GetBadge("StarterBonusBadge");
    ASSERT_NE(badge, nullptr) << "the badge shows while the event runs";

    // One device and presenter serve the three pictures. The size goes into their names so that
    // the second phone does not overwrite the first one's files.
    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("starter_bonus_goal_" + name + ".png")));

    run.Tap(CentreOf(goal->okButton()->node()));
    run.StepFrames(60);
    EXPECT_EQ(OpenWindow<StarterBonus::StarterBonusGoalWindow>(*windows, "StarterBonusGoalWindow"), nullptr);

    // Two taps within half a second queue one goal window.
    const platform::Vector2 at = CentreOf(static_cast<StarterBonus::StarterBonusBadge*>(badge)->button()->node());
    // A frame passes after each press and each release, so both taps are over in four frames,
    // about 0.07 s.
    run.backend.PressAt(at).NextFrame().Release().NextFrame().PressAt(at).NextFrame().Release().NextFrame();
    run.StepFrames(60);
    goal = OpenWindow<StarterBonus::StarterBonusGoalWindow>(*windows, "StarterBonusGoalWindow");
    ASSERT_NE(goal, nullptr) << "the badge reopens the goal";
    // Closing the reopened goal is what would bring a queued second one to light: had the second
    // tap counted, another goal window would be open 60 frames later.
    run.Tap(CentreOf(goal->okButton()->node()));
    run.StepFrames(60);
    EXPECT_EQ(OpenWindow<StarterBonus::StarterBonusGoalWindow>(*windows, "StarterBonusGoalWindow"), nullptr)
        << "the second tap queued nothing";

    auto opening = windows->OpenFor(StarterBonus::StarterBonusRewardWindowData{}, "auto");
    run.StepFrames(60);
    auto* chest = OpenWindow<StarterBonus::StarterBonusRewardWindow>(*windows, "StarterBonusRewardWindow");
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("starter_bonus_chest_" + name + ".png")));
    const platform::Vector2 box = CentreOf(chest->continueButton()->node());
    ASSERT_NE(chest->header(), nullptr);
    ASSERT_NE(chest->lid(), nullptr);
    EXPECT_EQ(chest->header()->text(), "Tap the chest!");
    // Each tap leaves the chest looking different from before it.
    float lidY = chest->lid()->anchoredPosition().y;
    // lidY moves along with the loop, so the second tap has to lift the lid more than 5 units
    // above where the first one left it, not just above its resting place.
    for (const char* header : {"2 more taps!", "One more tap!"}) {
        run.Tap(box);
        run.StepFrames(12);
        EXPECT_EQ(chest->header()->text(), header);
        EXPECT_GT(chest->lid()->anchoredPosition().y, lidY + 5) << "the lid gives a little more";
        lidY = chest->lid()->anchoredPosition().y;
    }
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("starter_bonus_chest_tapped_" + name + ".png")));
    EXPECT_NE(OpenWindow<StarterBonus::StarterBonusRewardWindow>(*windows, "StarterBonusRewardWindow"), nullptr);
    EXPECT_EQ(chest->tapEffectsPlayed(), 2);
    run.Tap(box);
    // Read before the 90 frames that let the window close, because chest belongs to that window
    // and is not touched afterwards.
    EXPECT_EQ(chest->tapEffectsPlayed(), 2) << "the third tap opens instead";
    run.StepFrames(90);
    EXPECT_EQ(OpenWindow<StarterBonus::StarterBonusRewardWindow>(*windows, "StarterBonusRewardWindow"), nullptr)
        << "the open chest closes its window";
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, StarterBonusInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

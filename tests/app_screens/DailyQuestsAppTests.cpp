/*
 * Plays the daily quests through the whole app as a player would, at each phone size: it levels
 * up, taps buttons, steps frames and reads back the window, the service and the currency counters.
 * Windows are awaited by polling, since opening and closing take frames. One long test carries its
 * state from step to step, so a check depends on the spending, claims and clock moves before it. A
 * temporary directory hands the first run's save files to a second run, which has to receive them
 * before it boots.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "data/localization/ILocalizationService.h"
#include "core/time/ServerTime.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "quests/daily/views/DailyQuestTaskView.h"
#include "quests/daily/views/DailyQuestsButton.h"
#include "quests/daily/views/DailyQuestsDayView.h"
#include "quests/daily/views/DailyQuestsEnergyFlight.h"
#include "quests/daily/views/DailyQuestsInfoPopup.h"
#include "quests/daily/DailyQuestsService.h"
#include "quests/daily/views/DailyQuestsWindow.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "tower/screen/TowerScreen.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Quests = Orchardy::Scripts::Quests;
namespace Rewards = Orchardy::Scripts::Rewards;

using appscreens::CentreOf;

struct Size {
    int width, height;
};

// Searches the window canvas by node name, so renaming that node makes the waits below see no
// window. Null covers three cases alike: no canvas, no such node, or a node without the component.
Quests::DailyQuestsWindow* FindWindow(appscreens::InProcessApp& run) {
    auto windows = run.boot->container().Resolve<Core::IWindowService>();
    platform::scene::Node* canvas = windows->windowCanvas();
    platform::scene::Node* node = canvas ? canvas->FindChildRecursive("DailyQuestsWindow") : nullptr;
    return node ? node->GetComponent<Quests::DailyQuestsWindow>() : nullptr;
}

// Steps before it looks, so a tap made just before gets a frame to act. Gives up after 1200 frames
// and returns null, which the callers assert on.
Quests::DailyQuestsWindow* WaitForWindow(appscreens::InProcessApp& run) {
    Quests::DailyQuestsWindow* window = nullptr;
    for (int frame = 0; frame < 60 * 20 && !window; ++frame) {
        run.StepFrames(1);
        window = FindWindow(run);
    }
    // Extra frames for the entrance to play out, so that taps and checks meet a settled window.
    if (window) run.StepFrames(60);
    return window;
}

bool WaitForNoWindow(appscreens::InProcessApp& run) {
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (!FindWindow(run)) return true;
        run.StepFrames(1);
    }
    return false;
}

// TowerScreen comes from the container of the scene itself, not from the boot container, so the
// answer is null whenever another scene is active. The raw pointer owns nothing and is good only
// while that scene's screen lives.
Orchardy::Scripts::Tower::TowerScreen* Tower(appscreens::InProcessApp& run) {
    auto* scene = run.engine.scenes().activeScene();
    if (!scene || scene->name() != "TowerScene") return nullptr;
    return scene->containerAs<di::Container>()->TryResolve<Orchardy::Scripts::Tower::TowerScreen>().get();
}

// Levels up once and lets the level-up's presentation (and whatever else it
// brings, a starter bonus say) end: that is what the quests wait for.
void LevelUp(appscreens::InProcessApp& run, const Quests::DailyQuestsService& service) {
    auto& container = run.boot->container();
    auto progress = container.Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
    auto windows = container.Resolve<Core::IWindowService>();
    const int level = progress->playerLevelRx().Value();
    bool levelWindowSeen = false;
    // The same amount is promised and then added. However large the sum, one level is all the
    // assert below accepts, which lets the caller climb level by level.
    progress->PromiseXp(100000);
    progress->IncrementXp(100000);
    ASSERT_EQ(progress->playerLevelRx().Value(), level + 1);
    // Up to 40 rounds of 30 frames. Say round 2 finds the level window and closes it, round 3
    // closes a bonus that followed, and round 4 finds nothing: only then does the loop end.
    for (int step = 0; step < 40; ++step) {
        run.StepFrames(30);
        // The keys are copied out first because closing a window can change the collection being
        // walked.
        std::vector<std::type_index> open;
        for (const auto& entry : windows->openWindowsRx()) open.push_back(entry.first);
        for (const std::type_index& type : open) {
            levelWindowSeen = levelWindowSeen || type == Core::WindowKey<Orchardy::Scripts::Progress::LevelCompleteWindowData>();
            windows->CloseFor(type);
        }
        // The list was filled before the closing, so the round that closes the last window is not
        // the final one; another 30 frames give a follow-up window its chance to appear. An empty
        // round before the level window has shown does not count either.
        if (levelWindowSeen && open.empty()) break;
    }
    EXPECT_TRUE(levelWindowSeen) << "level " << level + 1;
    (void)service;
}

// Steps until the claimed energy has landed on the counter.
bool WaitForLanding(appscreens::InProcessApp& run, const Quests::DailyQuestsWindow& window) {
    for (int frame = 0; frame < 60 * 10; ++frame) {
        if (!window.energyFlight() || window.energyFlight()->inFlight() == 0) return true;
        run.StepFrames(1);
    }
    return false;
}

// The time left to the next UTC midnight on the game clock, plus a few seconds.
std::chrono::nanoseconds ToNextMidnight() {
    // The remainder is the time since midnight. At 22:00 that leaves two hours and the result is 2
    // h 5 s; exactly at midnight it leaves a full day, not zero.
    const Core::DateTime now = Core::ServerTime::UtcNow();
    constexpr int64_t day = Core::DateTime::kTicksPerSecond * 60 * 60 * 24;
    const int64_t left = day - now.ticks % day;
    // The factor is whole nanoseconds per tick, 100 for a clock of 10,000,000 ticks a second, and
    // is exact only if the tick rate divides a billion. The five seconds carry the clock past
    // midnight instead of onto it.
    return std::chrono::nanoseconds(left * (1'000'000'000 / Core::DateTime::kTicksPerSecond)) + std::chrono::seconds(5);
}

class DailyQuestsInTheApp : public ::testing::TestWithParam<Size> {
protected:
    std::string Name() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
    // Draws into a device made just for this picture, at the same size as the app's screen. For
    // "window" at 720 by 1280 the file is daily_quests_window_720x1280.png. The method returns
    // void because ASSERT_TRUE needs that.
    void Shoot(appscreens::InProcessApp& run, const std::string& what) {
        platform::render::SoftwareDevice device{GetParam().width, GetParam().height};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("daily_quests_" + what + "_" + Name() + ".png")));
    }
};

// Level 3 brings the tower's button; its first opening shows the how-to, the
// rows' claims pay energy, the day's claim follows, a midnight moves the open
// window to the next day, and a restart keeps the cycle.
TEST_P(DailyQuestsInTheApp, FromLevelThreeThroughTheHowToClaimsAndMidnightsToARestart) {
    const Size size = GetParam();
    const platform::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    // Declared outside the block below so that it outlives the first app, which is gone before the
    // second one is built.
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp run(screen);
        ASSERT_TRUE(run.BootToGameplay());
        auto& container = run.boot->container();
        auto service = container.Resolve<Quests::DailyQuestsService>();
        auto progress = container.Resolve<Orchardy::Scripts::Progress::IPlayerProgressService>();
        auto* tower = Tower(run);
        ASSERT_NE(tower, nullptr);
        Quests::DailyQuestsButton* button = tower->dailyQuestsButton();
        ASSERT_NE(button, nullptr);
        while (progress->playerLevelRx().Value() < 2) LevelUp(run, *service);
        // One level below the threshold everything must still be off, which shows that the next
        // level-up is what turns it on.
        EXPECT_FALSE(service->isDailyQuestsActive().Value()) << "level " << progress->playerLevelRx().Value();
        EXPECT_FALSE(button->node().activeSelf());
        LevelUp(run, *service);
        ASSERT_EQ(progress->playerLevelRx().Value(), 3);
        ASSERT_TRUE(service->isDailyQuestsActive().Value());
        EXPECT_TRUE(button->node().activeSelf());
        Shoot(run, "tower_button");

        // The first opening: the how-to first, the rows after it.
        run.Tap(CentreOf(button->node()));
        Quests::DailyQuestsWindow* window = WaitForWindow(run);
        ASSERT_NE(window, nullptr) << "the button opens the window";
        ASSERT_NE(window->infoPopup(), nullptr);
        EXPECT_TRUE(window->infoPopup()->isShown());
        // The flag is already set while the popup is up: it records the showing, not the closing.
        EXPECT_TRUE(service->isHowToShown());
        run.StepFrames(60);
        Shoot(run, "how_to");
        run.Tap(CentreOf(window->infoPopup()->closeButton()->node()));
        run.StepFrames(60);
        EXPECT_FALSE(window->infoPopup()->isShown());
        ASSERT_EQ(window->taskViews().size(), 6u);
        EXPECT_NEAR(window->taskViews()[5]->node().localScale().x, 1.f, 0.01f) << "the rows appeared after the how-to";
        EXPECT_EQ(window->taskViews()[0]->description()->text(), "Use 5 gems");
        EXPECT_EQ(window->taskViews()[1]->description()->text(), "Spend 200 energy");
        // Days count from zero: index 0 is running, index 1 is still locked.
        EXPECT_TRUE(window->dayViews()[0]->isProgressShown());
        EXPECT_TRUE(window->dayViews()[1]->isLockerShown());
        EXPECT_EQ(window->piffAnimation(), "idle_1") << "the character idles on a running day";
        Shoot(run, "window");
        run.Tap(CentreOf(window->closeButtonForTests()->node()));
        ASSERT_TRUE(WaitForNoWindow(run));

        // Spending on the way completes every task; the red dot calls the player back.
        Rewards::ICurrencyService& currencies = *container.Resolve<Rewards::ICurrencyService>();
        // Funds come first so the spending cannot fail for want of them. 10 gems and 600 energy
        // pass the targets of 5 and 200 read above, and the 10 gems left over cover the 3 spent on
        // day 2.
        currencies.gemsStorage().Add(20, "test");
        currencies.energyStorage().Add(700, "test");
        ASSERT_TRUE(currencies.gemsStorage().TrySpend(10, "test"));
        ASSERT_TRUE(currencies.energyStorage().TrySpend(600, "test"));
        EXPECT_TRUE(button->isRedDotShown());

        run.Tap(CentreOf(button->node()));
        window = WaitForWindow(run);
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->infoPopup()->isShown()) << "the how-to shows once";
        // Two figures are compared from here on. With 100 energy and 70 from the six rows,
        // promisedAmount reads 170 right after the taps, while amount climbs from 100 to 170 as
        // the icons land.
        const int energyBefore = currencies.energyStorage().amount();
        const int rowsPay = 5 + 10 + 15 + 10 + 5 + 25;
        for (const auto& row : window->taskViews()) {
            ASSERT_TRUE(row->claimButton()->node().activeInHierarchy());
            run.Tap(CentreOf(row->claimButton()->node()));
        }
        // Owed at once, shown as the icons reach the energy counter.
        EXPECT_EQ(currencies.energyStorage().promisedAmount(), energyBefore + rowsPay);
        ASSERT_NE(window->energyFlight(), nullptr);
        EXPECT_GT(window->energyFlight()->inFlight(), 0) << "the rewards fly";
        EXPECT_LT(currencies.energyStorage().amount(), energyBefore + rowsPay);
        // The cheer runs act_in, act, act_out and back to idle_1; the checks that follow catch it
        // in each phase, so the frame counts between them matter.
        EXPECT_EQ(window->piffAnimation(), "act_in") << "the character starts its cheer";
        run.StepFrames(15);
        Shoot(run, "rewards_flying");
        ASSERT_TRUE(WaitForLanding(run, *window));
        EXPECT_EQ(currencies.energyStorage().amount(), energyBefore + rowsPay);
        EXPECT_EQ(window->piffAnimation(), "act") << "and keeps cheering";
        // Points into the open window, so it serves only until the close tap below; later checks
        // ask the new window.
        Quests::DailyQuestsDayView* today = window->dayViews()[0].get();
        EXPECT_TRUE(service->saveData().daysCollection[0].isCompleted);
        EXPECT_TRUE(today->isClaimShown());
        run.StepFrames(20);
        EXPECT_TRUE(window->isTooltipShown());
        EXPECT_TRUE(button->isRedDotShown()) << "the day reward waits";
        Shoot(run, "day_complete");
        const int beforeDay = currencies.energyStorage().amount();
        run.Tap(CentreOf(today->claimButton()->node()));
        EXPECT_EQ(currencies.energyStorage().promisedAmount(), beforeDay + 10);
        EXPECT_EQ(window->energyFlight()->inFlight(), 10) << "the day's energy flies too";
        EXPECT_EQ(window->piffAnimation(), "act_out");
        run.StepFrames(15);
        Shoot(run, "day_reward_flying");
        // 30 frames after the tap the cheer is over but icons are still in the air, which the
        // close below depends on.
        run.StepFrames(15);
        EXPECT_EQ(window->piffAnimation(), "idle_1") << "the character settles back";
        EXPECT_TRUE(today->isCheckMarkShown());
        // Closed while the icons still fly: the counter shows the whole reward anyway.
        ASSERT_GT(window->energyFlight()->inFlight(), 0);
        run.Tap(CentreOf(window->closeButtonForTests()->node()));
        ASSERT_TRUE(WaitForNoWindow(run));
        EXPECT_EQ(currencies.energyStorage().amount(), beforeDay + 10);
        run.Tap(CentreOf(button->node()));
        window = WaitForWindow(run);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->piffAnimation(), "idle_1");
        EXPECT_TRUE(window->dayViews()[0]->isCheckMarkShown());
        EXPECT_FALSE(button->isRedDotShown());

        // Midnight with the window open: it closes and comes back on day 2.
        run.clock.Advance(ToNextMidnight());
        // The frames let the app notice the new day and shut the old window, so that the wait
        // below finds the reopened one.
        run.StepFrames(90);
        EXPECT_EQ(service->GetCurrentDay(), 1);
        window = WaitForWindow(run);
        ASSERT_NE(window, nullptr) << "the window reopens on the new day";
        EXPECT_TRUE(window->dayViews()[0]->isCheckMarkShown());
        EXPECT_TRUE(window->dayViews()[1]->isProgressShown());
        EXPECT_EQ(window->taskViews()[0]->value()->text(), "0/5");
        Shoot(run, "day_two");
        // A task in progress sends the player to the field.
        ASSERT_TRUE(window->taskViews()[0]->goButton()->node().activeInHierarchy());
        run.Tap(CentreOf(window->taskViews()[0]->goButton()->node()));
        ASSERT_TRUE(WaitForNoWindow(run));
        // The active scene is read again on each frame because the switch replaces it, and it may
        // be null in between. After 600 frames the loop gives up and the checks below report it.
        for (int frame = 0; frame < 60 * 10; ++frame) {
            auto* scene = run.engine.scenes().activeScene();
            if (scene && scene->name() == "MergeScreenScene") break;
            run.StepFrames(1);
        }
        ASSERT_NE(run.engine.scenes().activeScene(), nullptr);
        EXPECT_EQ(run.engine.scenes().activeScene()->name(), "MergeScreenScene");
        // Leaves the task half done, at 3 of 5, as the mark the second run looks for.
        ASSERT_TRUE(currencies.gemsStorage().TrySpend(3, "test"));

        // The order matters: save, end the run, then copy while the run's directory still exists.
        container.Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    // The new app gets the files between its construction, which provides its directory, and the
    // boot, which reads them. Files already there are overwritten.
    appscreens::InProcessApp run(screen);
    std::filesystem::copy(kept.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(run.BootToGameplay());
    auto service = run.boot->container().Resolve<Quests::DailyQuestsService>();
    EXPECT_TRUE(service->isDailyQuestsActive().Value());
    EXPECT_EQ(service->GetCurrentDay(), 1);
    EXPECT_TRUE(service->isHowToShown());
    EXPECT_EQ(service->saveData().daysCollection[1].tasks[0].currentValue, 3);

    // The window speaks the player's language, the texts made in code included.
    run.boot->container().Resolve<Core::ILocalizationService>()->ChangeLanguage(Core::SystemLanguage::Russian);
    auto* tower = Tower(run);
    ASSERT_NE(tower, nullptr);
    ASSERT_NE(tower->dailyQuestsButton(), nullptr);
    // What greets a returning player goes first.
    auto windows = run.boot->container().Resolve<Core::IWindowService>();
    // Unlike in LevelUp, one empty round ends this loop, since a returning player may be greeted
    // by nothing at all.
    for (int step = 0; step < 20; ++step) {
        run.StepFrames(30);
        std::vector<std::type_index> open;
        for (const auto& entry : windows->openWindowsRx()) open.push_back(entry.first);
        if (open.empty()) break;
        for (const std::type_index& type : open) windows->CloseFor(type);
    }
    run.Tap(CentreOf(tower->dailyQuestsButton()->node()));
    Quests::DailyQuestsWindow* window = WaitForWindow(run);
    ASSERT_NE(window, nullptr);
    platform::scene::Node* header = window->node().Find("Content/Panel/Header");
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->GetComponent<platform::ui::Text>()->text(), "Ежедневные задания");
    EXPECT_EQ(window->taskViews()[0]->description()->text(), "Потратьте 5 кристаллов");
    EXPECT_EQ(window->taskViews()[1]->description()->text(), "Потратьте 200 энергии");
    Shoot(run, "russian");
    run.EndRun();
    // ServerTime is static and outlasts the run, so its clocks are set to null last, after EndRun,
    // and none of this run's clocks stays behind for the next test.
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Phones, DailyQuestsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

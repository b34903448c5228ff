/*
 * Boots the whole app in process and plays the login rewards through taps and a clock moved a day
 * at a time, from the tutorial's claim to a restart on the saved data. Whatever a test changes in
 * the setup, such as the remote config file or the chapters already played, goes in before
 * BootToGameplay. After that it resolves services from the boot container, steps frames until a
 * state shows, and compares the service, the views and the currency amounts with each other.
 * Window pointers are borrowed from the scene tree, so a window is looked up again after it has
 * been closed. Toast subscriptions are disposed before EndRun.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "quests/login_rewards/views/LoginRewardsBoard.h"
#include "quests/login_rewards/views/LoginRewardsDayView.h"
#include "quests/login_rewards/views/LoginRewardsMilestoneView.h"
#include "rewards/presentation/ContainerContentsRewardView.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/RewardViewHolder.h"
#include "rewards/service/IPredefinedRewardContainers.h"
#include "platform/ui/Image.h"
#include "quests/login_rewards/LoginRewardsService.h"
#include "quests/login_rewards/views/LoginRewardsWindow.h"
#include "quests/login_rewards/LoginRewardsWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/presentation/DefaultRewardWindowData.h"
#include "ui/views/ViewKey.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "story/service/IStoryService.h"
#include "tower/screen/TowerScreen.h"
#include "ui/rewards/DragSafeButton.h"
#include "ui/toasts/IToastService.h"
#include "ui/toasts/TextToast.h"
#include "ui/toasts/TextToastView.h"
#include "WindowCounters.h"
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
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Quests = Orchardy::Scripts::Quests;
namespace Rewards = Orchardy::Scripts::Rewards;

using appscreens::CentreOf;

struct Size {
    int width, height;
};

// The helpers are protected statics, which the plain TEST cases below cannot reach since they
// don't derive from this fixture; the public wrappers forward to them.
class LoginRewardsInTheApp : public ::testing::TestWithParam<Size> {
public:
    static Quests::LoginRewardsWindow* Find(appscreens::InProcessApp& run) { return FindWindow(run); }
    static Quests::LoginRewardsWindow* Wait(appscreens::InProcessApp& run) { return WaitForWindow(run); }
    static bool WaitGone(appscreens::InProcessApp& run) { return WaitForNoWindow(run); }
    static void PassMidnightOf(appscreens::InProcessApp& run) { PassMidnight(run); }

protected:
    std::string Name() const { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }

    static Quests::LoginRewardsWindow* FindWindow(appscreens::InProcessApp& run) {
        auto windows = run.boot->container().Resolve<Core::IWindowService>();
        // The canvas may not exist yet, so null here means "no window" just as a missing node
        // does. That lets the wait loops poll from any moment after boot.
        platform::scene::Node* canvas = windows->windowCanvas();
        platform::scene::Node* node = canvas ? canvas->FindChildRecursive("LoginRewardsWindow") : nullptr;
        return node ? node->GetComponent<Quests::LoginRewardsWindow>() : nullptr;
    }
    static Quests::LoginRewardsWindow* WaitForWindow(appscreens::InProcessApp& run) {
        Quests::LoginRewardsWindow* window = nullptr;
        // Gives up after 60 * 20 = 1200 frames and returns null, so callers must check the result.
        // A frame is stepped before each look, which means a window already open is also found,
        // one frame later.
        for (int frame = 0; frame < 60 * 20 && !window; ++frame) {
            run.StepFrames(1);
            window = FindWindow(run);
        }
        // Another 60 frames let the window settle before the caller reads positions and taps on
        // them.
        if (window) run.StepFrames(60);
        return window;
    }
    static bool WaitForNoWindow(appscreens::InProcessApp& run) {
        for (int frame = 0; frame < 60 * 20; ++frame) {
            // Looks before stepping, so with no window open it returns at once and costs no
            // frames. To prove that a window does not appear, step frames first and then look.
            if (!FindWindow(run)) return true;
            run.StepFrames(1);
        }
        return false;
    }
    static Orchardy::Scripts::Tower::TowerScreen* Tower(appscreens::InProcessApp& run) {
        auto* scene = run.engine.scenes().activeScene();
        // Null for any other scene. The pointer returned does not own the screen, so it is good
        // only while the tower scene stays loaded.
        if (!scene || scene->name() != "TowerScene") return nullptr;
        return scene->containerAs<di::Container>()->TryResolve<Orchardy::Scripts::Tower::TowerScreen>().get();
    }
    void Shoot(appscreens::InProcessApp& run, const std::string& what) {
        platform::render::SoftwareDevice device{GetParam().width, GetParam().height};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        // A failed ASSERT in a void helper returns from the helper only: the test is marked failed
        // but the caller carries on. The size in the file name keeps the two parameter runs from
        // overwriting each other's pictures.
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("login_rewards_" + what + "_" + Name() + ".png")));
    }
    // A UTC midnight passes while the player is in the game.
    static void PassMidnight(appscreens::InProcessApp& run) {
        // A full 24 hours crosses exactly one midnight whatever the time of day was, and keeps
        // that time of day. The 90 frames then give the app time to notice the new date.
        run.clock.Advance(std::chrono::hours(24));
        run.StepFrames(90);
    }
};

// The tutorial claims the first day through the window; later dates come back
// as the queued window (claimed by a tap on today's card, then by closing it
// unclaimed), the tower's board opens the window any time, and a restart
// keeps the row.
TEST_P(LoginRewardsInTheApp, TheTutorialThenMidnightsThenTheBoardThenARestart) {
    const Size size = GetParam();
    const platform::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    // Declared outside the block so that the copied data outlives the first run and can seed the
    // second.
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp run(screen);
        // With its id taken out of the played chapters, the tutorial still has to run in this
        // boot, and it is what makes the first claim.
        std::erase(run.chaptersPlayedBefore, std::string(Quests::LoginRewardsService::kTutorialId));
        std::filesystem::create_directories(run.root / "data");
        // The folder must exist first, as an ofstream does not create it. The temporary stream
        // closes at the end of this statement, so the file is complete before the boot reads it.
        // Level 1 as the minimum opens the feature for a new player.
        std::ofstream(run.root / "data" / "remote_config.json") << R"({"values": {"login_rewards_min_level": 1}})";
        ASSERT_TRUE(run.BootToGameplay());
        auto& container = run.boot->container();
        auto service = container.Resolve<Quests::LoginRewardsService>();
        ASSERT_TRUE(service->isActiveRx().Value());
        Rewards::ICurrencyService& currencies = *container.Resolve<Rewards::ICurrencyService>();
        // The tutorial chapter opened the window, claimed day 1 through it and closed it.
        for (int frame = 0; frame < 60 * 20 && !(service->hasClaimed() && !FindWindow(run)); ++frame) run.StepFrames(1);
        EXPECT_TRUE(service->hasClaimed());
        // The two counters differ: milestoneDays counts claims made, while concurrentDays is the
        // zero-based place in the row. After the first claim they are 1 and 0; on day 2 before its
        // claim they are 1 and 1.
        EXPECT_EQ(service->milestoneDays(), 1);
        EXPECT_EQ(service->concurrentDays(), 0);
        EXPECT_FALSE(container.Resolve<Orchardy::Scripts::Story::IStoryService>()->isChapterRunning());

        auto* tower = Tower(run);
        ASSERT_NE(tower, nullptr);
        ASSERT_NE(tower->loginRewardsBoard(), nullptr);
        EXPECT_TRUE(tower->loginRewardsBoard()->isActive()) << "the board shows its stand once the feature is on";
        Shoot(run, "board");

        // Day 2: the window comes by itself; a tap on today's card peels it.
        PassMidnight(run);
        Quests::LoginRewardsWindow* window = WaitForWindow(run);
        ASSERT_NE(window, nullptr) << "a new date queues the window; day index " << service->concurrentDays()
                                   << " claimed " << service->hasClaimed() << " queued " << service->isInQueue();
        EXPECT_EQ(service->concurrentDays(), 1);
        EXPECT_FALSE(service->hasClaimed());
        Quests::LoginRewardsDayView* today = window->todayView();
        ASSERT_NE(today, nullptr);
        EXPECT_EQ(window->hintedDay(), today) << "opened by the queue: the hint points at today's card";
        EXPECT_TRUE(window->dayViews()[0]->isCheckmarkShown());
        EXPECT_TRUE(today->isBreathing());
        // Each milestone's chest lines up what it pays: its container's rewards, each with its picture.
        for (const auto& ref : window->milestoneViews()) {
            Quests::LoginRewardsMilestoneView* milestone = ref.get();
            ASSERT_NE(milestone, nullptr);
            SCOPED_TRACE(milestone->milestone());
            ASSERT_NE(milestone->rewardViewHolder(), nullptr);
            // The cast gives null when the holder drew some other kind of view, so the check after
            // it also proves which view was chosen.
            auto* contents = dynamic_cast<Rewards::ContainerContentsRewardView*>(milestone->rewardViewHolder()->customViewInstance());
            ASSERT_NE(contents, nullptr) << "the milestone's container is drawn as its contents";
            std::vector<Rewards::RewardData> paid;
            ASSERT_TRUE(contents->shownContainer().has_value());
            // The expected list comes from the container service rather than from numbers written
            // here, so the test follows a change in the rewards and still catches a chest that
            // shows something else.
            ASSERT_TRUE(container.Resolve<Rewards::IPredefinedRewardContainers>()->TryGetRewardsFromContainer(
                *contents->shownContainer(), paid));
            EXPECT_EQ(contents->shownRewards(), paid);
            // Stops here on a mismatch because the loop indexes both lists with the same i.
            ASSERT_EQ(contents->cells().size(), paid.size());
            for (size_t i = 0; i < paid.size(); ++i) {
                EXPECT_NE(contents->cells()[i]->rewardSprite()->sprite(), nullptr) << paid[i].ToString();
                // An amount is written only above one: a count of 15 shows "15", a count of 1
                // leaves the text empty.
                EXPECT_EQ(contents->cells()[i]->amountText()->text(), paid[i].count() > 1 ? std::to_string(paid[i].count()) : "");
            }
        }
        Shoot(run, "window");
        const int energyBefore = currencies.energyStorage().amount();
        // Press and release are scripted directly and the frames counted by hand, so that the look
        // 16 frames later falls inside the peel, with progress strictly between 0 and 1.
        run.backend.PressAt(CentreOf(today->node())).NextFrame().Release().NextFrame();
        run.StepFrames(16);
        EXPECT_GT(today->peelProgress(), 0.f);
        EXPECT_LT(today->peelProgress(), 1.f);
        Shoot(run, "peel");
        // 240 more frames carry the peel to its end and let the claim be counted.
        run.StepFrames(60 * 4);
        EXPECT_TRUE(service->hasClaimed());
        EXPECT_EQ(service->milestoneDays(), 2);
        EXPECT_TRUE(today->isCheckmarkShown());
        // A lower bound, so energy gained from another source during these frames does not fail
        // the check; the gem checks further down are exact.
        EXPECT_GE(currencies.energyStorage().amount(), energyBefore + 30);
        Shoot(run, "claimed");
        run.Tap(CentreOf(window->closeButtonForTests()->node()));
        ASSERT_TRUE(WaitForNoWindow(run));

        // The board opens the window again, today shown claimed.
        run.Tap(CentreOf(tower->loginRewardsBoard()->node()));
        // The earlier pointer belongs to the window that was closed, so it is replaced before use.
        window = WaitForWindow(run);
        ASSERT_NE(window, nullptr) << "a tap on the board opens the window";
        EXPECT_EQ(window->hintedDay(), nullptr) << "nothing left to claim today";
        run.Tap(CentreOf(window->closeButtonForTests()->node()));
        ASSERT_TRUE(WaitForNoWindow(run));

        // Day 3 closed unclaimed: the claim plays first, then the window goes.
        PassMidnight(run);
        window = WaitForWindow(run);
        ASSERT_NE(window, nullptr);
        // Read while the window is open and the day unclaimed, because the tap on close is what
        // triggers this claim.
        const int gemsBefore = currencies.gemsStorage().amount();
        run.Tap(CentreOf(window->closeButtonForTests()->node()));
        EXPECT_TRUE(FindWindow(run)) << "the claim plays before the close";
        ASSERT_TRUE(WaitForNoWindow(run));
        // The window can be gone before the payout has landed, so 180 frames pass before the
        // totals are compared.
        run.StepFrames(60 * 3);
        EXPECT_TRUE(service->hasClaimed());
        EXPECT_EQ(service->milestoneDays(), 3);
        EXPECT_EQ(currencies.gemsStorage().amount(), gemsBefore + 5);

        // The order matters: the save is written first, the run is ended next, and the files are
        // copied last, while the run and its directory still exist at the end of this block.
        container.Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    appscreens::InProcessApp run(screen);
    // The copy must be in place before the boot, which is when the save is loaded. Overwriting is
    // allowed because the new run's directory may already hold files of the same name.
    std::filesystem::copy(kept.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Later on the date the first run ended on.
    run.clock.Advance(std::chrono::hours(24 * 2 + 6));
    ASSERT_TRUE(run.BootToGameplay());
    auto service = run.boot->container().Resolve<Quests::LoginRewardsService>();
    EXPECT_TRUE(service->isActiveRx().Value());
    // Index 2 is the third day of the row, matching the three claims made before the restart.
    EXPECT_EQ(service->concurrentDays(), 2);
    EXPECT_EQ(service->milestoneDays(), 3);
    EXPECT_TRUE(service->hasClaimed());
    EXPECT_EQ(FindWindow(run), nullptr) << "a claimed date queues nothing";
    run.EndRun();
    // ServerTime takes its clocks through a static call, not from the run's container, so they are
    // cleared here rather than left set for a later test in the same process.
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// A midnight while the window waits on an unclaimed day restarts the row in
// the open window; a claim that reaches a milestone shakes its chest and pays
// the container once the chest is done.
TEST(LoginRewardsWindowInTheApp, AMidnightWhileOpenRebuildsTheRowAndTheSeventhClaimPaysTheFirstMilestone) {
    appscreens::InProcessApp run({1080, 1920});
    std::erase(run.chaptersPlayedBefore, std::string(Quests::LoginRewardsService::kTutorialId));
    std::filesystem::create_directories(run.root / "data");
    std::ofstream(run.root / "data" / "remote_config.json") << R"({"values": {"login_rewards_min_level": 1}})";
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto service = container.Resolve<Quests::LoginRewardsService>();
    // As the tutorial claims day 1, this waits for the claim and for the window to leave, up to
    // 1200 frames.
    for (int frame = 0; frame < 60 * 20 && !(service->hasClaimed() && !LoginRewardsInTheApp::Find(run)); ++frame) run.StepFrames(1);
    ASSERT_TRUE(service->hasClaimed());

    // Day 2 shown and left unclaimed over the next midnight: the row starts again.
    LoginRewardsInTheApp::PassMidnightOf(run);
    Quests::LoginRewardsWindow* window = LoginRewardsInTheApp::Wait(run);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->todayView(), window->dayViews()[1].get());
    // Day 2 is still unclaimed when this midnight passes, which breaks the row: the index goes
    // from 1 back to 0 instead of on to 2.
    LoginRewardsInTheApp::PassMidnightOf(run);
    // Comparing the pointers shows that it is the same window object, which is also why window
    // stays usable in the rest of the test.
    ASSERT_EQ(LoginRewardsInTheApp::Find(run), window) << "the open window is rebuilt, not queued again";
    EXPECT_EQ(service->concurrentDays(), 0);
    EXPECT_EQ(window->todayView(), window->dayViews()[0].get());
    EXPECT_EQ(window->hintedDay(), window->dayViews()[0].get()) << "the hint moved to the first card";
    EXPECT_FALSE(window->dayViews()[0]->isCheckmarkShown());
    EXPECT_TRUE(window->dayViews()[0]->isBreathing());

    // Six claimed days already count: this claim is the seventh.
    Quests::LoginRewardsSaveData record = *service->GetSave();
    record.milestoneDays = 6;
    service->LoadSave(record, 1);
    Rewards::ICurrencyStorage& gems = container.Resolve<Rewards::ICurrencyService>()->gemsStorage();
    // Taken before the tap, so the final comparison covers everything that this claim pays.
    const int gemsBefore = gems.amount();
    run.Tap(CentreOf(window->todayView()->node()));
    Quests::LoginRewardsMilestoneView* first = window->milestoneViews()[0].get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->milestone(), 7);
    // Ends on the first frame that shows the dot and gives up after 300, leaving the check below
    // to report it.
    for (int frame = 0; frame < 60 * 5 && !first->isDotShown(); ++frame) run.StepFrames(1);
    EXPECT_TRUE(first->isDotShown()) << "the reached milestone's dot shows after its chest";
    EXPECT_EQ(service->milestoneDays(), 7);
    EXPECT_EQ(window->totalDaysCounter()->text(), "7");
    EXPECT_FALSE(window->milestoneViews()[1]->isDotShown());
    // The chest's container comes in the reward window over ours; the player collects it there.
    auto windows = container.Resolve<Core::IWindowService>();
    bool rewardWindowSeen = false;
    // At most 40 rounds of 30 frames. The loop taps only while the reward window is open, since a
    // tap at the middle of the screen would otherwise land on the login rewards window beneath. It
    // stops once the 15 gems have arrived.
    for (int step = 0; step < 40 && gems.amount() < gemsBefore + 15; ++step) {
        run.StepFrames(30);
        if (!windows->openWindowsRx().Contains(Core::WindowKey<Rewards::DefaultRewardWindowData>())) continue;
        rewardWindowSeen = true;
        run.Tap({540, 960});
    }
    // Without this the gems could have been paid with no reward window shown and the amount alone
    // would still match.
    EXPECT_TRUE(rewardWindowSeen);
    EXPECT_EQ(gems.amount(), gemsBefore + 15) << "milestone 7 pays 15 gems";
    // The reward window has to be gone before the close button is tapped, or the tap could land on
    // the window above it.
    for (int frame = 0; frame < 60 * 10 && windows->openWindowsRx().Contains(Core::WindowKey<Rewards::DefaultRewardWindowData>()); ++frame)
        run.StepFrames(1);
    run.Tap(CentreOf(window->closeButtonForTests()->node()));
    EXPECT_TRUE(LoginRewardsInTheApp::WaitGone(run));
    run.EndRun();
    Core::ServerTime::SetClocks(nullptr, nullptr);
}

// Below the level gate the tower's board keeps its broom and opens nothing;
// a tap on it says at which level it opens.
TEST(LoginRewardsWindowInTheApp, BelowTheLevelGateATapOnTheBoardSaysWhenItOpensAndOpensNothing) {
    for (const platform::Vector2 size : {platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}}) {
        // A fresh app for each size, with no config file written, so the level gate keeps its
        // default and the feature starts inactive.
        appscreens::InProcessApp run(size);
        ASSERT_TRUE(run.BootToGameplay());
        auto service = run.boot->container().Resolve<Quests::LoginRewardsService>();
        EXPECT_FALSE(service->isActiveRx().Value());
        std::vector<std::string> toasts;
        // Subscribed before the tap so that its toast is not missed. The handler fills toasts by
        // reference, so the subscription must be disposed while that vector is still alive. Toasts
        // of other kinds are skipped.
        rx::Disposable heard = run.boot->container().Resolve<Core::IToastService>()->onShowToast().Subscribe(
            [&](const std::shared_ptr<Core::IToast>& toast) {
                if (auto text = std::dynamic_pointer_cast<Core::TextToast>(toast)) toasts.push_back(text->text());
            });
        auto* scene = run.engine.scenes().activeScene();
        ASSERT_TRUE(scene && scene->name() == "TowerScene");
        auto tower = scene->containerAs<di::Container>()->TryResolve<Orchardy::Scripts::Tower::TowerScreen>();
        ASSERT_TRUE(tower && tower->loginRewardsBoard());
        EXPECT_FALSE(tower->loginRewardsBoard()->isActive());
        run.Tap(CentreOf(tower->loginRewardsBoard()->node()));
        run.StepFrames(20);
        // Comparing the whole list checks the count as well as the text: a second toast from the
        // same tap would fail here.
        EXPECT_EQ(toasts, (std::vector<std::string>{"Daily Rewards open at level 7"}));
        const std::string name = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("login_rewards_board_locked_hint_" + name + ".png")));
        // Together with the 20 frames above, this gives a window 60 frames to turn up before the
        // test says that none did.
        run.StepFrames(40);
        EXPECT_EQ(LoginRewardsInTheApp::Find(run), nullptr);
        EXPECT_FALSE(service->isInQueue());
        heard.Dispose();
        run.EndRun();
    }
}

// A tap on a milestone's chest in the open window tells what it holds.
TEST(LoginRewardsWindowInTheApp, ATapOnAMilestoneChestTellsWhatItHolds) {
    for (const platform::Vector2 size : {platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}}) {
        appscreens::InProcessApp run(size);
        std::filesystem::create_directories(run.root / "data");
        std::ofstream(run.root / "data" / "remote_config.json") << R"({"values": {"login_rewards_min_level": 1}})";
        ASSERT_TRUE(run.BootToGameplay());
        auto& container = run.boot->container();
        auto service = container.Resolve<Quests::LoginRewardsService>();
        // Whatever opens by itself after the boot gets 120 frames to show, is then closed, and has
        // 60 frames to leave. A window still up would take the tap meant for the board.
        run.StepFrames(120);
        container.Resolve<Core::IWindowService>()->CloseAll("test");
        run.StepFrames(60);
        auto* scene = run.engine.scenes().activeScene();
        ASSERT_TRUE(scene && scene->name() == "TowerScene");
        auto tower = scene->containerAs<di::Container>()->TryResolve<Orchardy::Scripts::Tower::TowerScreen>();
        ASSERT_TRUE(tower && tower->loginRewardsBoard() && tower->loginRewardsBoard()->isActive());
        run.Tap(CentreOf(tower->loginRewardsBoard()->node()));
        Quests::LoginRewardsWindow* window = LoginRewardsInTheApp::Wait(run);
        ASSERT_NE(window, nullptr) << "the board opens the window";
        std::vector<std::string> toasts;
        // Subscribed only once the window is open, so toasts from the boot or from opening it are
        // not counted and the single answer expected below belongs to the chest tap.
        rx::Disposable heard = container.Resolve<Core::IToastService>()->onShowToast().Subscribe([&](const std::shared_ptr<Core::IToast>& toast) {
            if (auto text = std::dynamic_pointer_cast<Core::TextToast>(toast)) toasts.push_back(text->text());
        });
        run.StepFrames(60);
        // Guards the index 1 used below.
        ASSERT_GE(window->milestoneViews().size(), 2u);
        // Kept to show at the end that tapping a chest did not count as a claim.
        const int milestoneDays = service->milestoneDays();
        Quests::LoginRewardsMilestoneView* second = window->milestoneViews()[1].get();
        ASSERT_TRUE(second && second->chestButton());
        run.Tap(CentreOf(second->chestButton()->node()));
        // Long enough for the toast to appear and short enough that it is still up for the picture
        // and the measurements below.
        run.StepFrames(20);
        ASSERT_EQ(toasts.size(), 1u) << "one tap, one answer";
        EXPECT_EQ(toasts[0], "Day 14 chest: 25 gems and a sticker pack");
        const std::string name = std::to_string(static_cast<int>(size.x)) + "x" + std::to_string(static_cast<int>(size.y));
        platform::render::SoftwareDevice device{static_cast<int>(size.x), static_cast<int>(size.y)};
        platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
        ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("login_rewards_milestone_tapped_" + name + ".png")));
        // The answer shows over the window, clear of its title and of the chest it tells of.
        auto* toast = run.engine.scenes().FindFirstObjectOfType<Core::TextToastView>();
        ASSERT_NE(toast, nullptr) << "the toast shows";
        // Boxes are compared in world space because the toast and the window's parts sit under
        // different parents, so their local positions cannot be compared directly.
        const appscreens::WorldBox toastBox = appscreens::WorldBoxOf(toast->node());
        for (const char* part : {"Content/Panel/Header", "Content/Panel/Subtitle"}) {
            platform::scene::Node* node = window->node().Find(part);
            // The paths are relative to the window's node. A renamed part stops the test here with
            // its path, instead of the overlap check being skipped unnoticed.
            ASSERT_NE(node, nullptr) << part;
            EXPECT_FALSE(toastBox.Overlaps(appscreens::WorldBoxOf(*node))) << "the toast lies over " << part;
        }
        EXPECT_FALSE(toastBox.Overlaps(appscreens::WorldBoxOf(second->chestButton()->node()))) << "the toast lies over the chest";
        EXPECT_EQ(service->milestoneDays(), milestoneDays) << "a look at a chest claims nothing";
        heard.Dispose();
        run.EndRun();
    }
}

INSTANTIATE_TEST_SUITE_P(Phones, LoginRewardsInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // The same width x height text as Name() builds, so a test's name and
                             // its screenshots carry the same suffix, such as 1080x1920.
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

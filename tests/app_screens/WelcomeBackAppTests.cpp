/*
 * Boots the whole game in one process and plays a player's return after days away, from the start
 * to the claim. ReturnAfter runs a first session that earns the level and saves it, then starts a
 * second app on a copy of that data with its own server values and a later clock. The tests read
 * the window it hands back, tap the claim button at its real screen position and compare the
 * wallet before and after. The window belongs to the returned app's scene, so the app has to
 * outlive each use of the window pointer.
 */
#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "events/coin_craze/ICoinCrazeService.h"
#include "events/welcome_back/WelcomeBackService.h"
#include "events/welcome_back/WelcomeBackWindow.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/RewardView.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/view/FramePresenter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Orders = Orchardy::Scripts::Orders;
namespace Progress = Orchardy::Scripts::Progress;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace WelcomeBack = Orchardy::Scripts::SpecialEvents::WelcomeBack;
namespace CoinCraze = Orchardy::Scripts::SpecialEvents::CoinCraze;

using appscreens::CentreOf;

struct Size {
    int width, height;
};
// Holds no state of its own: the parameter is the screen size, and each test builds its apps anew
// for it.
class WelcomeBackInTheApp : public ::testing::TestWithParam<Size> {};

// A level-4 player saved `daysAway` days ago, back at the start with `balance` as the server's
// "welcome_back_balance" (the shipped minimum level is above theirs): runs `run` up to the
// welcome-back window, which `window` is left on (null when it never opened).
std::unique_ptr<appscreens::InProcessApp> ReturnAfter(platform::Vector2 screen, int daysAway, const std::string& balance,
                                                      WelcomeBack::WelcomeBackWindow*& window) {
    // Cleared first, so each early return leaves it null; the frame loop below also runs only
    // while it is null.
    window = nullptr;
    // Declared outside the block, so the saved files can still be read once the first app is
    // destroyed.
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp first(screen);
        if (!first.BootToGameplay()) return nullptr;
        auto progress = first.boot->container().Resolve<Progress::IPlayerProgressService>();
        // The level is checked again after each 5 XP, so the player stops on reaching level 4. The
        // bound of 1000 rounds (5000 XP) turns a level that can't be reached into a failed test,
        // not an endless loop.
        for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 4; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        if (progress->playerLevelRx().Value() < 4) return nullptr;
        // The save has to come before the copy, which carries only what is already on disk.
        first.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        first.EndRun();
        std::filesystem::copy(first.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    auto run = std::make_unique<appscreens::InProcessApp>(screen);
    // Without overwrite_existing, a file the new app's folder already holds under the same name
    // would make the copy throw.
    std::filesystem::copy(kept.path(), run->dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Written after the copy, which could otherwise replace it, and before the boot. The text of
    // `balance` is spliced in as it stands, so it must be valid JSON. The temporary stream closes
    // at the end of the statement, so the file is complete by then.
    std::ofstream(run->root / "data" / "remote_config.json") << R"({"values": {"welcome_back_balance": )" << balance << "}}";
    // The clock moves before the boot, so the start itself sees the absence: 10 days away is 240
    // hours.
    run->clock.Advance(std::chrono::hours(24 * daysAway));
    // A failed second boot still returns the app, with a null window; a failed first session
    // returns no app at all. Callers therefore check both.
    if (!run->BootToGameplay()) return run;
    auto windows = run->boot->container().Resolve<Core::IWindowService>();
    // Waits at most 1800 frames and stops at the first one that has the window.
    for (int frame = 0; frame < 60 * 30 && !window; ++frame) {
        run->StepFrames(1);
        // Repeated each frame, so a level-complete window that turns up late is closed too.
        windows->CloseFor<Progress::LevelCompleteWindowData>();
        platform::scene::Node* node = windows->windowCanvas() ? windows->windowCanvas()->FindChildRecursive("WelcomeBackWindow") : nullptr;
        window = node ? node->GetComponent<WelcomeBack::WelcomeBackWindow>() : nullptr;
    }
    if (window) run->StepFrames(90);
    return run;
}

// A player who reached level 4, then came back ten days later: the start's
// welcome-back window shows the tier for five or more days; its claim pays
// by tap, and the merge screen then holds cheap "welcome_back" orders.
TEST_P(WelcomeBackInTheApp, AReturningPlayerClaimsTheirTierByTapAndFindsCheapOrdersOnTheMergeScreen) {
    const Size size = GetParam();
    const platform::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    WelcomeBack::WelcomeBackWindow* window = nullptr;
    // Ten days satisfy both tiers (2 and 5), so this also checks that the higher one wins: 250
    // coins and 10 gems, not 100 coins.
    auto app = ReturnAfter(screen, 10, R"({"minLevel": 1, "tiers": [
        {"minDays": 2, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 100}]},
        {"minDays": 5, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 250}, {"id": "GemCurrency1", "type": "GemCurrency", "amount": 10}]}]})", window);
    ASSERT_TRUE(app);
    appscreens::InProcessApp& run = *app;
    ASSERT_NE(window, nullptr) << "the welcome-back window opens by itself";
    auto& container = run.boot->container();
    auto service = container.Resolve<WelcomeBack::WelcomeBackService>();
    EXPECT_EQ(service->coldStartDaysAway(), 10);
    EXPECT_EQ(service->pendingTierNumber(), 2);
    EXPECT_EQ(window->shownRewards(), 2);
    // There are four views for two rewards, so index 1 is the last one shown and index 2 the first
    // one hidden.
    ASSERT_EQ(window->rewardViews().size(), 4u);
    EXPECT_TRUE(window->rewardViews()[1]->node().activeSelf());
    EXPECT_FALSE(window->rewardViews()[2]->node().activeSelf());

    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("welcome_back_" + name + ".png")));

    Rewards::ICurrencyStorage& coins = container.Resolve<Rewards::ICurrencyService>()->coinStorage();
    const int before = coins.amount();
    // Worked out once before tapping, so the second tap lands on the same point whatever the first
    // did to the window.
    const platform::Vector2 claim = CentreOf(window->claimButton()->node());
    run.Tap(claim);
    // A second tap straight after the first must not claim again: the wallet would then gain 500
    // instead of 250.
    run.Tap(claim);
    run.StepFrames(60 * 6);
    EXPECT_EQ(coins.amount(), before + 250) << "paid once";
    EXPECT_EQ(service->pendingTierNumber(), 0);
    EXPECT_TRUE(service->isExtraOrdersOwed());

    ASSERT_TRUE(run.engine.debugOptions().Press("Merge field", "Open the merge screen"));
    std::shared_ptr<Orders::IOrdersService> orders;
    for (int frame = 0; frame < 600 && service->isExtraOrdersOwed(); ++frame) run.StepFrames(1);
    EXPECT_FALSE(service->isExtraOrdersOwed()) << "the orders come with the merge screen";
    run.StepFrames(10);
    auto* scene = run.engine.scenes().activeScene();
    ASSERT_TRUE(scene && scene->name() == "MergeScreenScene");
    // Resolved from the active scene's own container, not the boot one, so it has to wait until
    // the merge screen is the active scene.
    orders = scene->containerAs<di::Container>()->Resolve<Orders::IOrdersService>();
    int extra = 0, cheap = 0, ordinary = 0;
    for (const auto& [id, order] : orders->ordersRx()) {
        (void)id;
        if (order->name() == "welcome_back") {
            ++extra;
            continue;
        }
        // Other special orders count neither as ordinary nor as cheap.
        if (order->isSpecial()) continue;
        ++ordinary;
        if (order->EvaluateOrderPrice() < 100) ++cheap;
    }
    // With 5 ordinary orders, 1 of them priced under 100, one extra is expected (2 - 1). With 3
    // cheap ones the difference is -1 and is raised to 0, and with 7 ordinary orders none is
    // expected, however few are cheap.
    EXPECT_EQ(extra, ordinary > 6 ? 0 : std::max(0, 2 - cheap)) << "enough cheap orders to earn coins at once";
    run.StepFrames(30);
    run.EndRun();
}

// Minutes of coin craze in a tier are drawn with the craze's own icon and a minutes unit, not as a
// coin marked with the count; the claim starts the craze and pays the coins alone.
TEST_P(WelcomeBackInTheApp, CoinCrazeMinutesShowTheCrazeIconWithMinutesAndStartTheCraze) {
    const Size size = GetParam();
    const platform::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    WelcomeBack::WelcomeBackWindow* window = nullptr;
    auto app = ReturnAfter(screen, 15, R"({"minLevel": 1, "tiers": [
        {"minDays": 14, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 500},
                                    {"id": "CoinCraze", "type": "CoinCraze", "amount": 15}]}]})", window);
    ASSERT_TRUE(app);
    appscreens::InProcessApp& run = *app;
    ASSERT_NE(window, nullptr);
    // Stops the test here on a wrong count, as the next lines index views 0 and 1.
    ASSERT_EQ(window->shownRewards(), 2);
    Rewards::RewardView* coins = window->rewardViews()[0]->defaultRewardView();
    Rewards::RewardView* craze = window->rewardViews()[1]->defaultRewardView();
    ASSERT_TRUE(coins && craze);
    ASSERT_TRUE(coins->rewardSprite()->sprite() && craze->rewardSprite()->sprite());
    EXPECT_EQ(coins->rewardSprite()->sprite()->name, "icon_gold_currency");
    EXPECT_EQ(coins->amountText()->text(), "500");
    EXPECT_EQ(craze->rewardSprite()->sprite()->name, "icon_coin_craze");
    EXPECT_EQ(craze->amountText()->text(), "15 min");

    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("welcome_back_craze_" + name + ".png")));

    auto& container = run.boot->container();
    Rewards::ICurrencyStorage& wallet = container.Resolve<Rewards::ICurrencyService>()->coinStorage();
    auto crazeService = container.Resolve<CoinCraze::ICoinCrazeService>();
    const int before = wallet.amount();
    run.Tap(CentreOf(window->claimButton()->node()));
    run.StepFrames(60 * 6);
    // Exactly 500: a gain of 515 would mean the 15 minutes were paid as coins too.
    EXPECT_EQ(wallet.amount(), before + 500);
    EXPECT_TRUE(crazeService->isCoinCrazeActive().Value());
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, WelcomeBackInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             // Gives names such as "1080x1920"; GoogleTest accepts only letters,
                             // digits and underscores here, and each name must be unique.
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

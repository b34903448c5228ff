#include "InProcessApp.h"
#include "support/ScreenshotPixels.h"

#include "core/save/ISaveService.h"
#include "events/welcome_back/WelcomeBackService.h"
#include "events/welcome_back/WelcomeBackWindow.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "progress/IPlayerProgressService.h"
#include "progress/level/LevelCompleteWindowData.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "ui/windows/IWindowService.h"

#include "platform/di/Container.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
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

using appscreens::CentreOf;

struct Size {
    int width, height;
};
class WelcomeBackInTheApp : public ::testing::TestWithParam<Size> {};

// A player who reached level 4, then came back ten days later: the start's
// welcome-back window shows the tier for five or more days; its claim pays
// by tap, and the merge screen then holds cheap "welcome_back" orders.
TEST_P(WelcomeBackInTheApp, AReturningPlayerClaimsTheirTierByTapAndFindsCheapOrdersOnTheMergeScreen) {
    const Size size = GetParam();
    const platform::Vector2 screen{static_cast<float>(size.width), static_cast<float>(size.height)};
    testsupport::TempDir kept;
    {
        appscreens::InProcessApp run(screen);
        ASSERT_TRUE(run.BootToGameplay());
        auto progress = run.boot->container().Resolve<Progress::IPlayerProgressService>();
        for (int i = 0; i < 1000 && progress->playerLevelRx().Value() < 4; ++i) {
            progress->PromiseXp(5);
            progress->IncrementXp(5);
        }
        ASSERT_GE(progress->playerLevelRx().Value(), 4);
        run.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        run.EndRun();
        std::filesystem::copy(run.dir.path(), kept.path(), std::filesystem::copy_options::recursive);
    }
    appscreens::InProcessApp run(screen);
    std::filesystem::copy(kept.path(), run.dir.path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // This player's level is below the shipped minimum: the server lowers it for them.
    std::ofstream(run.root / "data" / "remote_config.json") << R"({"values": {"welcome_back_balance": {"minLevel": 1, "tiers": [
        {"minDays": 2, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 100}]},
        {"minDays": 5, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 250}, {"id": "GemCurrency1", "type": "GemCurrency", "amount": 10}]}]}}})";
    run.clock.Advance(std::chrono::hours(24 * 10));
    ASSERT_TRUE(run.BootToGameplay());
    auto& container = run.boot->container();
    auto service = container.Resolve<WelcomeBack::WelcomeBackService>();
    EXPECT_EQ(service->coldStartDaysAway(), 10);
    auto windows = container.Resolve<Core::IWindowService>();
    WelcomeBack::WelcomeBackWindow* window = nullptr;
    for (int frame = 0; frame < 60 * 30 && !window; ++frame) {
        run.StepFrames(1);
        windows->CloseFor<Progress::LevelCompleteWindowData>();
        platform::scene::Node* node = windows->windowCanvas() ? windows->windowCanvas()->FindChildRecursive("WelcomeBackWindow") : nullptr;
        window = node ? node->GetComponent<WelcomeBack::WelcomeBackWindow>() : nullptr;
    }
    ASSERT_NE(window, nullptr) << "the welcome-back window opens by itself";
    run.StepFrames(90);
    EXPECT_EQ(service->pendingTierNumber(), 2);
    EXPECT_EQ(window->shownRewards(), 2);
    ASSERT_EQ(window->rewardViews().size(), 4u);
    EXPECT_TRUE(window->rewardViews()[1]->node().activeSelf());
    EXPECT_FALSE(window->rewardViews()[2]->node().activeSelf());

    platform::render::SoftwareDevice device{size.width, size.height};
    platform::view::FramePresenter presenter{run.loop, run.engine.sceneRenderer(), device};
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(presenter.Capture(testsupport::ScreenshotPath("welcome_back_" + name + ".png")));

    Rewards::ICurrencyStorage& coins = container.Resolve<Rewards::ICurrencyService>()->coinStorage();
    const int before = coins.amount();
    const platform::Vector2 claim = CentreOf(window->claimButton()->node());
    run.Tap(claim);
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
    orders = scene->containerAs<di::Container>()->Resolve<Orders::IOrdersService>();
    int extra = 0, cheap = 0, ordinary = 0;
    for (const auto& [id, order] : orders->ordersRx()) {
        (void)id;
        if (order->name() == "welcome_back") {
            ++extra;
            continue;
        }
        if (order->isSpecial()) continue;
        ++ordinary;
        if (order->EvaluateOrderPrice() < 100) ++cheap;
    }
    EXPECT_EQ(extra, ordinary > 6 ? 0 : std::max(0, 2 - cheap)) << "enough cheap orders to earn coins at once";
    run.StepFrames(30);
    run.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, WelcomeBackInTheApp, ::testing::Values(Size{1080, 1920}, Size{720, 1280}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

} // namespace

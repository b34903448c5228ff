#include "MergeScreenApp.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/OrderRewardBar.h"
#include "orders/panel/OrderRewardView.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/rx/MessageBroker.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "rewards/currency/EnergyStorage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <typeindex>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Orders = Orchardy::Scripts::Orders;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using Activated = Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage;
using appscreens::MergeScreenApp;

std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

int TokensOn(const Orders::OrderData& order) {
    int32_t amount = 0;
    return order.reward().TryGet<Orders::MiniMergeEnergyOrderReward>(amount) ? amount : 0;
}

// One start of the game over a data folder: the remote configuration
// schedules "mm_bakery" from an hour after the first start, for three hours,
// from level 1; the hour passes as soon as the boot reaches gameplay.
struct TokensRun : MergeScreenApp {
    explicit TokensRun(platform::Vector2 screen, const std::filesystem::path* kept = nullptr,
                       std::chrono::nanoseconds alreadyPassed = {})
        : MergeScreenApp(screen) {
        size = screen;
        Core::ServerTime::SetClocks(&clock, &clock);
        clock.Advance(alreadyPassed);
        // A restart finds the data folder the last start left, before anything opens it.
        if (kept) std::filesystem::copy(*kept, dir.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        // The shipped tables, but every order from price 4 on is marked while the cap allows, so the
        // orders left after the claim carry tokens too.
        resourcesDir = dir.path() / "resources";
        std::filesystem::copy(testsupport::SourceDir() / "Orchardy" / "Resources", resourcesDir,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        nlohmann::json config = nlohmann::json::parse(std::ifstream(resourcesDir / "Data" / "mm_bakery_eventConfig.json"));
        config.at(0)["orderTokensChance"] = "1";
        std::ofstream(resourcesDir / "Data" / "mm_bakery_eventConfig.json") << config.dump();
        beforeBoot = [this, kept] {
            if (kept) return;
            const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
            const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
            nlohmann::json schedule = nlohmann::json::array(
                {{{"featureName", "MiniMergeTokensSpecialEvent"}, {"startDate", Stamp(now + std::chrono::hours(1))},
                  {"endDate", Stamp(now + std::chrono::hours(4))}, {"configId", "mm_bakery"}, {"comingSoonHours", 1}}});
            std::ofstream(dir.path() / "data" / "remote_config.json") << nlohmann::json{
                {"values",
                 {{"event_calendar_schedule", schedule.dump()}, {"mini_merge_tokens_enabled", true}, {"mini_merge_tokens_min_level", 1}}}}
                                                                        .dump();
        };
        activations = rx::MessageBroker::Default()
                          .Receive<Activated>()
                          .Subscribe([this](const Activated& m) {
                              if (m.name() == std::optional<std::string>("MiniMergeTokensSpecialEvent")) ++announced;
                          });
        inGameplay = [this] {
            comingSoonAtBoot = Event().isComingSoonActiveRx().Value();
            activeAtBoot = Event().isActivated();
            if (!activeAtBoot) PassSeconds(3600 + 5);
        };
    }
    ~TokensRun() {
        activations.Dispose();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }

    MM::MiniMergeTokensEvent& Event() { return *boot->container().Resolve<MM::MiniMergeTokensEvent>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    Orders::OrdersPanelView& panel() { return *sceneContainer().Resolve<Orders::OrdersPanelView>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Orders::OrderView* Card(int32_t id) {
        Orders::IOrderView* view = nullptr;
        return panel().TryGetOrderView(id, view) ? dynamic_cast<Orders::OrderView*>(view) : nullptr;
    }
    std::shared_ptr<Orders::OrderData> FirstOrderWithTokens() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && TokensOn(*order) > 0 && order->status() == Orders::EOrderStatus::Open) return order;
        return nullptr;
    }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    void PassSeconds(int seconds) {
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
    // The player's way: the ingredients dragged onto the pot cells, a tap on the pot, the brewing's wait, a tap on its claim.
    void BrewAndClaim(const std::shared_ptr<Orders::OrderData>& order) {
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        const auto& potCells = state().specialCells();
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            Orchardy::Scripts::MergeField::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            ASSERT_NE(cell, nullptr);
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
        StepFrames(5);
        ASSERT_EQ(orders().preparedMatchedOrderRx().Value(), order->id()) << "the pot cells prepare the order with tokens";
        InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
        ASSERT_TRUE(pots().activePotRx().Value()->isBusy()) << "the tap started the brewing";
        StepFrames(270);
        const auto brewing = pots().activePotRx().Value()->potionCraftEventRx().Value();
        ASSERT_NE(brewing, nullptr);
        PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
        ASSERT_EQ(order->status(), Orders::EOrderStatus::Completed);
        Tools::PotView& pot = *table().PotAt(0);
        ASSERT_TRUE(pot.isClaimShown());
        InProcessApp::Tap(ScreenOfButton(*pot.claimButton()));
        StepFrames(60 * 4);
    }
    // Saved as the game saves on quit, and the data folder kept for the next start.
    void Quit(const std::filesystem::path& kept) {
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        passed = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.UtcNow().time_since_epoch()) - startedAt;
        EndRun();
        std::filesystem::copy(dir.path(), kept, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    std::chrono::nanoseconds startedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.UtcNow().time_since_epoch());
    std::chrono::nanoseconds passed{};
    rx::Disposable activations;
    int announced = 0;
    bool comingSoonAtBoot = false, activeAtBoot = false;
};

struct MiniMergeTokensInTheApp : testing::TestWithParam<platform::Vector2> {};

// The whole life of a run as the player meets it: it starts on the game's
// clock, a marked order's card carries tokens, brewing and claiming it puts
// them into the board's energy, a restart resumes the run without announcing
// it again, and its end takes the tokens off the open orders.
TEST_P(MiniMergeTokensInTheApp, AScheduledRunMarksOrdersPaysTheirTokensResumesAfterARestartAndEnds) {
    const std::string sizeName = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    {
        TokensRun run(GetParam());
        ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
        EXPECT_TRUE(run.comingSoonAtBoot) << "an hour ahead the run is announced as coming soon";
        EXPECT_FALSE(run.activeAtBoot);
        MM::MiniMergeTokensEvent& event = run.Event();
        ASSERT_TRUE(event.isActivated()) << "the calendar woke at the start";
        EXPECT_EQ(event.configId(), "mm_bakery");
        EXPECT_EQ(run.announced, 1);
        ASSERT_NE(event.energy(), nullptr);
        EXPECT_EQ(event.energy()->amount(), 10) << "a new run starts with the bakery's tokens";

        const auto order = run.FirstOrderWithTokens();
        ASSERT_NE(order, nullptr) << "the merge screen opened during the run has orders with tokens";
        EXPECT_EQ(TokensOn(*order), 2);
        run.StepFrames(30);
        Orders::OrderView* card = run.Card(order->id());
        ASSERT_NE(card, nullptr);
        Orders::OrderRewardView* tokens = card->rewardBar()->ViewOf(std::type_index(typeid(Orders::MiniMergeEnergyOrderReward)));
        ASSERT_NE(tokens, nullptr) << "the card shows the tokens";
        EXPECT_TRUE(tokens->node().activeInHierarchy());
        run.Shot("mini_merge_tokens_order_card_" + sizeName + ".png");

        ASSERT_NO_FATAL_FAILURE(run.BrewAndClaim(order));
        EXPECT_FALSE(run.orders().ordersRx().Contains(order->id())) << "the claimed order leaves the board";
        EXPECT_EQ(event.energy()->amount(), 12) << "the order's tokens reached the board's energy";
        run.boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        const nlohmann::json record =
            nlohmann::json::parse(run.engine.localPlatform()->preferences().GetString("MiniMergeTokensEvent", "null"));
        ASSERT_TRUE(record.is_object()) << "the save holds the run's record";
        EXPECT_EQ(record.value("configId", ""), "mm_bakery");
        EXPECT_EQ(record.value("energyAmount", 0), 12);
        run.Quit(kept.path());
        passed = run.passed;
    }

    const std::filesystem::path keptPath = kept.path();
    TokensRun next(GetParam(), &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToMergeScreen());
    MM::MiniMergeTokensEvent& event = next.Event();
    EXPECT_TRUE(next.activeAtBoot) << "the run resumes at the first calendar call";
    EXPECT_EQ(next.announced, 0) << "a resumed run is not announced again";
    ASSERT_NE(event.energy(), nullptr);
    EXPECT_EQ(event.energy()->amount(), 12);
    const auto marked = next.FirstOrderWithTokens();
    ASSERT_NE(marked, nullptr) << "orders of the resumed run still carry tokens";
    for (const auto& [id, open] : next.orders().ordersRx())
        EXPECT_EQ(TokensOn(*open) > 0, event.saveData().orderDecisions.at(id)) << "order " << id << " keeps its decision";

    next.PassSeconds(4 * 3600);
    EXPECT_FALSE(event.isActivated()) << "the run's own timer ended it";
    for (const auto& [id, open] : next.orders().ordersRx()) EXPECT_EQ(TokensOn(*open), 0) << "order " << id << " lost its tokens";
    next.StepFrames(30);
    if (Orders::OrderView* card = next.Card(marked->id())) {
        EXPECT_EQ(card->rewardBar()->ViewOf(std::type_index(typeid(Orders::MiniMergeEnergyOrderReward))), nullptr);
    }
    next.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTokensInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace

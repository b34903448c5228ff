#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/panel/OrderView.h"
#include "orders/panel/OrdersPanelView.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Orders = Orchardy::Scripts::Orders;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
using appscreens::MergeScreenApp;

std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }

std::string TravelerItemOf(const Orders::OrderData& order) {
    for (const auto& reward : order.extraRewards())
        if (MM::MiniMergeTravelerEvent::IsTravelerReward(reward)) return reward.id();
    return "";
}

// One start of the game over a data folder whose remote configuration
// switches the traveler on and schedules "mm_voyage" from an hour after the
// first start; the hour passes as soon as the boot reaches gameplay.
struct VoyageRun : MergeScreenApp {
    explicit VoyageRun(platform::Vector2 screen, const std::filesystem::path* kept = nullptr, std::chrono::nanoseconds alreadyPassed = {})
        : MergeScreenApp(screen) {
        size = screen;
        Core::ServerTime::SetClocks(&clock, &clock);
        clock.Advance(alreadyPassed);
        if (kept) std::filesystem::copy(*kept, dir.path(), std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        beforeBoot = [this, kept] {
            if (kept) return;
            const auto deviceNow = std::chrono::duration_cast<std::chrono::milliseconds>(clock.UtcNow().time_since_epoch()).count();
            const Core::DateTime now = Core::DateTime::FromUnixMilliseconds(deviceNow);
            const nlohmann::json shipped =
                nlohmann::json::parse(std::ifstream(testsupport::SourceDir() / "assets" / "platform" / "remote_config.json"));
            nlohmann::json schedule = nlohmann::json::array(
                {{{"featureName", "MiniMergeTravelerSpecialEvent"}, {"startDate", Stamp(now + std::chrono::hours(1))},
                  {"endDate", Stamp(now + std::chrono::hours(30))}, {"configId", "mm_voyage"}, {"comingSoonHours", 1}}});
            std::ofstream(dir.path() / "data" / "remote_config.json") << nlohmann::json{
                {"values",
                 {{"event_calendar_schedule", schedule.dump()},
                  {"mini_merge_traveler_enabled", true},
                  {"mini_merge_traveler_min_level", 1},
                  {"mini_merge_traveler_balance", shipped.at("values").at("mini_merge_traveler_balance")}}}}
                                                                        .dump();
        };
        inGameplay = [this] {
            comingSoonAtBoot = Event().isComingSoonActiveRx().Value();
            if (!Event().isActivated()) PassSeconds(3600 + 5);
        };
    }
    ~VoyageRun() { Core::ServerTime::SetClocks(nullptr, nullptr); }

    MM::MiniMergeTravelerEvent& Event() { return *boot->container().Resolve<MM::MiniMergeTravelerEvent>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    Orders::OrdersPanelView& panel() { return *sceneContainer().Resolve<Orders::OrdersPanelView>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Tools::PotTableRenderer& table() { return *root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Orders::OrderView* Card(int32_t id) {
        Orders::IOrderView* view = nullptr;
        return panel().TryGetOrderView(id, view) ? dynamic_cast<Orders::OrderView*>(view) : nullptr;
    }
    std::shared_ptr<Orders::OrderData> FirstOrderWithItem() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && !TravelerItemOf(*order).empty() && order->status() == Orders::EOrderStatus::Open) return order;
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
        ASSERT_EQ(orders().preparedMatchedOrderRx().Value(), order->id()) << "the pot cells prepare the order with the traveler item";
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
    void Quit(const std::filesystem::path& kept) {
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
        passed = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.UtcNow().time_since_epoch()) - startedAt;
        EndRun();
        std::filesystem::copy(dir.path(), kept, std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }

    std::chrono::nanoseconds startedAt = std::chrono::duration_cast<std::chrono::nanoseconds>(clock.UtcNow().time_since_epoch());
    std::chrono::nanoseconds passed{};
    bool comingSoonAtBoot = false;
};

struct MiniMergeTravelerInTheApp : testing::TestWithParam<platform::Vector2> {};

// The calendar starts the voyage on the game's clock, an order's card shows
// its traveler item in the extra slot, brewing and claiming the order puts
// the item on the run's pending stack, and a restart keeps it there.
TEST_P(MiniMergeTravelerInTheApp, AScheduledVoyagePutsItsOrderItemsOnThePendingStackAndKeepsThemAcrossARestart) {
    const std::string sizeName = std::to_string(int(GetParam().x)) + "x" + std::to_string(int(GetParam().y));
    testsupport::TempDir kept;
    std::chrono::nanoseconds passed{};
    std::vector<std::string> stack;
    {
        VoyageRun run(GetParam());
        ASSERT_NO_FATAL_FAILURE(run.BootToMergeScreen());
        EXPECT_TRUE(run.comingSoonAtBoot) << "an hour ahead the voyage is coming soon";
        MM::MiniMergeTravelerEvent& event = run.Event();
        ASSERT_TRUE(event.isActivated()) << "the calendar started the voyage";
        EXPECT_EQ(event.configId(), "mm_voyage");
        EXPECT_EQ(event.currentStage(), 1);
        const int seeded = event.queue().count();
        EXPECT_EQ(seeded, 3) << "the run starts with the balance's initial items";

        const auto order = run.FirstOrderWithItem();
        ASSERT_NE(order, nullptr) << "orders of the merge screen carry traveler items";
        const std::string item = TravelerItemOf(*order);
        run.StepFrames(30);
        Orders::OrderView* card = run.Card(order->id());
        ASSERT_NE(card, nullptr);
        platform::ui::RectTransform* slot = nullptr;
        ASSERT_TRUE(card->TryGetExtraRewardSlotAnchor(0, slot));
        EXPECT_TRUE(slot->node().activeInHierarchy()) << "the card shows the item in its extra slot";
        run.Shot("mini_merge_traveler_order_card_" + sizeName + ".png");

        ASSERT_NO_FATAL_FAILURE(run.BrewAndClaim(order));
        EXPECT_EQ(event.queue().count(), seeded + 1) << "the claimed order's item waits on the pending stack";
        EXPECT_EQ(event.queue().pendingItemIds().back(), item);
        stack = event.queue().pendingItemIds();
        run.Quit(kept.path());
        passed = run.passed;
    }
    const std::filesystem::path keptPath = kept.path();
    VoyageRun next(GetParam(), &keptPath, passed);
    ASSERT_NO_FATAL_FAILURE(next.BootToMergeScreen());
    ASSERT_TRUE(next.Event().isActivated()) << "the voyage resumes";
    EXPECT_EQ(next.Event().queue().pendingItemIds(), stack) << "the restart kept the stack";
    next.EndRun();
}

INSTANTIATE_TEST_SUITE_P(Phones, MiniMergeTravelerInTheApp, testing::Values(platform::Vector2{1080, 1920}, platform::Vector2{720, 1280}));

} // namespace

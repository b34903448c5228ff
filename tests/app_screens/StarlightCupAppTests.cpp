#include "MergeScreenApp.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/starlight_cup/StarlightCupSpecialEvent.h"
#include "events/vitrage/VitrageSpecialEvent.h"
#include "events/hat_trick/HatTrickSpecialEvent.h"
#include "rewards/service/IPendingRewardService.h"
#include "merge_screen/pot_table/PotTableRenderer.h"
#include "merge_screen/pot_table/PotView.h"
#include "merge_screen/tools/IPlayerInventoryService.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "merge_screen/tools/pots/PotionCraftEvent.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "support/TempDir.h"
#include "ui/views/TypeNames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Field = Orchardy::Scripts::MergeField;
namespace Tools = Orchardy::Scripts::MergeScreen::Tools;
namespace Orders = Orchardy::Scripts::Orders;
namespace Cup = Orchardy::Scripts::Events::StarlightCup;
namespace Vitrage = Orchardy::Scripts::Events::Vitrage;
using appscreens::MergeScreenApp;

std::string Stamp(Core::DateTime at) { return at.ToIso8601().substr(0, 19) + "Z"; }
platform::UtcTime ToDevice(Core::DateTime at) { return platform::UtcTime(std::chrono::milliseconds(at.ToUnixMilliseconds())); }

const Core::DateTime kStart = *Core::DateTime::FromParts(2027, 3, 3, 9, 0, 0);
const Core::DateTime kEnd = kStart + std::chrono::hours(24 * 7);

// A cup and a vitrage from an hour ago to a week on, from the data folder's schedule.
void WriteSchedule(const std::filesystem::path& root, bool hatTrick = false) {
    const nlohmann::json schedule = hatTrick ? nlohmann::json::array(
        {{{"featureName", "HatTrickSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "hat_trick_meadow"}, {"comingSoonHours", 0}}}) : nlohmann::json::array(
        {{{"featureName", "StarlightCupSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "starlight_cup_config_base"}, {"comingSoonHours", 0}},
         {{"featureName", "VitrageSpecialEvent"}, {"startDate", Stamp(kStart - std::chrono::hours(1))},
          {"endDate", Stamp(kEnd)}, {"configId", "vitrage_tower"}, {"comingSoonHours", 0}}});
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / "data" / "remote_config.json")
        << nlohmann::json{{"values", {{"event_calendar_schedule", schedule.dump()}, {"sticker_collection_min_level", 30}}}}.dump();
}

struct CupRun : MergeScreenApp {
    CupRun(const std::filesystem::path& folder, platform::UtcTime at) : MergeScreenApp({540, 960}) {
        size = {540, 960};
        InProcessApp::root = folder;
        clock.SetUtc(at);
        Core::ServerTime::SetClocks(&clock, &clock);
    }
    ~CupRun() {
        if (boot && boot->container().started()) CloseEverything();
        EndRun();
        Core::ServerTime::SetClocks(nullptr, nullptr);
    }
    void CloseEverything() {
        for (int i = 0; i < 20 && !windows().openWindowsRx().Items().empty(); ++i) {
            windows().CloseAll("test");
            StepFrames(60);
        }
    }
    void Quit() {
        CloseEverything();
        boot->container().Resolve<Core::ISaveService>()->SaveAll(Core::ESaveLoadReason::AppQuit);
    }
    std::shared_ptr<Cup::StarlightCupSpecialEvent> cup() { return boot->container().Resolve<Cup::StarlightCupSpecialEvent>(); }
    std::shared_ptr<Orchardy::Scripts::Events::HatTrick::HatTrickSpecialEvent> hatTrick() {
        return boot->container().Resolve<Orchardy::Scripts::Events::HatTrick::HatTrickSpecialEvent>();
    }
    std::shared_ptr<Vitrage::VitrageSpecialEvent> vitrage() { return boot->container().Resolve<Vitrage::VitrageSpecialEvent>(); }
    // Vitrage currency waiting to land on the field, and already on it.
    int VitrageItems() {
        int n = 0;
        for (const auto& reward : boot->container().Resolve<Orchardy::Scripts::Rewards::IPendingRewardService>()->mergeFieldPendingRewards())
            n += reward.id.rfind("VitrageCurrency", 0) == 0;
        for (int32_t i = 0; i < state().cellTotalCount(); ++i)
            if (auto* cell = state()[i]; cell && cell->hasItem()) n += cell->itemReactive()->descriptor().categoryId == "VitrageCurrency";
        return n;
    }
    Tools::PotTableRenderer& table() { return *MergeScreenApp::root()->Find("PotTableRenderer")->GetComponent<Tools::PotTableRenderer>(); }
    Tools::IPotTableService& pots() { return *sceneContainer().Resolve<Tools::IPotTableService>(); }
    Orders::IOrdersService& orders() { return *sceneContainer().Resolve<Orders::IOrdersService>(); }
    platform::Vector2 ScreenOfWorld(platform::Vector3 at) { return camera()->camera().WorldToScreenPoint({at.x, at.y}); }
    platform::Vector2 ScreenOfButton(platform::ui::Button& button) {
        platform::Vector3 c[4];
        button.node().GetComponent<platform::ui::RectTransform>()->GetWorldCorners(c);
        return ScreenOfWorld({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2, 0});
    }
    std::shared_ptr<Orders::OrderData> FirstOpenOrder() {
        for (const auto& [id, order] : orders().ordersRx())
            if (order && order->status() == Orders::EOrderStatus::Open && !order->requirements.empty()) return order;
        return nullptr;
    }
    std::string OpenWindows() {
        std::string names;
        for (const auto& [type, state] : windows().openWindowsRx()) names += Core::TypeNames::FullName(type) + " ";
        return names;
    }
    void PassSeconds(int seconds) {
        clock.Advance(std::chrono::seconds(seconds));
        StepFrames(90);
    }
    // An order brewed in the first pot and claimed by taps; the cup points it carried.
    int BrewAndClaimAnOrder() {
        boot->container().Resolve<Tools::IPlayerInventoryService>()->SetPotLockState(0, Tools::EToolLockState::ReadyToUnlock);
        StepFrames(90);
        auto order = FirstOpenOrder();
        if (!order) return -1;
        auto reward = order->reward().Find<Orders::StarlightCupPointsOrderReward>();
        if (!reward) return -2;
        if (!order->reward().Find<Orders::VitrageCurrencyOrderReward>()) return -6;
        const auto& potCells = state().specialCells();
        for (size_t i = 0; i < order->requirements.size() && i < potCells.size(); ++i) {
            const auto& ingredient = order->requirements[i];
            Field::HexCell* cell = Place(ingredient.categoryId() + std::to_string(ingredient.lvl()));
            if (!cell) return -3;
            Drag(*cell, ScreenOf(*potCells[i]));
            StepFrames(30);
        }
        StepFrames(5);
        InProcessApp::Tap(ScreenOfWorld(table().PotAt(0)->node().position()));
        if (!pots().activePotRx().Value()->isBusy()) return -4;
        const auto brewing = pots().activePotRx().Value()->potionCraftEventRx().Value();
        PassSeconds(static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(brewing->timer().leftTimeRx().Value()).count()) + 2);
        if (!table().PotAt(0)->isClaimShown()) return -5;
        InProcessApp::Tap(ScreenOfButton(*table().PotAt(0)->claimButton()));
        StepFrames(60 * 4);
        return reward->amount();
    }
};

// A player of level 11 on the merge screen: the calendar's cup and vitrage
// start, a round begins on the balloon the player picks, a brewed order
// claimed by taps moves the player's track and queues vitrage currency on the
// field, a merge by a drag adds a cup point, and a restart resumes both.
TEST(StarlightCupInTheApp, TheCupAndTheVitrageStartEarnFromOrdersAndMergesAndResumeAfterARestart) {
    testsupport::TempDir folder;
    WriteSchedule(folder.path());
    platform::UtcTime quitAt;
    int points = 0;
    size_t racers = 0;
    {
        CupRun run(folder.path(), ToDevice(kStart));
        run.BootToMergeScreen(11);
        auto cup = run.cup();
        ASSERT_TRUE(cup->isEventActiveRx().Value()) << "the scheduled run started at level 11";
        auto vitrage = run.vitrage();
        ASSERT_TRUE(vitrage->isEventActiveRx().Value()) << "the vitrage's run started too";
        ASSERT_NE(vitrage->currentVitrageConfig(), nullptr);
        EXPECT_EQ(vitrage->currentVitrageConfig()->vitrageId, "vitrage_tower");
        EXPECT_EQ(cup->saveData().eventId, "StarlightCupSpecialEvent_2027-03-03-08-00");
        ASSERT_TRUE(run.OpenWindows().empty()) << "the balloon choice, not in this build, holds nothing up: " << run.OpenWindows();
        run.StepFrames(240);
        // The presentation window's go button, as it will call it.
        cup->StartNewRound("balloon_lagoon");
        ASSERT_NE(cup->saveData().roundData, nullptr);
        racers = cup->saveData().roundData->tracks.size();
        EXPECT_EQ(racers, 5u);
        run.CloseEverything();

        const int orderPoints = run.BrewAndClaimAnOrder();
        ASSERT_GT(orderPoints, 0) << "the order was brewed and claimed (" << orderPoints << ")";
        auto* track = cup->saveData().roundData->playerTrack();
        EXPECT_EQ(track->currentPoints, orderPoints) << "the claimed order's points reached the player's track";
        EXPECT_GE(run.VitrageItems(), 1) << "the claimed order's vitrage currency waits for or sits on the field";

        Field::HexCell* a = run.Place("PlantItem4");
        Field::HexCell* b = run.Place("PlantItem4");
        ASSERT_TRUE(a && b);
        run.StepFrames(30);
        run.Drag(*a, run.ScreenOf(*b), /*release*/ false);
        run.StepFrames(30);
        run.backend.Release().NextFrame();
        run.StepFrames(60);
        ASSERT_TRUE(b->hasItem());
        EXPECT_EQ(b->itemReactive()->descriptor().id, "PlantItem5");
        EXPECT_EQ(track->currentPoints, orderPoints + 1) << "a merge into level 5 pays a point";
        points = track->currentPoints;
        run.Shot("starlight_cup_merge_screen.png");
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    CupRun run(folder.path(), quitAt + std::chrono::hours(1));
    ASSERT_TRUE(run.BootToGameplay());
    run.StepFrames(120);
    auto cup = run.cup();
    EXPECT_TRUE(cup->isEventActiveRx().Value());
    ASSERT_NE(cup->saveData().roundData, nullptr);
    EXPECT_EQ(cup->saveData().roundData->tracks.size(), racers);
    EXPECT_EQ(cup->saveData().roundData->playerTrack()->currentPoints, points);
    EXPECT_EQ(cup->selectedBalloonId(), "balloon_lagoon");
    ASSERT_NE(cup->timer(), nullptr);
    EXPECT_EQ(cup->timer()->endTime(), kEnd) << "the resumed run keeps its end";
    EXPECT_NE(cup->roundController(), nullptr) << "the opponents race on";
    auto vitrage = run.vitrage();
    EXPECT_TRUE(vitrage->isEventActiveRx().Value()) << "the vitrage resumes";
    EXPECT_EQ(vitrage->timer()->endTime(), kEnd);
    EXPECT_EQ(vitrage->saveData().eventId, "VitrageSpecialEvent_2027-03-03-08-00");
}

// A player of level 12 on the merge screen: the calendar's hat trick begins
// its first stage there, the stage's item made on the field is delivered to
// the stage order, and a restart resumes the second stage with its deadline.
TEST(HatTrickInTheApp, AStageBeginsOnTheMergeScreenIsDeliveredFromTheFieldAndResumesAfterARestart) {
    using Orchardy::Scripts::Events::HatTrick::EHatTrickRunState;
    testsupport::TempDir folder;
    WriteSchedule(folder.path(), true);
    platform::UtcTime quitAt;
    Core::DateTime deadline{};
    {
        CupRun run(folder.path(), ToDevice(kStart));
        run.BootToMergeScreen(12);
        run.StepFrames(240);
        auto event = run.hatTrick();
        ASSERT_EQ(event->stateRx().Value(), EHatTrickRunState::Running) << "the first stage began with the merge screen";
        ASSERT_NE(event->stageOrderRx().Value(), nullptr);
        EXPECT_EQ(event->stageOrderRx().Value()->name(), "HatTrickSpecialEvent_0");
        run.CloseEverything();
        Field::HexCell* cell = run.Place("PlantItem3");
        ASSERT_NE(cell, nullptr);
        run.StepFrames(30);
        ASSERT_TRUE(event->isStageReadyRx().Value()) << "the field holds the stage's item";
        event->ClaimStage(platform::Rect{});
        run.StepFrames(60 * 3);
        EXPECT_EQ(event->saveData().stageIndex, 1) << "the item flew off the field and the stage was delivered";
        EXPECT_FALSE(cell->hasItem());
        EXPECT_EQ(event->stageOrderRx().Value()->name(), "HatTrickSpecialEvent_1");
        deadline = event->saveData().stageDeadline;
        run.Shot("hat_trick_merge_screen.png");
        run.Quit();
        quitAt = run.clock.UtcNow();
    }
    CupRun run(folder.path(), quitAt + std::chrono::minutes(5));
    run.BootToMergeScreen(12);
    run.StepFrames(120);
    auto event = run.hatTrick();
    EXPECT_EQ(event->stateRx().Value(), EHatTrickRunState::Running);
    EXPECT_EQ(event->saveData().stageIndex, 1);
    EXPECT_EQ(event->stageTimer().endTime(), deadline) << "the live stage keeps its deadline";
    ASSERT_NE(event->stageOrderRx().Value(), nullptr) << "the order is made again on the merge screen";
    EXPECT_EQ(event->stageOrderRx().Value()->name(), "HatTrickSpecialEvent_1");
}

} // namespace

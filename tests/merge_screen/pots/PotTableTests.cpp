/*
 * Checks the pot table from outside: which pot it asks for when an order is prepared, what a tap
 * answers, how a brewing ends, and what a save keeps and a load restores. The usual path is to
 * unlock pots, make the table, create an order, lay its items on the pot cells, tap, and let time
 * pass. Results show in the pots, the order's status and the messages, analytics and requests the
 * world gathers. Saved brewings name their order by id, so the orders a record should find are
 * created before it is loaded.
 */
#include "merge_screen/pots/PotsWorld.h"

#include "support/LogLines.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using namespace potstest;

namespace {

// Each test gets a new `world`. Tests with a list of cases build a fresh PotsWorld per case, which
// takes over the global server clocks and clears them when it dies, so `world` stays unused in
// those tests.
class PotTableTest : public ::testing::Test {
protected:
    PotsWorld world;
};

// Pot states for the switch cases: L locked, F free, C completed, N nearly done
// (120 s left), S slow (121 s left).
void Arrange(PotsWorld& world, const std::string& pots) {
    // The string is read by pot index and needs at least five characters. Pots are unlocked and
    // filled after the table is made, so the cases also rely on it following live changes. "SSNSC"
    // gives pots 0, 1 and 3 121 s, pot 2 120 s and pot 4 a completed order.
    world.Make();
    for (int i = 0; i < 5; ++i) {
        const char state = pots[static_cast<size_t>(i)];
        if (state == 'L') continue;
        world.Unlock({i});
        if (state == 'F') continue;
        auto order = world.Order({"Berry" + std::to_string(i + 1)});
        auto brewing = PotionCraftEvent::Start(world.Pot(i), order, Seconds(state == 'S' ? 121 : 120), world.wallet->gems, 20,
                                               true, &world.orders.loop);
        if (state == 'C') order->SetStatus(EOrderStatus::Completed);
    }
}

TEST_F(PotTableTest, APreparedOrderTurnsTheTableToTheNearestUsablePot) {
    struct Case {
        const char* what;
        std::string pots;
        int active;
        std::vector<int32_t> requests;
    };
    // The rows fix the order of choice: a free pot, then a completed one, then one with 120 s
    // left. Distance decides only within a group, and the lower index wins a tie. From pot 0 in
    // "SCSFL" the free pot 3 beats the completed pot 1; from pot 1 in "SSNSC" the completed pot 4,
    // three away, beats pot 2, one away. No request means the table stays where it is.
    const std::vector<Case> cases = {
        {"the active pot is free", "FFFFF", 2, {}},
        {"pots 1 and 3 free: the lower at equal distance", "FFCFF", 2, {1}},
        {"only pot 4 free, counted along the row", "CCCCF", 0, {4}},
        {"a free pot beats a nearer completed one", "SCSFL", 0, {3}},
        {"no free pot: the nearest completed one", "SSNSC", 1, {4}},
        {"no free pot and the active one completed: stay", "CSSSS", 0, {}},
        {"the active pot is locked", "LLFLL", 0, {2}},
        {"no free or completed pot: one with two minutes left", "SSSNL", 0, {3}},
        {"a pot with 121 s left is no target", "SSSSL", 0, {}},
        {"locked pots are never targets", "SLLLL", 0, {}},
    };
    for (const auto& c : cases) {
        PotsWorld fresh;
        Arrange(fresh, c.pots);
        fresh.table->SetActivePot(c.active);
        fresh.Order({"Leaf2"});
        fresh.Prepare({"Leaf2"});
        // -1 stands for no prepared order. Without this check, the rows that expect no request
        // would also pass if the order had never been matched.
        ASSERT_NE(fresh.orders.service->preparedMatchedOrderRx().Value(), -1) << c.what;
        EXPECT_EQ(fresh.requests, c.requests) << c.what;
        EXPECT_EQ(fresh.table->activePotRx().Value()->posIndex(), c.active) << c.what << ": the view turns the table";
    }
}

TEST_F(PotTableTest, WithoutAnActivePotAPreparedOrderOnlyLogs) {
    world.Unlock({0, 1});
    // Index 7 lies outside the pots' 0 to 4, so this table loads without an active pot.
    world.Make(PotTableService::SaveData{7, {}});
    EXPECT_EQ(world.table->activePotRx().Value(), nullptr);
    world.Order({"Leaf2"});
    const int before = testsupport::LogLinesWith("Active pot is null");
    world.Prepare({"Leaf2"});
    EXPECT_EQ(testsupport::LogLinesWith("Active pot is null"), before + 1);
    EXPECT_TRUE(world.requests.empty());
    EXPECT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::None);
}

TEST_F(PotTableTest, OnlyTheActivePotSaysItIsActive) {
    world.Make();
    world.table->SetActivePot(3);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(world.Pot(i)->isActiveRx().Value(), i == 3) << i;
    world.table->SetActivePot(5);
    world.table->SetActivePot(-1);
    EXPECT_EQ(world.table->activePotRx().Value()->posIndex(), 3) << "outside 0 to 4 is ignored";
    world.inventory->SetPotActiveSkin(3, "owl");
    EXPECT_EQ(world.Pot(3)->skinIdRx().Value(), "owl");
}

TEST_F(PotTableTest, ATapBrewsThePreparedOrder) {
    // No active pot is set here: a table loaded from its defaults starts on pot 0, and the tests
    // that tap without SetActivePot count on that.
    world.Unlock({0, 1, 2});
    world.Make();
    auto order = world.Order({"Leaf2", "Berry1"}, 300);
    world.Order({"Leaf3"});
    world.Prepare({"Leaf2", "Berry1"});
    ASSERT_EQ(world.orders.service->preparedMatchedOrderRx().Value(), order->id());

    EXPECT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::TriggerCraft);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(world.orders.Cell(i, 0).isEmpty()) << "pot cell " << i;
    EXPECT_EQ(order->status(), EOrderStatus::InProgress);
    ASSERT_EQ(world.table->potionCraftEventsRx().Count(), 1u);
    const auto brewing = world.table->potionCraftEventsRx()[0];
    EXPECT_EQ(brewing->potData(), world.Pot(0));
    EXPECT_EQ(brewing->boostPercentage(), 20);
    // Started carries the brewing's end, not its start. The clock has not moved since the tap, so
    // Epoch() is still the start and the 300 s order ends at Epoch() + 300 s.
    EXPECT_EQ(world.messages, (std::vector<Msg>{{Msg::EStatus::Started, order->id(), PotsWorld::Epoch() + Seconds(300)}}));
    ASSERT_EQ(world.analytics.size(), 1u);
    EXPECT_EQ(world.analytics[0].orderData, order);
    EXPECT_EQ(world.analytics[0].totalOrders, 2);
    // Three pots are unlocked and one has just begun to brew, so 3 - 1 = 2; the locked pots 3 and
    // 4 are in neither count.
    EXPECT_EQ(world.analytics[0].freeCauldrons, 2) << "counted after the brewing started";
    EXPECT_EQ(world.analytics[0].totalCauldrons, 3);
    EXPECT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::PotIsBusy);
}

TEST_F(PotTableTest, ATapAnswersWhatStandsInTheWay) {
    struct Case {
        const char* what;
        bool unlocked;
        std::string potState; // "", "running", "completed"
        std::vector<std::tuple<int, int, std::string>> items;
        EPotInteractionStatus status;
    };
    // The first three rows have the right item on a pot cell, so they show that a locked,
    // completed or running pot answers before the prepared order counts. In the last two the pot
    // is free and the items decide: none at all, or Leaf2 at column 3, row 2, away from the pot
    // cells at columns 0 to 2 of row 0.
    const std::vector<Case> cases = {
        {"a locked pot", false, "", {{0, 0, "Leaf2"}}, EPotInteractionStatus::PotIsLocked},
        {"a completed brewing", true, "completed", {{0, 0, "Leaf2"}}, EPotInteractionStatus::ClaimOrder},
        {"a running brewing", true, "running", {{0, 0, "Leaf2"}}, EPotInteractionStatus::PotIsBusy},
        {"nothing on the pots", true, "", {}, EPotInteractionStatus::NothingToCraft},
        {"the items on ordinary cells", true, "", {{3, 2, "Leaf2"}}, EPotInteractionStatus::WrongIngredientsPlacement},
    };
    for (const auto& c : cases) {
        PotsWorld fresh;
        if (c.unlocked) fresh.Unlock({0});
        fresh.Make();
        fresh.Order({"Leaf2"});
        if (!c.potState.empty()) {
            auto busy = fresh.Order({"Berry4"});
            PotionCraftEvent::Start(fresh.Pot(0), busy, Seconds(300), fresh.wallet->gems, 20, true, &fresh.orders.loop);
            if (c.potState == "completed") busy->SetStatus(EOrderStatus::Completed);
        }
        for (const auto& [col, row, id] : c.items) fresh.orders.Put(col, row, id);
        fresh.orders.Frame();
        EXPECT_EQ(fresh.table->TriggerActivePot(), c.status) << c.what;
        EXPECT_TRUE(fresh.analytics.empty()) << c.what;
    }
}

TEST_F(PotTableTest, WithTheClaimLockTheCompletedBrewingKeepsItsPotUntilTheClaim) {
    world.Unlock({0});
    world.Make();
    auto order = world.Order({"Leaf2"}, 60);
    world.Prepare({"Leaf2"});
    ASSERT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::TriggerCraft);
    world.Pass(60);
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
    EXPECT_TRUE(world.Pot(0)->isBusy());
    EXPECT_TRUE(world.Pot(0)->isCompleted());
    EXPECT_EQ(world.table->potionCraftEventsRx().Count(), 1u);
    EXPECT_EQ(world.Messages(Msg::EStatus::Completed), (std::vector<Msg>{{Msg::EStatus::Completed, order->id(), {}}}));
    // A pot can thus be busy and counted as empty at once: the count goes by running countdowns,
    // not by isBusy().
    EXPECT_EQ(world.table->GetEmptyPotCount(), 1) << "a finished countdown is not running";

    // Removing the order is how a claim ends. It ends the brewing and frees the pot, without
    // repeating the message sent when the countdown finished.
    world.orders.service->RemoveOrder(order->id());
    EXPECT_FALSE(world.Pot(0)->isBusy());
    EXPECT_EQ(world.table->potionCraftEventsRx().Count(), 0u);
    EXPECT_EQ(world.Messages(Msg::EStatus::Completed).size(), 1u) << "no second Completed";
}

TEST_F(PotTableTest, WithoutTheClaimLockTheEndFreesThePot) {
    // The lock is on when a test sets nothing, as the one above shows. It is switched off before
    // Make, so the table has the value from the start.
    world.remote->bools[PotTableService::kClaimLockKey] = false;
    world.Unlock({0});
    world.Make();
    EXPECT_FALSE(world.table->isClaimLockEnabled());
    auto order = world.Order({"Leaf2"}, 60);
    world.Prepare({"Leaf2"});
    ASSERT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::TriggerCraft);
    world.Pass(60);
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
    EXPECT_FALSE(world.Pot(0)->isBusy());
    EXPECT_EQ(world.table->potionCraftEventsRx().Count(), 0u);
    EXPECT_EQ(world.Messages(Msg::EStatus::Completed).size(), 1u);
}

TEST_F(PotTableTest, AnOrderRemovedWhileBrewingFreesItsPot) {
    world.Unlock({0});
    world.Make();
    auto order = world.Order({"Leaf2"}, 600);
    world.Prepare({"Leaf2"});
    ASSERT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::TriggerCraft);
    world.orders.service->RemoveOrder(order->id());
    EXPECT_FALSE(world.Pot(0)->isBusy());
    EXPECT_EQ(world.table->potionCraftEventsRx().Count(), 0u);
    // Completed here says that the brewing is over, not that it ran its course: the order was
    // removed with the full 600 s left.
    EXPECT_EQ(world.Messages(Msg::EStatus::Completed), (std::vector<Msg>{{Msg::EStatus::Completed, order->id(), {}}}));
    world.Pass(700);
    EXPECT_EQ(world.Messages(Msg::EStatus::Completed).size(), 1u);
}

// The local notices must hear of every move of a brewing's end.
TEST_F(PotTableTest, BoostsAndTheSkipperAnnounceTheNewEnd) {
    world.Unlock({0});
    world.Make();
    auto order = world.Order({"Leaf2"}, 600);
    world.Prepare({"Leaf2"});
    ASSERT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::TriggerCraft);
    const auto brewing = world.table->potionCraftEventsRx()[0];
    // The clock stands still through these steps, so every end counts from the same moment. The
    // boost takes 20 percent of 600 s, which is 120 s, and leaves 480; the skip of 80 s leaves
    // 400. Each change sends Started again with the moved end.
    brewing->TryBoost();
    world.table->activePotRx().Value()->SkipTime(80);
    const auto at = PotsWorld::Epoch();
    EXPECT_EQ(world.Messages(Msg::EStatus::Started),
              (std::vector<Msg>{{Msg::EStatus::Started, order->id(), at + Seconds(600)},
                                {Msg::EStatus::Started, order->id(), at + Seconds(480)},
                                {Msg::EStatus::Started, order->id(), at + Seconds(400)}}));
    // 1000 s is more than the 400 s left, so the brewing ends. The two frames give a repeated
    // message the chance to show up.
    brewing->SkipTime(1000);
    world.orders.Frame();
    world.orders.Frame();
    EXPECT_EQ(world.Messages(Msg::EStatus::Started).size(), 3u) << "a cut to nothing is an end, not a new start";
    EXPECT_EQ(world.Messages(Msg::EStatus::Completed).size(), 1u);
    EXPECT_EQ(order->status(), EOrderStatus::Completed);
}

TEST_F(PotTableTest, TheRecordNamesEachBrewingByItsTimesAndTheCompletedByTheirOrder) {
    world.Unlock({0, 1, 2});
    world.Make();
    world.table->SetActivePot(2);
    const auto at = PotsWorld::Epoch();
    auto running = world.Order({"Leaf2"});
    auto paused = world.Order({"Leaf3"});
    auto done = world.Order({"Leaf4"});
    // An entry holds start, end, pot index, order id, paused flag and boost percentage; the
    // leading 2 is the active pot. The first brewing has 300 s to go, the second is paused with a
    // span of 200 s, and the third ended 10 s ago.
    const PotTableService::SaveData record{
        2,
        {{at, at + Seconds(300), 0, running->id(), false, 10},
         {at, at + Seconds(200), 1, paused->id(), true, 20},
         {at - Seconds(50), at - Seconds(10), 2, done->id(), false, 0}}};
    world.Make(record);
    world.Pass(30);
    const auto save = world.table->GetSave();
    ASSERT_TRUE(save);
    EXPECT_EQ(save->activePotIndex, 2);
    ASSERT_EQ(save->craftEvents.size(), 3u);
    EXPECT_EQ(save->craftEvents[0], (PotTableService::CraftEvent{at, at + Seconds(300), 0, running->id(), false, 10}));
    EXPECT_EQ(save->craftEvents[1], (PotTableService::CraftEvent{at, at + Seconds(200), 1, paused->id(), true, 20}))
        << "a paused brewing keeps its last start";
    // This entry was loaded as -50 s to -10 s with 0 percent and is saved as -10 s to -10 s with
    // 20: the old start and percentage do not survive completion.
    EXPECT_EQ(save->craftEvents[2], (PotTableService::CraftEvent{at - Seconds(10), at - Seconds(10), 2, done->id(), false, 20}))
        << "completed: the order's status time twice, the fresh percentage";

    const nlohmann::json json = *save;
    EXPECT_TRUE(json.at("activeSkins").is_null());
    // 300 s less the 30 s that passed is 270 s, or 4:30.
    EXPECT_EQ(json.at("craftEvents")[0].at("leftTime"), "00:04:30");
    EXPECT_EQ(json.at("craftEvents")[1].at("leftTime"), "00:03:20") << "paused: the whole span";
    EXPECT_EQ(json.get<PotTableService::SaveData>(), *save) << "leftTime is not read back";
    EXPECT_EQ(nlohmann::json::parse("{}").get<PotTableService::SaveData>(), PotTableService::SaveData{});
}

TEST_F(PotTableTest, LoadingFinishesWhatEndedAwayAndResumesTheRest) {
    world.Unlock({0, 1, 2, 3});
    world.Make();
    const auto at = PotsWorld::Epoch();
    auto ended = world.Order({"Leaf2"});
    auto running = world.Order({"Leaf3"});
    auto paused = world.Order({"Leaf4"});
    auto claimed = world.Order({"Berry2"});
    claimed->SetStatus(EOrderStatus::Completed, at - Seconds(500));
    // Each entry takes its own way through loading: pot 0 ended 100 s ago, pot 1 has 200 of 300 s
    // left, pot 2 is paused with a past end, pot 3's order is already completed, pot 9 does not
    // exist and order 999 is not on the board. The last two are logged and skipped, which leaves
    // four brewings.
    const PotTableService::SaveData record{
        1,
        {{at - Seconds(400), at - Seconds(100), 0, ended->id(), false, 20},
         {at - Seconds(100), at + Seconds(200), 1, running->id(), false, 10},
         {at - Seconds(900), at - Seconds(800), 2, paused->id(), true, 20},
         {at - Seconds(900), at + Seconds(800), 3, claimed->id(), false, 20},
         {at, at + Seconds(10), 9, running->id(), false, 20},
         {at, at + Seconds(10), 4, 999, false, 20}}};
    const int missingPot = testsupport::LogLinesWith("Pot with index 9 not found");
    const int missingOrder = testsupport::LogLinesWith("Order with id 999 not found");
    world.Make(record);
    EXPECT_EQ(testsupport::LogLinesWith("Pot with index 9 not found"), missingPot + 1);
    EXPECT_EQ(testsupport::LogLinesWith("Order with id 999 not found"), missingOrder + 1);
    EXPECT_EQ(world.table->activePotRx().Value()->posIndex(), 1);

    EXPECT_EQ(ended->status(), EOrderStatus::Completed);
    EXPECT_EQ(ended->statusUpdateTimestamp(), at - Seconds(100)) << "completed at the stored end";
    EXPECT_TRUE(world.Pot(0)->isCompleted());
    EXPECT_EQ(claimed->statusUpdateTimestamp(), at - Seconds(500)) << "already completed: no new stamp";
    EXPECT_TRUE(world.Pot(3)->isCompleted());
    EXPECT_FALSE(world.Pot(4)->isBusy()) << "a vanished order's pot is free";

    const auto& resumed = world.Pot(1)->potionCraftEventRx().Value();
    ASSERT_TRUE(resumed);
    EXPECT_EQ(resumed->timer().leftTimeRx().Value(), Seconds(200));
    EXPECT_EQ(resumed->boostPercentage(), 10);
    const auto& restarted = world.Pot(2)->potionCraftEventRx().Value();
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(restarted->isPaused());
    // The stored end is 800 s in the past, yet a paused brewing is not finished for that: it gets
    // its span back, 900 - 800 = 100 s, and stays paused.
    EXPECT_EQ(restarted->timer().leftTimeRx().Value(), Seconds(100)) << "paused: the whole span of its last start";
    EXPECT_EQ(world.Messages(Msg::EStatus::Started),
              (std::vector<Msg>{{Msg::EStatus::Started, running->id(), at + Seconds(200)},
                                {Msg::EStatus::Started, paused->id(), at + Seconds(100)}}))
        << "only restarted brewings announce a start";
    EXPECT_TRUE(world.Messages(Msg::EStatus::Completed).empty());
    EXPECT_EQ(world.table->potionCraftEventsRx().Count(), 4u);

    world.Pass(300);
    EXPECT_EQ(running->status(), EOrderStatus::Completed);
    EXPECT_EQ(paused->status(), EOrderStatus::InProgress) << "a paused brewing does not tick";
}

TEST_F(PotTableTest, WithoutTheClaimLockABrewingThatEndedAwayLeavesThePotFree) {
    world.remote->bools[PotTableService::kClaimLockKey] = false;
    world.Unlock({0});
    world.Make();
    const auto at = PotsWorld::Epoch();
    auto ended = world.Order({"Leaf2"});
    world.Make(PotTableService::SaveData{0, {{at - Seconds(400), at - Seconds(100), 0, ended->id(), false, 20}}});
    EXPECT_EQ(ended->status(), EOrderStatus::Completed);
    EXPECT_FALSE(world.Pot(0)->isBusy());
    EXPECT_EQ(world.table->potionCraftEventsRx().Count(), 0u);
}

TEST_F(PotTableTest, OnlyAnAppResumeRealignsTheCountdowns) {
    world.Unlock({0, 1});
    world.Make();
    const auto at = PotsWorld::Epoch();
    auto order = world.Order({"Leaf2"});
    auto other = world.Order({"Leaf3"});
    const PotTableService::SaveData record{
        0, {{at, at + Seconds(300), 0, order->id(), false, 20}, {at, at + Seconds(100), 1, other->id(), false, 20}}};
    world.Make(record);
    const auto brewing = world.Pot(0)->potionCraftEventRx().Value();
    // The boost takes 20 percent of 300 s, so the live end moves to at + 240 s while the record
    // still says at + 300 s. That gap shows whether a reload touched the countdown.
    brewing->TryBoost();
    const auto boosted = brewing->timer().endTime();
    for (auto reason : {Core::ESaveLoadReason::ResolverRegister, Core::ESaveLoadReason::Cheat}) {
        world.table->ReloadSave(record, reason);
        EXPECT_EQ(brewing->timer().endTime(), boosted);
    }
    // The clock is moved directly, not with Pass, so no countdown ticks and the reload itself has
    // to finish pot 1. Pot 0 then has 300 - 150 = 150 s left; from the boosted end it would be 90.
    world.clock.Advance(std::chrono::seconds(150));
    world.table->ReloadSave(record, Core::ESaveLoadReason::AppResume);
    EXPECT_EQ(brewing->timer().leftTimeRx().Value(), Seconds(150)) << "back on the stored end";
    EXPECT_EQ(other->status(), EOrderStatus::Completed) << "ended while away";
    EXPECT_EQ(other->statusUpdateTimestamp(), at + Seconds(100));

    // Release takes the brewing out of pot 0, so the record now names one the table no longer has.
    world.Pot(0)->potionCraftEventRx().Value()->Release();
    const int before = testsupport::LogLinesWith("PotionCraftEvent with pot index 0 not found");
    world.table->ReloadSave(record, Core::ESaveLoadReason::AppResume);
    EXPECT_EQ(testsupport::LogLinesWith("PotionCraftEvent with pot index 0 not found"), before + 1);
}

TEST_F(PotTableTest, CountsAreOfUnlockedPots) {
    // Pots 1 and 3 stay locked and have no brewing, but must not count as empty. The tap then
    // takes one of three: 2.
    world.Unlock({0, 2, 4});
    world.Make();
    EXPECT_EQ(world.table->GetUnlockedPotCount(), 3);
    EXPECT_EQ(world.table->GetEmptyPotCount(), 3);
    auto order = world.Order({"Leaf2"});
    world.Prepare({"Leaf2"});
    ASSERT_EQ(world.table->TriggerActivePot(), EPotInteractionStatus::TriggerCraft);
    EXPECT_EQ(world.table->GetEmptyPotCount(), 2);
}

} // namespace

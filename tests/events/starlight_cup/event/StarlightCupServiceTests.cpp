#include "StarlightCupWorld.h"

#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "support/LogLines.h"

#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace {

using namespace cuptest;
using MergeField::HexCell;

// A cell holding an item of the chain kind `type` at `lvl`.
std::unique_ptr<HexCell> CellWith(int32_t lvl, MergeField::EItemType type = MergeField::EItemType::Item) {
    auto cell = std::make_unique<HexCell>(0, MergeField::HexCoordinates{}, 0, 0, false);
    MergeField::ItemDescriptor descriptor{"Bread" + std::to_string(lvl), "Bread", lvl, type, "Bread", false};
    cell->itemReactive(std::make_shared<MergeField::FieldItem>(descriptor, MergeField::HexCoordinates{}));
    return cell;
}

// Order prices and the points their cup reward carries: the price times 0.35, halves to even.
TEST(StarlightCupPoints, AnOrdersPointsAreItsPriceTimesZeroPointThreeFive) {
    const std::pair<int32_t, int32_t> cases[] = {{1, 1}, {10, 4}, {30, 10}, {70, 24}, {100, 35}};
    CupWorld world;
    world.Start();
    world.RunningRound();
    world.Bind();
    for (const auto& [price, points] : cases) {
        auto order = world.AddOrder(price);
        auto reward = order->reward().Find<Orders::StarlightCupPointsOrderReward>();
        ASSERT_NE(reward, nullptr) << "an order added while the round runs carries the reward";
        EXPECT_EQ(reward->amount(), points) << price;
        EXPECT_EQ(reward->priority(), 900);
        EXPECT_EQ(reward->ToString(), "x" + std::to_string(points));
    }
    EXPECT_EQ(Orders::CoinsOrderReward::EvaluateAmount(0, Orders::StarlightCupPointsOrderReward::CURRENCY_FACTOR), 1)
        << "an order worth nothing still pays a point";
}

// Points from merges and orders reach the player's track and stop at the
// target; an order already carrying the reward is not given a second.
TEST(StarlightCupPoints, MergesPayTheLevelLessFourAndPromisesStopAtTheTarget) {
    CupWorld world;
    world.Start();
    auto early = world.AddOrder(26);
    world.Bind();
    world.RunningRound();
    auto& cup = *world.cup;
    auto reward = early->reward().Find<Orders::StarlightCupPointsOrderReward>();
    ASSERT_NE(reward, nullptr) << "orders already on the board get the reward when the round starts";
    world.Bind();
    EXPECT_EQ(early->reward().Find<Orders::StarlightCupPointsOrderReward>(), reward) << "a second binding adds no second reward";
    ASSERT_EQ(world.round().targetPoints, 125);

    auto four = CellWith(4), nine = CellWith(9), generator = CellWith(9, MergeField::EItemType::Generator);
    world.merges.OnNext({nullptr, four.get()});
    world.merges.OnNext({nullptr, generator.get()});
    EXPECT_TRUE(world.mergeFlights.empty()) << "level 4 and generators pay nothing";
    world.merges.OnNext({nullptr, nine.get()});
    ASSERT_EQ(world.mergeFlights.size(), 1u);
    EXPECT_EQ(world.mergeFlights[0].second, 5);
    EXPECT_EQ(cup.pointsStorage().promisedAmount(), 5);
    cup.pointsStorage().AddToBalance(5);  // the flight lands
    EXPECT_EQ(world.player().currentPoints, 5);

    cup.AddScore(115);
    EXPECT_EQ(world.player().currentPoints, 120);
    ASSERT_EQ(reward->amount(), 9);
    EXPECT_EQ(CupWorld::Claim(*early), 9);
    EXPECT_EQ(cup.pointsStorage().promisedAmount(), 125) << "with 120 of 125, an order worth 9 promises 5";
    EXPECT_EQ(world.player().currentPoints, 125) << "the landing never passes the promise";
    world.merges.OnNext({nullptr, nine.get()});
    EXPECT_EQ(world.mergeFlights.size(), 1u) << "a merge at the target promises nothing and shows no flight";
    EXPECT_TRUE(cup.isRedDotActiveRx().Value()) << "a finished player has a trophy to collect";
    EXPECT_EQ(cup.playerPlaceRx().Value(), 1);
    EXPECT_EQ(world.saves->Record().promisedPoints, 125);
}

// The streak rule: a trophy won keeps the streak and starts the next, smaller
// round at once with the same balloon; a round without one starts over.
TEST(StarlightCupRoundFlow, ClaimingWithATrophyRaisesTheStreakAndWithoutOneResetsIt) {
    CupWorld world;
    world.Start();
    world.Bind();
    world.RunningRound();
    auto& cup = *world.cup;
    EXPECT_EQ(world.round().racersCount, 5);
    const int32_t expected[] = {4, 3, 2, 2};
    for (int i = 0; i < 4; ++i) {
        cup.AddScore(world.round().targetPoints);
        world.player().isClaimed = true;  // the race window played the player's place claim
        cup.ClaimRound();
        EXPECT_EQ(cup.saveData().roundStreak, i + 1);
        EXPECT_EQ(world.round().racersCount, expected[i]);
        EXPECT_EQ(world.player().playerData.playerBalloonId, "b1");
        EXPECT_EQ(world.player().currentPoints, 0) << "a new round starts at 0";
    }
    // Each new round queued its race window; the player closes them.
    for (int i = 0; i < 6; ++i) {
        world.windows->Close<StarlightCupMainWindowData>();
        world.time.Frames(2);
    }
    world.windows->journal.clear();
    cup.ClaimRound();
    world.time.Frames(4);
    EXPECT_EQ(cup.saveData().roundStreak, 0);
    EXPECT_TRUE(world.round().isClaimed);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"open presentation auto"})) << "the balloon choice again";
    EXPECT_TRUE(cup.isRedDotActiveRx().Value()) << "a round to start";
    auto order = world.AddOrder(100);
    EXPECT_EQ(order->reward().Find<Orders::StarlightCupPointsOrderReward>(), nullptr) << "no round runs: no points on orders";
    const std::vector<std::string> tail(world.analytics.end() - 3, world.analytics.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"started 4 b1", "finished 4 2 0 false", "claimed 4 2 0 false"}));
}

// A run whose start lies ahead is announced; at the start it begins and the
// balloon choice is queued with "auto".
TEST(StarlightCupRun, ARunAheadIsComingSoonThenBeginsWithTheBalloonChoice) {
    CupWorld world;
    world.Start();
    const auto run = world.RunOf("r1", world.t0 + 2h, world.t0 + 72h);
    world.Activate(&run);
    auto& cup = *world.cup;
    EXPECT_TRUE(cup.isComingSoonActiveRx().Value());
    EXPECT_FALSE(cup.isEventActiveRx().Value());
    ASSERT_NE(cup.comingSoonTimer(), nullptr);
    EXPECT_EQ(cup.comingSoonTimer()->endTime(), world.t0 + 2h);
    EXPECT_TRUE(world.windows->journal.empty());
    world.time.Suspend(2h);
    world.time.Frames(8);
    EXPECT_FALSE(cup.isComingSoonActiveRx().Value());
    EXPECT_TRUE(cup.isEventActiveRx().Value());
    EXPECT_EQ(cup.saveData().eventId, "StarlightCupSpecialEvent_r1");
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"open presentation auto"}));
    EXPECT_EQ(world.analytics, (std::vector<std::string>{"activated StarlightCupSpecialEvent starlight_cup_config_base"}));
}

// Gates: an unknown config id, a level below the minimum, the switch.
TEST(StarlightCupRun, TheConfigIdTheLevelAndTheSwitchGateARun) {
    CupWorld world;
    world.Start();
    auto& cup = *world.cup;
    const auto wrong = world.RunOf("w", world.t0 - 1h, world.t0 + 72h, "other_config");
    const int before = testsupport::LogLinesWith("unknown configId 'other_config'");
    world.Activate(&wrong);
    EXPECT_EQ(testsupport::LogLinesWith("unknown configId 'other_config'") - before, 1);
    EXPECT_FALSE(cup.isEventActiveRx().Value());
    EXPECT_TRUE(cup.saveData().eventId.empty());

    world.progress->level.SetValue(10);
    const auto run = world.RunOf("r1", world.t0 - 1h, world.t0 + 72h);
    world.Activate(&run);
    EXPECT_FALSE(cup.isEventActiveRx().Value()) << "below level 11";
    world.progress->LevelUp(11);
    world.time.Frames(4);
    EXPECT_TRUE(cup.isEventActiveRx().Value()) << "the kept run starts on the late level-up";

    world.remote->switches["starlight_cup_special_event_enabled"] = false;
    world.Activate(&run);
    EXPECT_FALSE(cup.isEventActiveRx().Value());
    EXPECT_TRUE(cup.saveData().isFinished) << "switched off, the unfinished run is closed";
}

// The run's end in the middle of a round: the round stops unclaimed and the
// rewards leave the orders.
TEST(StarlightCupRun, TheRunsEndStopsTheRoundUnclaimed) {
    CupWorld world;
    world.Start();
    world.Bind();
    world.RunningRound();
    auto order = world.AddOrder(10);
    auto& cup = *world.cup;
    cup.AddScore(10);
    world.time.Suspend(72h);
    world.time.Frames(8);
    EXPECT_FALSE(cup.isEventActiveRx().Value());
    EXPECT_TRUE(cup.saveData().isFinished);
    EXPECT_TRUE(world.round().isFinished);
    EXPECT_FALSE(world.round().isClaimed);
    EXPECT_EQ(order->reward().Find<Orders::StarlightCupPointsOrderReward>(), nullptr);
    EXPECT_EQ(world.analytics.back(), fmt::format("finished 0 {} 10 false", world.player().place));
}

// Quit with a flight in the air: the next process shows the promised points
// on the player's track at once, keeps the run's end and opens nothing.
TEST(StarlightCupRun, ARestartResumesTheRoundWithThePromisedPoints) {
    CupWorld world;
    world.Start();
    world.Bind();
    world.RunningRound();
    auto order = world.AddOrder(30);
    order->reward().Find<Orders::StarlightCupPointsOrderReward>()->Commit();  // promised, not landed
    EXPECT_EQ(world.player().currentPoints, 0);
    const auto opponents = world.round().tracks.size();
    world.windows->CloseAll("test");
    world.windows->journal.clear();

    world.Start();
    world.time.Suspend(1h);
    const auto run = world.RunOf("r1", world.t0 - 1h, world.t0 + 72h);
    world.Activate(&run);
    auto& cup = *world.cup;
    EXPECT_TRUE(cup.isEventActiveRx().Value());
    ASSERT_NE(cup.saveData().roundData, nullptr);
    EXPECT_EQ(world.round().tracks.size(), opponents);
    EXPECT_EQ(world.player().currentPoints, 10) << "the promised points show at once";
    EXPECT_EQ(cup.timer()->endTime(), world.t0 + 72h);
    EXPECT_NE(cup.roundController(), nullptr);
    EXPECT_EQ(cup.raceProgressDataRx().Value(), cup.saveData().roundData);
    EXPECT_TRUE(world.windows->journal.empty()) << "a resumed running round opens nothing";
}

// A test run ends at midnight two days on; while it lasts a switched-off
// event keeps it, and a calendar run waits behind it.
TEST(StarlightCupRun, ATestRunEndsTwoMidnightsOnAndHoldsOffTheCalendar) {
    CupWorld world;
    world.Start();
    auto& cup = *world.cup;
    cup.Activate();
    world.time.Frames(2);
    EXPECT_TRUE(cup.saveData().isCheatRun);
    EXPECT_EQ(cup.saveData().endDate, timetest::Utc(2027, 1, 7, 0));
    EXPECT_EQ(cup.saveData().eventId.rfind("StarlightCupSpecialEvent_cheat_2027-01-05-12-00-", 0), 0u) << cup.saveData().eventId;

    world.remote->switches["starlight_cup_special_event_enabled"] = false;
    const auto run = world.RunOf("r1", world.t0 - 1h, world.t0 + 72h);
    world.Activate(&run);
    EXPECT_TRUE(cup.isEventActiveRx().Value()) << "switched off, the test run goes on";
    EXPECT_EQ(cup.pendingRun(), nullptr) << "and the incoming run is dropped";

    world.remote->switches["starlight_cup_special_event_enabled"] = true;
    world.Activate(&run);
    ASSERT_NE(cup.pendingRun(), nullptr) << "the calendar run waits behind the test run";
    world.time.Suspend(36h);
    world.time.Frames(8);
    EXPECT_EQ(cup.saveData().eventId, "StarlightCupSpecialEvent_r1");
    EXPECT_FALSE(cup.saveData().isCheatRun);
    EXPECT_TRUE(cup.isEventActiveRx().Value());
}

// The record round trip, and an empty start without one.
TEST(StarlightCupRun, TheRecordRoundTripsAndStartsEmpty) {
    CupWorld world;
    auto& cup = world.Start();
    EXPECT_FALSE(cup.savedRun().has_value());
    EXPECT_EQ(cup.saveData().roundStreak, 0);
    EXPECT_EQ(cup.selectedBalloonId(), "");
    world.Bind();
    world.RunningRound();
    cup.AddScore(40);
    const auto json = nlohmann::json(*cup.GetSave());
    EXPECT_EQ(nlohmann::json(json.get<StarlightCupSaveData>()), json);
    EXPECT_EQ(json.at("selectedBalloonId"), "b1");
    EXPECT_EQ(json.at("promisedPoints"), 40);
    EXPECT_EQ(world.saves->disk, json.dump()) << "every change is saved";
    for (auto reason : world.saves->reasons) EXPECT_EQ(reason, Core::ESaveLoadReason::None);
}

} // namespace

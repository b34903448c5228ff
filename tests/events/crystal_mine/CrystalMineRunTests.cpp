/*
 * Checks the rules of a crystal mine run on plain records, with no service, window or running
 * clock behind them. The tests build a small config and a run record, pass both to the static
 * functions of CrystalMineRun and then look at the fields those functions changed. Times are
 * handed in as arguments, so a test moves through a run's life by adding hours to one fixed
 * instant. A run goes from started to completed through its last claim, or to failed through
 * expiry or closing, and the tests follow both paths.
 */
#include "core/time/TimeTestClock.h"

#include "events/crystal_mine/CrystalMineRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

using namespace Orchardy::Scripts::Events::CrystalMine;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Flow::Calendar::CalendarEventData;
using namespace std::chrono_literals;
using S = ECrystalMineRunState;

// Targets 10, 20 and 30: thresholds 10, 30 and 60.
CrystalMineConfigBalanceData Config(std::vector<int> targets = {10, 20, 30}) {
    CrystalMineConfigBalanceData config;
    config.configId = "mine_a";
    // The list of missions is optional in the config, so it has to be emplaced before the loop can
    // push into it.
    config.missions.emplace();
    for (int target : targets) {
        CrystalMineMissionBalanceData mission;
        mission.target = target;
        mission.reward = CrystalMineRewardJson{"CoinCurrency1", "CoinCurrency", target};
        config.missions->push_back(mission);
    }
    return config;
}

const DateTime kNow = timetest::Utc(2027, 3, 1, 12);

// Starts the record through the real Start and then writes the currency directly. AddCurrency is
// bypassed, so the per-source counters and the reported mission index stay at zero whatever amount
// is asked for.
CrystalMineRunData Running(int currency = 0) {
    CrystalMineRunData data;
    CrystalMineRun::Start(data, "CrystalMineSpecialEvent_2027-03-01-00-00", "mine_a", kNow + 48h, false);
    data.currency = currency;
    return data;
}

TEST(CrystalMineRun, CumulativeTargetsDecideTheMissionsReachedAndTheProgressWithinOne) {
    const auto config = Config();
    // Pairs of currency and missions reached, placed on both sides of each threshold: 29 is one
    // short of 10 + 20 and still gives 1, while 30 gives 2.
    const std::pair<int, int> reached[] = {{0, 0}, {9, 0}, {10, 1}, {29, 1}, {30, 2}, {59, 2}, {60, 3}, {1000, 3}};
    for (const auto& [currency, missions] : reached) EXPECT_EQ(CrystalMineRun::MissionsReached(config, currency), missions) << currency;
    // Progress inside a mission is the currency less the targets before it: 35 - (10 + 20) = 5.
    // With 25 the difference would be -5, and the result stops at 0.
    EXPECT_EQ(CrystalMineRun::ProgressIn(config, 35, 2), 5);
    EXPECT_EQ(CrystalMineRun::ProgressIn(config, 25, 2), 0);
    EXPECT_EQ(CrystalMineRun::TargetsBefore(config, 5), 60) << "an index past the end counts every target";
    EXPECT_EQ(CrystalMineRun::TargetsBefore(config, 0), 0);
}

TEST(CrystalMineRun, AddingCurrencyCountsItsSourceAndReportsEachMissionOnce) {
    const auto config = Config();
    auto data = Running();
    // 31 passes the thresholds 10 and 30 in one step, so two missions are reported together. The
    // next 29 brings the total to 60 and reports just the third; later amounts find nothing new.
    EXPECT_EQ(CrystalMineRun::AddCurrency(data, config, 31, ECrystalMineSource::Merge), 2);
    EXPECT_EQ(CrystalMineRun::AddCurrency(data, config, 29, ECrystalMineSource::Orders), 1);
    EXPECT_EQ(CrystalMineRun::AddCurrency(data, config, 5, ECrystalMineSource::Bubbles), 0);
    EXPECT_EQ(CrystalMineRun::AddCurrency(data, config, 2, ECrystalMineSource::Purchases), 0);
    EXPECT_EQ(data.currency, 67);
    EXPECT_EQ(std::make_tuple(data.currencyMerge, data.currencyOrders, data.currencyBubbles, data.currencyPurchases),
              std::make_tuple(31, 29, 5, 2));
    EXPECT_EQ(data.reportedMissionIndex, 3);

    // Nothing changes for a finished run or a zero amount.
    for (S state : {S::Completed, S::Failed, S::None}) {
        auto other = Running(5);
        other.state = state;
        const auto before = other;
        // 5 + 40 would pass the thresholds 10 and 30 in a running run, so a missing state check
        // would show up both in the result and in the record.
        EXPECT_EQ(CrystalMineRun::AddCurrency(other, config, 40, ECrystalMineSource::Merge), 0);
        EXPECT_EQ(other, before);
    }
    auto zero = Running(5);
    const auto before = zero;
    EXPECT_EQ(CrystalMineRun::AddCurrency(zero, config, 0, ECrystalMineSource::Merge), 0);
    EXPECT_EQ(zero, before);
}

TEST(CrystalMineRun, ClaimingTheLastMissionCompletesARunningRunButNotAFailedOne) {
    const auto config = Config();
    auto data = Running(60);
    // With 60 collected and one mission claimed, the claim covers indices 1 and 2, given as the
    // half-open range from 1 to 3.
    data.claimedMissionIndex = 1;
    int from = -1, to = -1;
    ASSERT_TRUE(CrystalMineRun::Claim(data, config, kNow, from, to));
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(1, 3));
    EXPECT_EQ(data.lastClaimStart, 1);
    EXPECT_EQ(data.claimedMissionIndex, 3);
    EXPECT_EQ(data.state, S::Completed);
    EXPECT_EQ(data.finishDate, kNow);
    EXPECT_TRUE(data.isEndFlowPending);
    EXPECT_FALSE(CrystalMineRun::Claim(data, config, kNow, from, to)) << "nothing is left to claim";

    auto failed = Running(60);
    failed.claimedMissionIndex = 1;
    CrystalMineRun::Expire(failed);
    // Cleared by hand so that the last check of this block can tell whether the late claim sets
    // the flag again.
    failed.isEndFlowPending = false;
    ASSERT_TRUE(CrystalMineRun::Claim(failed, config, kNow + 1h, from, to));
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(1, 3));
    EXPECT_EQ(failed.state, S::Failed);
    EXPECT_EQ(failed.finishDate, failed.endDate) << "a late claim does not move the finish";
    EXPECT_FALSE(failed.isEndFlowPending);

    // 35 reaches two of the three missions, so the claim pays them and the run goes on.
    auto partial = Running(35);
    ASSERT_TRUE(CrystalMineRun::Claim(partial, config, kNow, from, to));
    EXPECT_EQ(std::make_pair(from, to), std::make_pair(0, 2));
    EXPECT_EQ(partial.state, S::Running);
}

TEST(CrystalMineRun, ExpiryCloseAndTheEndWindowGrace) {
    auto expired = Running(5);
    // The end date itself already counts as expired; one second earlier does not.
    EXPECT_FALSE(CrystalMineRun::IsExpired(expired, expired.endDate - 1s));
    EXPECT_TRUE(CrystalMineRun::IsExpired(expired, expired.endDate));
    CrystalMineRun::Expire(expired);
    EXPECT_EQ(expired.state, S::Failed);
    EXPECT_EQ(expired.finishDate, expired.endDate);
    // The grace is 24 hours from the finish date with its upper edge excluded: 23:59 is inside,
    // 24:00 is outside.
    EXPECT_TRUE(CrystalMineRun::ShouldRunEndFlow(expired, expired.finishDate + 23h + 59min));
    EXPECT_FALSE(CrystalMineRun::ShouldRunEndFlow(expired, expired.finishDate + 24h));
    EXPECT_TRUE(CrystalMineRun::ShouldRunEndFlow(expired, expired.finishDate - 5h)) << "a finish in the future is within the grace";

    auto completed = Running(60);
    int from = 0, to = 0;
    CrystalMineRun::Claim(completed, Config(), kNow, from, to);
    EXPECT_TRUE(CrystalMineRun::ShouldRunEndFlow(completed, kNow + 300h)) << "a completed run's end window has no grace";

    auto closed = Running(5);
    // Closing fails the run at the given moment, not at its planned end, and asks for no end
    // window even at that same instant.
    CrystalMineRun::Close(closed, kNow + 2h);
    EXPECT_EQ(closed.state, S::Failed);
    EXPECT_EQ(closed.finishDate, kNow + 2h);
    EXPECT_FALSE(CrystalMineRun::ShouldRunEndFlow(closed, kNow + 2h));
}

TEST(CrystalMineRun, StartNeedsThreeHoursAndResetsTheRecord) {
    CalendarEventData row;
    // Exactly three hours left is enough, one minute less is not.
    row.endDate = kNow + 3h;
    EXPECT_TRUE(CrystalMineRun::CanStart(row, kNow));
    row.endDate = kNow + 2h + 59min;
    EXPECT_FALSE(CrystalMineRun::CanStart(row, kNow));

    // Fills the record with leftovers of an earlier run. The comparison with a fresh record below
    // covers the whole struct, so a 45 or a 2 that outlived Start would fail it.
    auto data = Running(45);
    data.claimedMissionIndex = 2;
    data.isEndFlowPending = true;
    data.currencyOrders = 45;
    CrystalMineRun::Start(data, "next", "mine_b", kNow + 10h, false);
    CrystalMineRunData expected;
    expected.eventId = "next";
    expected.configId = "mine_b";
    expected.state = S::Running;
    expected.endDate = kNow + 10h;
    expected.isIntroPending = true;
    EXPECT_EQ(data, expected);
}

TEST(CrystalMineRun, TheSavedRunIsTheEndWhileRunningAndTheFinishAfterwards) {
    EXPECT_FALSE(CrystalMineRun::ToSavedRun(CrystalMineRunData{}).has_value());
    auto running = Running();
    running.isCheatRun = true;
    const auto live = CrystalMineRun::ToSavedRun(running);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->endDate, running.endDate);
    EXPECT_FALSE(live->isFinished);
    EXPECT_TRUE(live->isProtected) << "a running test run is protected";

    // The saved run now carries the finish, one hour from kNow, in place of the planned end at 48
    // hours, and its protection is gone.
    CrystalMineRun::Close(running, kNow + 1h);
    const auto done = CrystalMineRun::ToSavedRun(running);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->eventId, running.eventId);
    EXPECT_EQ(done->endDate, kNow + 1h);
    EXPECT_TRUE(done->isFinished);
    EXPECT_FALSE(done->isProtected);
}

TEST(CrystalMineRun, PayoutsRoundThroughSinglePrecisionHalvesToEven) {
    struct Case {
        float price;
        int points;
    };
    // Halves go to the even neighbour: 10 x 0.35 = 3.5 gives 4, 30 x 0.35 = 10.5 gives 10 and 90 x
    // 0.35 = 31.5 gives 32. Prices 1 and 0 would round to 0 and are lifted to the minimum of 1.
    for (const auto& c : {Case{1, 1}, Case{10, 4}, Case{30, 10}, Case{90, 32}, Case{0, 1}})
        EXPECT_EQ(CrystalMineRun::OrderPoints(c.price, 0.35), c.points) << c.price;
    // Bubbles round the same way, 2.5 to 2 and 1.5 to 2, but have no minimum: 0.25 stays 0.
    EXPECT_EQ(CrystalMineRun::BubblePoints(5, 0.5), 2);
    EXPECT_EQ(CrystalMineRun::BubblePoints(3, 0.5), 2);
    EXPECT_EQ(CrystalMineRun::BubblePoints(1, 0.25), 0);
    EXPECT_EQ(CrystalMineRun::BubblePoints(3, 1.0), 3);
    EXPECT_EQ(CrystalMineRun::BubblePoints(4, 1.5), 6);
    for (int level : {1, 2, 3, 4}) EXPECT_EQ(CrystalMineRun::MergePoints(level, 4), 0) << level;
    // Merges pay the levels above the second argument, here 7 - 4 = 3, and nothing at or below it.
    EXPECT_EQ(CrystalMineRun::MergePoints(7, 4), 3);
    EXPECT_EQ(CrystalMineRun::MergePoints(6, 4), 2);
}

TEST(CrystalMineRun, TheRecordSurvivesItsJsonForm) {
    auto data = Running(40);
    data.currencyMerge = 15;
    data.currencyOrders = 25;
    data.claimedMissionIndex = 1;
    data.lastClaimStart = 0;
    data.reportedMissionIndex = 2;
    data.isEndFlowPending = true;
    // Goes through text, not just through a json object, so the written form is what gets read
    // back.
    const auto back = nlohmann::json::parse(nlohmann::json(data).dump()).get<CrystalMineRunData>();
    EXPECT_EQ(back, data);
    try {
        (void)nlohmann::json::parse(R"({"state": 9})").get<CrystalMineRunData>();
        // Reached when the parse accepts the state. The try block is used because the message is
        // checked as well as the type of the exception.
        ADD_FAILURE() << "an unknown state is damage, not a run";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "state: 9 is no crystal mine run state");
    }
}

} // namespace

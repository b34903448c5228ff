/*
 * Drives the weekly goals service over a stepped clock and checks what it tells the game: state,
 * timers, toasts, reward promises, analytics and saves. A typical test builds a World, calls
 * Start, feeds ReportProgress to complete tasks, then ClaimTask to turn them into tokens,
 * milestones and a star. Time moves with World::Hours while the app runs, or by suspending the
 * clock between Dispose and the next Start for a closed app. Expected numbers rest on the table in
 * WeeklyGoalsWorld.h and on a calendar whose week 0 opens on 1 January 2024. The last test reads
 * JSON records without a service.
 */
#include "WeeklyGoalsWorld.h"

#include "quests/weekly_goals/IWeeklyGoalsTaskController.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

using namespace weeklygoals;
using namespace std::chrono_literals;
using Quests::EWeeklyGoalsDayState;
using Quests::EWeeklyGoalsTaskState;
using Core::TimeSpan;

// Places of the tasks within a day, following the row order of Table(), where 2 is CollectCoins.
// ClaimTask and World::Task take them as the task index, so reordering those rows breaks the tests
// here.
constexpr int kLogin = 0, kMerges = 1, kOrders = 3, kEnergy = 4;

// Counts the calls a controller gets, so a test can tell a restart for a new week from a plain
// activation. The service receives a raw pointer, so the object has to outlive its registration.
struct CountingController final : Quests::IWeeklyGoalsTaskController {
    explicit CountingController(EWeeklyGoalsTaskType kind) : kind(kind) {}
    EWeeklyGoalsTaskType kind;
    int activations = 0, deactivations = 0, resets = 0;
    EWeeklyGoalsTaskType type() const override { return kind; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void Reset() override { ++resets; }
};

// The start time alone decides which days can be unlocked and when both timers end. Thursday noon
// is index 3, so days 0 to 3 are ready, 12h remain to midnight and 3 * 24h + 12h to the next
// Monday.
TEST(WeeklyGoalsServiceTest, FirstActivationOpensTheDaysUpToTodayAndArmsBothTimers) {
    const struct {
        const char* name;
        Core::DateTime start;
        int dayIndex;
        TimeSpan dayDue, weekDue;
    } cases[] = {
        {"Monday midnight", Utc(2024, 1, 8), 0, 24h, 7 * 24h},
        {"Thursday noon", Utc(2024, 1, 11, 12), 3, 12h, 3 * 24h + 12h},
        {"Sunday evening", Utc(2024, 1, 14, 18), 6, 6h, 6h},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world(c.start);
        auto service = world.Start();
        ASSERT_TRUE(service->isActiveRx().Value());
        EXPECT_EQ(world.state().dayIndex(), c.dayIndex);
        EXPECT_EQ(world.state().weekSinceEpoch(), 1);
        for (int d = 0; d < 7; ++d)
            EXPECT_EQ(world.Day(d), d <= c.dayIndex ? EWeeklyGoalsDayState::ReadyToUnlock : EWeeklyGoalsDayState::Locked) << d;
        EXPECT_EQ(service->timer().leftTimeRx().Value(), c.dayDue);
        EXPECT_EQ(service->weeklyTimer().leftTimeRx().Value(), c.weekDue);
        // The table has four milestone rows but two of them share the threshold 60, which leaves
        // three milestones.
        EXPECT_EQ(world.state().milestoneCount(), 3);
        EXPECT_EQ(world.saves->saves, 1) << "the new week is saved";
    }
}

TEST(WeeklyGoalsServiceTest, CalendarWeeksCycleThroughTheVariants) {
    // With three variants, week 3 is back at variant 0. The 5h offset starts each world inside
    // Monday rather than on the edge of the week.
    for (int week = 0; week < 4; ++week) {
        World world(Utc(2024, 1, 1) + TimeSpan(7 * week * 24h) + 5h);
        world.Start();
        EXPECT_EQ(world.state().weekSinceEpoch(), week);
        EXPECT_EQ(world.state().configVariantIndex(), week % 3) << week;
    }
}

TEST(WeeklyGoalsServiceTest, SwitchAndLevelGateDecideTheFirstActivationOnly) {
    {
        World world(Utc(2024, 1, 8, 9));
        world.remote->bools["weekly_goals_enabled"] = false;
        auto service = world.Start();
        EXPECT_FALSE(service->isActiveRx().Value());
        // Before activation there is no state object, so World::state() must not be used in this
        // block.
        EXPECT_EQ(service->state(), nullptr);
        EXPECT_FALSE(service->GetSave().has_value()) << "nothing is written before activation";
    }
    {
        World world(Utc(2024, 1, 8, 9));
        // Level 7 is just below the gate and the remote config is still loading, so neither
        // condition is met when the service starts.
        world.progress->level.SetValue(7);
        world.remote->state.SetValue(Core::ELoadingState::Loading);
        auto service = world.Start();
        world.remote->state.SetValue(Core::ELoadingState::Loaded);
        EXPECT_FALSE(service->isActiveRx().Value());
        // The level property still reads 7 here: the 8 on the late stream is what opens the gate.
        world.progress->lateLevel.OnNext(8);
        EXPECT_TRUE(service->isActiveRx().Value()) << "the level's presentation ended at the gate";
        // Saved active: a later start runs whatever the switch says.
        world.remote->bools["weekly_goals_enabled"] = false;
        world.remote->state.SetValue(Core::ELoadingState::Loading);
        world.Restart();
        EXPECT_TRUE(world.service->isActiveRx().Value());
    }
}

TEST(WeeklyGoalsServiceTest, ReportsCountOnEveryDayButOnlyUnlockedCompletionsToastAndWaitForClaims) {
    World world(Utc(2024, 1, 9, 10)); // Tuesday: Monday and Tuesday open
    auto service = world.Start();
    int changes = 0;
    rx::CompositeDisposable subs;
    service->onTaskProgressChangedRx().Subscribe([&](const rx::Unit&) { ++changes; }).AddTo(subs);

    // One of the two merges needed: progress without a completion, so no toast yet.
    service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 1);
    EXPECT_EQ(world.toasts->shown.size(), 0u);
    service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 1);
    // Every day's merge task completes at once; the two unlocked ones toast in day order.
    for (int d = 0; d < 7; ++d) EXPECT_EQ(world.Task(d, kMerges), EWeeklyGoalsTaskState::Completed);
    // Analytics counts the completions on locked days too, unlike the toasts and the claim count.
    EXPECT_EQ(world.tasksCompleted, 7);
    ASSERT_EQ(world.toasts->shown.size(), 2u);
    EXPECT_EQ(world.toasts->shown[0]->dayIndex(), 0);
    EXPECT_EQ(world.toasts->shown[1]->dayIndex(), 1);
    EXPECT_EQ(world.toasts->shown[0]->lastAchievedGoal(), 0);
    EXPECT_EQ(service->tasksToClaim().Value(), 2);
    // One signal per report, although each report moved a task on all seven days.
    EXPECT_EQ(changes, 2);

    // A later report: tasks done before it set where the next toast's bar starts.
    service->ClaimTask(0, kMerges);
    service->ReportProgress(EWeeklyGoalsTaskType::SpendEnergy, 10);
    ASSERT_EQ(world.toasts->shown.size(), 4u);
    EXPECT_EQ(world.toasts->shown[2]->lastAchievedGoal(), 0);
    service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 5);
    EXPECT_EQ(world.toasts->shown.size(), 4u) << "nothing left open";

    // Wednesday's completed tasks join the count when the day unlocks.
    world.Hours(14);
    EXPECT_EQ(world.Day(2), EWeeklyGoalsDayState::ReadyToUnlock);
    EXPECT_EQ(service->tasksToClaim().Value(), 5) << "Tue merges, Mon/Tue energy, Wed merges and energy";
}

TEST(WeeklyGoalsServiceTest, ClaimPaysTokensAndEveryMilestoneReachedInOrder) {
    World world(Utc(2024, 1, 8, 10));
    auto service = world.Start();
    service->ReportProgress(EWeeklyGoalsTaskType::CompleteOrders, 1);
    service->ReportProgress(EWeeklyGoalsTaskType::SpendEnergy, 10);

    auto first = service->ClaimTask(0, kOrders); // 30 tokens: the first milestone exactly
    EXPECT_EQ(world.state().tokens(), 30);
    ASSERT_NE(first.taskRewardPromise, nullptr);
    EXPECT_EQ(first.taskRewardPromise->data(), Rewards::RewardData("CoinCurrency1", 25, "CoinCurrency"));
    // Milestone promises are keyed by milestone index and hold just those this claim reached, so
    // the second batch below has an entry 1 and no entry 0.
    ASSERT_EQ(first.milestoneRewardPromises.size(), 1u);
    EXPECT_EQ(first.milestoneRewardPromises.at(0)->data(), Rewards::RewardData("CoinCurrency1", 50, "CoinCurrency"));
    EXPECT_EQ(world.state().milestone(0).state(), EWeeklyGoalsTaskState::Claimed);

    auto second = service->ClaimTask(0, kEnergy); // 70: the container at 60, not the final one
    ASSERT_EQ(second.milestoneRewardPromises.size(), 1u);
    // The two rewards at 60 tokens come as one container promise, not as two promises.
    EXPECT_EQ(second.milestoneRewardPromises.at(1)->data().type(), "WeeklyGoalsMilestone");
    EXPECT_EQ(second.taskRewardPromise, nullptr) << "the task has no reward";
    // 70 tokens fall short of 100, so the final milestone stays in progress and no star is
    // reported.
    EXPECT_EQ(world.state().milestone(2).state(), EWeeklyGoalsTaskState::InProgress);
    EXPECT_TRUE(world.starsReceived.empty());
    EXPECT_EQ(world.Task(0, kEnergy), EWeeklyGoalsTaskState::Claimed);
    EXPECT_EQ(service->tasksToClaim().Value(), 0);
}

TEST(WeeklyGoalsServiceTest, ClaimOverSeveralThresholdsCompletesEachAndTheStarOnce) {
    World world(Utc(2024, 1, 14, 10)); // Sunday: every day open
    auto service = world.Start();
    service->ReportProgress(EWeeklyGoalsTaskType::SpendEnergy, 10);
    // Each energy task pays 40 tokens, so the totals run 40, 80, 120 and 160: past 30, past 60,
    // past the final 100, then beyond it with no milestone left to reach.
    service->ClaimTask(0, kEnergy);
    service->ClaimTask(1, kEnergy); // 80: milestones 30 and 60 in one claim
    auto batch = service->ClaimTask(2, kEnergy); // 120: the final one
    ASSERT_EQ(batch.milestoneRewardPromises.size(), 1u);
    EXPECT_EQ(batch.milestoneRewardPromises.at(2)->data(), Rewards::RewardData("WeeklyGoalsMilestoneFinal_2", 1, "WeeklyGoalsMilestoneFinal"));
    EXPECT_EQ(world.state().starProgress().stars(), 1);
    EXPECT_EQ(world.starsReceived, std::vector<int>{1});
    // One star is not enough for the chest; the next test gets it at three.
    EXPECT_EQ(batch.starChestPromise, nullptr);
    auto late = service->ClaimTask(3, kEnergy);
    EXPECT_TRUE(late.milestoneRewardPromises.empty());
    EXPECT_EQ(world.state().starProgress().stars(), 1) << "the star comes once a week";
}

// The cases cover what a week's end does to the stars. A third star pays the chest and the next
// week starts at 0. Missing the final milestone costs one star, so 2 becomes 1, while 0 stays 0
// and sends no message. Reaching it below three stars keeps the count, so 1 + 1 = 2 carries over.
TEST(WeeklyGoalsServiceTest, StarsCarryDropOrPayTheChestAtTheWeekChange) {
    const struct {
        const char* name;
        int starsBefore;
        bool reachFinal;
        int starsAfterClaim;
        bool chest;
        int starsNextWeek;
        // Totals carried by the star-lost messages: {1} means one message, sent with one star
        // left.
        std::vector<int> lost;
    } cases[] = {
        {"two stars, final reached", 2, true, 3, true, 0, {}},
        {"two stars, final missed", 2, false, 2, false, 1, {1}},
        {"no star, final missed", 0, false, 0, false, 0, {}},
        {"one star, final reached", 1, true, 2, false, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        World world(Utc(2024, 1, 14, 10)); // Sunday of week 1
        auto service = world.Start();
        auto saved = *service->GetSave();
        // A week yields at most one star, so the starting count is edited into a copy of the
        // record and loaded, instead of being earned over several weeks.
        saved.stars.starCount = c.starsBefore;
        world.Restart();
        world.service->Dispose();
        world.Start(saved);
        // Start has put a new service in the world, so the local pointer must follow it; the one
        // it held is already disposed.
        service = world.service;
        service->ReportProgress(EWeeklyGoalsTaskType::SpendEnergy, 10);
        // Two claims bring 80 tokens, short of 100. The third, made only in the cases that reach
        // the final milestone, brings 120.
        service->ClaimTask(0, kEnergy);
        service->ClaimTask(1, kEnergy);
        Quests::WeeklyGoalsRewardsBatch last;
        if (c.reachFinal) last = service->ClaimTask(2, kEnergy);
        EXPECT_EQ(world.state().starProgress().stars(), c.starsAfterClaim);
        EXPECT_EQ(last.starChestPromise != nullptr, c.chest);
        if (c.chest) {
            EXPECT_EQ(last.starChestPromise->data().id(), "WeeklyGoals3StarsChest");
            EXPECT_EQ(world.state().starProgress().state(), EWeeklyGoalsTaskState::Claimed);
        }
        int weeks = 0;
        rx::CompositeDisposable subs;
        service->onWeekRewardsRx().Subscribe([&](const rx::Unit&) { ++weeks; }).AddTo(subs);
        world.Hours(14); // Monday of week 2
        EXPECT_EQ(weeks, 1);
        EXPECT_EQ(world.state().weekSinceEpoch(), 2);
        EXPECT_EQ(world.state().tokens(), 0);
        EXPECT_EQ(world.state().starProgress().stars(), c.starsNextWeek);
        // A chest claimed last week does not stay claimed: star progress is open again even after
        // the count fell to 0.
        EXPECT_EQ(world.state().starProgress().state(), EWeeklyGoalsTaskState::InProgress);
        EXPECT_EQ(world.starsLost, c.lost);
    }
}

TEST(WeeklyGoalsServiceTest, MidnightsUnlockDaysInOneStepAndAClosedAppCatchesUpSilently) {
    World world(Utc(2024, 1, 8, 20));
    auto service = world.Start();
    int dayAdvances = 0;
    rx::CompositeDisposable subs;
    service->onDayAdvancedRx().Subscribe([&](const rx::Unit&) { ++dayAdvances; }).AddTo(subs);

    // Monday 20:00 plus 6 hours passes one midnight.
    world.Hours(6); // Tuesday
    EXPECT_EQ(dayAdvances, 1);
    EXPECT_EQ(world.state().dayIndex(), 1);
    service->MarkDayAsOpen(0);
    EXPECT_EQ(world.Day(0), EWeeklyGoalsDayState::Open);
    // Taken after day 0 was opened and saved, so an equal count below shows that the call for a
    // locked day wrote nothing.
    const int saves = world.saves->saves;
    service->MarkDayAsOpen(4);
    EXPECT_EQ(world.Day(4), EWeeklyGoalsDayState::Locked) << "a locked day is left alone";
    EXPECT_EQ(world.saves->saves, saves);

    // From Tuesday 02:00 to Friday 02:00 the index goes from 1 to 4 with a single signal, and the
    // days skipped over are unlocked all the same.
    world.Hours(72); // paused over three midnights: one step
    EXPECT_EQ(dayAdvances, 2);
    EXPECT_EQ(world.state().dayIndex(), 4);
    for (int d = 1; d <= 4; ++d) EXPECT_EQ(world.Day(d), EWeeklyGoalsDayState::ReadyToUnlock) << d;
    EXPECT_EQ(world.Day(0), EWeeklyGoalsDayState::Open);
    EXPECT_EQ(world.Day(5), EWeeklyGoalsDayState::Locked);

    // Closed over a midnight: the same week continues at the next start, no day step.
    service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 2);
    auto saved = *service->GetSave();
    service->Dispose();
    // No service is running when this midnight passes, so the next one has to work out the day
    // from the clock at its start.
    world.time.Suspend(24h);
    world.Start(saved);
    EXPECT_EQ(world.state().dayIndex(), 5);
    EXPECT_EQ(world.Day(5), EWeeklyGoalsDayState::ReadyToUnlock);
    // Days 0 to 5 each hold one finished merge task, which makes 6; Sunday's is finished as well
    // but still locked.
    EXPECT_EQ(world.service->tasksToClaim().Value(), 6) << "recounted over the unlocked days";
    EXPECT_EQ(world.Task(6, kMerges), EWeeklyGoalsTaskState::Completed) << "locked days keep their progress";
}

TEST(WeeklyGoalsServiceTest, ARecordOfAnEarlierWeekIsReplacedAtActivation) {
    World world(Utc(2024, 1, 10, 10));
    auto service = world.Start();
    service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 2);
    auto saved = *service->GetSave();
    service->Dispose();
    // Exactly seven days on, the weekday is the same, so the day index could not show that the
    // record is old; only the week number can.
    world.time.Suspend(7 * 24h);
    CountingController login(EWeeklyGoalsTaskType::LoginDays);
    world.Make();
    // World::Start would load and initialize in one go. Taken apart, the steps show that LoadSave
    // keeps the old week and that Initialize replaces it.
    world.service->LoadSave(saved, 1);
    EXPECT_EQ(world.state().weekSinceEpoch(), 1) << "loaded unchanged";
    world.service->RegisterTaskController(EWeeklyGoalsTaskType::LoginDays, &login);
    EXPECT_EQ(login.activations, 1) << "a loaded active record makes the feature active at once";
    world.service->Initialize();
    EXPECT_EQ(world.state().weekSinceEpoch(), 2);
    EXPECT_EQ(world.Task(2, kMerges), EWeeklyGoalsTaskState::InProgress) << "unclaimed tasks of the old week are dropped";
    // The controller was already running for the old week, so it is stopped and reset once and
    // then activated a second time for the new one.
    EXPECT_EQ(login.deactivations, 1);
    EXPECT_EQ(login.resets, 1);
    EXPECT_EQ(login.activations, 2);
    // login is declared after world and so is destroyed first, while ~World still disposes the
    // service. Deregistering drops the pointer before it dangles.
    world.service->DeregisterTaskController(EWeeklyGoalsTaskType::LoginDays); // the controller goes first
}

TEST(WeeklyGoalsServiceTest, RegistryActivatesLateControllersAndRefusesASecondOfAKind) {
    World world(Utc(2024, 1, 8, 10));
    auto service = world.Start();
    CountingController merges(EWeeklyGoalsTaskType::MakeMerges), again(EWeeklyGoalsTaskType::MakeMerges);
    // The feature is already active, so registering is itself what activates the controller.
    service->RegisterTaskController(EWeeklyGoalsTaskType::MakeMerges, &merges);
    EXPECT_EQ(merges.activations, 1);
    try {
        service->RegisterTaskController(EWeeklyGoalsTaskType::MakeMerges, &again);
        // Reached only when nothing was thrown; without it the test would pass although the second
        // controller was accepted.
        ADD_FAILURE() << "a second controller of one kind was accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Task controller for type MakeMerges is already registered.");
    }
    service->DeregisterTaskController(EWeeklyGoalsTaskType::MakeMerges);
    // Deregistering a kind that has no controller is allowed and changes nothing; the kind is free
    // for another one.
    service->DeregisterTaskController(EWeeklyGoalsTaskType::MakeMerges);
    service->RegisterTaskController(EWeeklyGoalsTaskType::MakeMerges, &again);
    EXPECT_EQ(again.activations, 1);
    // Disposing deactivates the controller still registered. It happens here, while `again` is
    // alive, and not first in ~World.
    service->Dispose();
    EXPECT_EQ(again.deactivations, 1);
}

TEST(WeeklyGoalsServiceTest, TheRecordRoundTripsUnderItsOwnKeys) {
    World world(Utc(2024, 1, 9, 10));
    auto service = world.Start();
    service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 2);
    service->ReportProgress(EWeeklyGoalsTaskType::SpendEnergy, 4);
    service->ClaimTask(0, kMerges);
    service->MarkDayAsOpen(1);
    const nlohmann::json json = *service->GetSave();
    for (const char* key : {"isActive", "configVariantIndex", "weekSinceEpoch", "dayIndex", "tokens", "days", "milestones", "starProgress"})
        EXPECT_TRUE(json.contains(key)) << key;
    // The record stores states as numbers: 2 is Claimed for a task and Open for a day. Renumbering
    // the enums would change the meaning of existing saves.
    EXPECT_EQ(json["days"][0]["tasks"][kMerges]["state"], 2);
    EXPECT_EQ(json["days"][1]["state"], 2);
    // Thursday is still locked on this Tuesday, yet its progress is saved.
    EXPECT_EQ(json["days"][3]["tasks"][kEnergy]["progress"], 4);
    EXPECT_EQ(json["tokens"], 10);
    EXPECT_EQ(json.get<Quests::WeeklyGoalsState>(), *service->GetSave());
    world.Restart();
    EXPECT_EQ(*world.service->GetSave(), json.get<Quests::WeeklyGoalsState>());
    // Only Tuesday's merge task is left to claim: Monday's is claimed and the energy tasks stand
    // at 4 of 10.
    EXPECT_EQ(world.service->tasksToClaim().Value(), 1);
}

TEST(WeeklyGoalsServiceTest, AVariantTheServiceCannotRunKeepsTheFeatureOffAndTheRecordUntouched) {
    {
        World world(Utc(2024, 1, 8, 10), Table(1, 6)); // six days
        auto service = world.Start();
        EXPECT_FALSE(service->isActiveRx().Value());
        EXPECT_EQ(service->state(), nullptr);
        EXPECT_EQ(world.saves->saves, 0);
        // With the feature off a report is ignored, so it neither creates a state nor causes a
        // save.
        service->ReportProgress(EWeeklyGoalsTaskType::MakeMerges, 5);
        EXPECT_EQ(world.saves->saves, 0);
    }
    {
        World world(Utc(2024, 1, 8, 10));
        auto service = world.Start();
        auto saved = *service->GetSave();
        // The table holds variants 0 to 2.
        saved.variantIndex = 7; // names no variant
        service->Dispose();
        world.Start(saved);
        EXPECT_FALSE(world.service->isActiveRx().Value());
        // GetSave hands back the record as loaded, so writing it out again keeps the player's
        // data.
        EXPECT_EQ(world.service->GetSave()->variantIndex, 7);
        EXPECT_TRUE(world.service->isBroken());
    }
}

TEST(WeeklyGoalsServiceTest, AClaimOfATaskNotCompletedIsReportedAndPaid) {
    World world(Utc(2024, 1, 8, 10));
    auto service = world.Start();
    // No controller is registered and nothing was reported, so the login task is unfinished; its 5
    // tokens are paid all the same.
    auto batch = service->ClaimTask(0, kLogin);
    EXPECT_EQ(world.state().tokens(), 5);
    EXPECT_EQ(world.Task(0, kLogin), EWeeklyGoalsTaskState::Claimed);
    EXPECT_EQ(service->tasksToClaim().Value(), 0) << "never below 0";
    auto outside = service->ClaimTask(9, 0);
    EXPECT_EQ(world.state().tokens(), 5) << "a place outside the week pays nothing";
    (void)batch;
    (void)outside;
}


// Every state of the week (days, tasks, milestones, the stars) is one of its
// values or damage naming where it sits: read as the first value it would
// hand a claimed reward out again or lock an open day.
TEST(WeeklyGoalsRecord, AStateThatIsNoneOfItsValuesIsDamageNamedByWhereItSits) {
    // A null second member marks a text that must be read. The others give the exact message,
    // which starts with a zero-based path to the bad value. Both kinds of state accept 0 to 2, so
    // 3 and -1 lie just outside the range.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"days":[{"state":2,"tasks":[{"state":2}]}],"milestones":[{"state":1}],"starProgress":{"state":0}})", nullptr},
        {R"({"days":[{"state":0},{"state":3}]})", "days[1].state: 3 is no weekly goals day state"},
        {R"({"days":[{"state":1,"tasks":[{"state":0},{"state":-1}]}]})", "days[0].tasks[1].state: -1 is no weekly goals task state"},
        {R"({"milestones":[{"state":2},{"state":2},{"state":5}]})", "milestones[2].state: 5 is no weekly goals task state"},
        {R"({"starProgress":{"stars":3,"state":9}})", "starProgress.state: 9 is no weekly goals task state"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        try {
            // The texts leave out keys such as tokens and dayIndex, and the first one is still
            // read: a missing field is not damage, an unknown state is.
            const auto state = nlohmann::json::parse(text).get<Quests::WeeklyGoalsState>();
            EXPECT_EQ(damage, nullptr) << "read as a state";
            ASSERT_EQ(state.days.size(), 1u);
            EXPECT_EQ(state.days[0].dayState, EWeeklyGoalsDayState::Open);
            EXPECT_EQ(state.days[0].tasks.at(0).taskState, EWeeklyGoalsTaskState::Claimed);
        } catch (const std::out_of_range& e) {
            // A null here means the valid record was refused, so the reason for the refusal is
            // printed.
            ASSERT_NE(damage, nullptr) << e.what();
            EXPECT_STREQ(e.what(), damage);
        }
    }
}

} // namespace

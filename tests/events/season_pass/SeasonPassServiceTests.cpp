/*
 * Follows a season from the calendar event to the settled record: start and resume, points and
 * levels, claims, tasks, the endless steps and the end flow. SeasonPassWorld supplies the clock,
 * the saved record, the queue, the windows and the rewards, and the tests drive the pass through
 * them. A restart is played by writing or keeping saves->disk, calling Start() for a new pass
 * object and activating the run again. Window steps need Frames() to go on, and grants stay open
 * until FinishGrants(), which lets a test stop the flow halfway.
 */
#include "events/season_pass/SeasonPassWorld.h"

#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

using namespace seasonpasstest;
using timetest::Utc;

namespace {

// Tests in this fixture can reach the members of the world directly. The member pass is replaced
// by every Start().
class SeasonPassTest : public ::testing::Test, public SeasonPassWorld {
protected:
    // A season of a week, its presentation window closed.
    SeasonPassSpecialEvent& Running() {
        Start();
        Season(t0 + 7 * 24h);
        windows->Close<SeasonPassPresentationWindowData>();
        Frames();
        // The reference belongs to this pass object. After another Start() the tests go through
        // the member again.
        return *pass;
    }
    // Adds points straight to the track, with no task and no payout behind them.
    void Pay(int points) {
        pass->AddPoints(points);
    }
    std::vector<std::string> Journal() const { return windows->journal; }
};


// A saved pass state is taken only when it is one of the passes: a damaged
// number is no Free pass (a bought pass lost) and no other pass (one given).
TEST(SeasonPassRecord, AStateThatIsNoPassIsDamageNamedByItsMember) {
    // The JSON text and the message it must cause; nullptr marks the one good record. The last
    // number is 2^32 + 1, which would turn into 1 and look like a real pass if it were cut to 32
    // bits before the range check.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"isInited":true,"state":2})", nullptr},
        {R"({"isInited":true,"state":3})", "state: 3 is no season pass state"},
        {R"({"isInited":true,"state":-1})", "state: -1 is no season pass state"},
        {R"({"isInited":true,"state":4294967297})", "state: 4294967297 is no season pass state"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        try {
            const auto record = nlohmann::json::parse(text).get<SeasonPassSaveData>();
            // Reached only when nothing was thrown, so a damaged record that is accepted fails
            // here.
            EXPECT_EQ(damage, nullptr) << "read as a pass";
            EXPECT_EQ(record.state, ESeasonPassState::Deluxe);
        } catch (const std::out_of_range& e) {
            // This catches the standard exception. The JSON library has an exception of the same
            // name that does not derive from it, so a parse error would leave the test by another
            // way.
            ASSERT_NE(damage, nullptr) << e.what();
            EXPECT_STREQ(e.what(), damage);
        }
    }
}

} // namespace

// Each case starts a new pass over an empty record and offers it one run. The remaining time may
// equal the required hours: 10 left with 10 needed starts, and 10 left with 12 needed does not.
TEST_F(SeasonPassTest, ARunStartsOnlyWithEnoughHoursLeftTheRightConfigAndItsWindowQueuedAsAuto) {
    struct Case {
        const char* name;
        int64_t minHours;
        std::chrono::hours left;
        const char* configId;
        bool starts;
    };
    const std::vector<Case> cases = {{"10 h left, 12 needed", 12, 10h, "season_pass_config_base", false},
                                     {"10 h left, 10 needed", 10, 10h, "season_pass_config_base", true},
                                     {"10 h left, none needed", 0, 10h, "season_pass_config_base", true},
                                     {"unknown config", 0, 48h, "season_pass_config_gold", false}};
    for (const auto& c : cases) {
        // Without this the record of an earlier case would be resumed and no new run would start.
        saves->disk.clear();
        windows->journal.clear();
        analytics.clear();
        auto balance = nlohmann::json::parse(kBalance);
        balance["minHoursToJoin"] = c.minHours;
        remote->texts["season_pass_special_event_balance"] = balance.dump();
        // Comes after the balance text is replaced, so that the new pass reads the hours of this
        // case.
        Start();
        const int reports = testsupport::LogLinesWith("unknown configId 'season_pass_config_gold'");
        // Measured from the present server time and not from t0, so the hours left are right
        // wherever the clock stands after the earlier cases.
        const auto run = RunOf("x", Orchardy::Scripts::Core::ServerTime::UtcNow() + c.left, c.configId);
        Activate(&run);
        EXPECT_EQ(pass->isEventActiveRx().Value(), c.starts) << c.name;
        EXPECT_EQ(pass->saveData().isInited, c.starts) << c.name;
        // A run refused for its hours or its config is dropped. It is not kept to be tried again,
        // as a run held by the level gate is.
        EXPECT_EQ(pass->pendingRun(), nullptr) << c.name;
        // The word auto shows that the window came from the queue and was not opened by the
        // player.
        EXPECT_EQ(Journal(), c.starts ? std::vector<std::string>{"open presentation auto"} : std::vector<std::string>{}) << c.name;
        // The unknown config is logged once in its own case and in no other.
        EXPECT_EQ(testsupport::LogLinesWith("unknown configId 'season_pass_config_gold'"),
                  reports + (std::string(c.configId) == "season_pass_config_gold" ? 1 : 0));
        if (c.starts) {
            EXPECT_EQ(analytics, std::vector<std::string>{"activated SeasonPassSpecialEvent season_pass_config_base"});
            // The first daily refresh wrote the record.
            EXPECT_EQ(saves->Record().eventId, "SeasonPassSpecialEvent_x");
            EXPECT_EQ(saves->Record().seasonFinishDate, run.endDate);
            // The window is closed so that it does not stay open into the next case.
            windows->Close<SeasonPassPresentationWindowData>();
            Frames();
        }
    }
}

// Three reasons not to start, one after the other. The switch and a broken balance hold the run
// back, and the level gate keeps it as pending until the player reaches level 10.
TEST_F(SeasonPassTest, TheSwitchTheLevelGateAndABrokenBalanceHoldARunBack) {
    const auto run = RunOf("s1", t0 + 72h);
    // Set before Start(). The same pass object then sees the switch turned on below without a
    // restart.
    remote->switches["season_pass_special_event_enabled"] = false;
    Start();
    Activate(&run);
    EXPECT_FALSE(pass->saveData().isInited);

    remote->switches["season_pass_special_event_enabled"] = true;
    // One level short of the gate.
    progress->level.SetValue(9);
    Activate(&run);
    EXPECT_FALSE(pass->saveData().isInited);
    ASSERT_NE(pass->pendingRun(), nullptr);
    EXPECT_EQ(pass->pendingRun()->eventId, run.eventId);
    // A report of level 9 is not enough. The pending run starts with level 10, and the calendar
    // does not have to offer it a second time.
    progress->LevelUp(9);
    Frames();
    EXPECT_FALSE(pass->saveData().isInited);
    progress->LevelUp(10);
    Frames();
    EXPECT_TRUE(pass->isEventActiveRx().Value());
    EXPECT_EQ(pass->saveData().eventId, run.eventId);
    EXPECT_EQ(pass->pendingRun(), nullptr);

    saves->disk.clear();
    // Valid JSON, but it has no offers and no levels, so the balance has no data and the run
    // cannot begin.
    remote->texts["season_pass_special_event_balance"] = "{}";
    Start();
    Activate(&run);
    EXPECT_FALSE(pass->saveData().isInited);
}

// Starts the pass over five saved records and offers the same run, s1, which ends in 72 hours. The
// record decides whether it is kept, taken to be that run, or closed.
TEST_F(SeasonPassTest, SavedRunsResumeAdoptOrCloseAsTheirRecordSays) {
    struct Case {
        const char* name;
        SeasonPassSaveData record;
        bool switchOn;
        bool incoming;
        // after the decision
        bool active;
        std::string eventId;
        bool endFlow;
        bool pending;
    };
    // A cheat run goes on even with the feature switched off, and the incoming run is neither
    // started nor kept as pending.
    SeasonPassSaveData cheat;
    cheat.isInited = true;
    cheat.eventId = "debug";
    cheat.isCheatRun = true;
    cheat.seasonFinishDate = t0 + 48h;
    // A legacy record has season numbers but no event id. As its end date equals that of the
    // incoming run, it is taken for that run and receives its id.
    SeasonPassSaveData legacySameEnd;
    legacySameEnd.isInited = true;
    legacySameEnd.seasonId = 3;
    legacySameEnd.endFlowSeasonId = 2;
    legacySameEnd.seasonFinishDate = t0 + 72h;
    // Ends after 30 hours and not 72, so it cannot be the incoming run. It keeps its empty id and
    // plays on, while the new run waits.
    SeasonPassSaveData legacyOtherEnd = legacySameEnd;
    legacyOtherEnd.seasonFinishDate = t0 + 30h;
    // Season 4 with the end flow of season 4 done counts as settled, so nothing stands in the way
    // of the new run.
    SeasonPassSaveData legacySettled = legacySameEnd;
    legacySettled.seasonId = 4;
    legacySettled.endFlowSeasonId = 4;
    legacySettled.seasonFinishDate = t0 - 24h;
    // This record names another event. It is closed although it has ten hours left, and its end
    // flow must finish before the waiting run can begin.
    SeasonPassSaveData other;
    other.isInited = true;
    other.eventId = "SeasonPassSpecialEvent_old";
    other.seasonFinishDate = t0 + 10h;
    const std::string incomingId = "SeasonPassSpecialEvent_s1";
    const std::vector<Case> cases = {
        {"cheat run with the switch off ignores the incoming run", cheat, false, true, true, "debug", false, false},
        {"legacy run with the same end is that run", legacySameEnd, true, true, true, incomingId, false, false},
        {"legacy run with another end stays protected", legacyOtherEnd, true, true, true, "", false, true},
        {"settled legacy run lets the incoming run start", legacySettled, true, true, true, incomingId, false, false},
        {"another run is closed, the incoming one waits", other, true, true, false, "SeasonPassSpecialEvent_old", true, true},
    };
    for (const auto& c : cases) {
        saves->disk = nlohmann::json(c.record).dump();
        remote->switches["season_pass_special_event_enabled"] = c.switchOn;
        // Events queued by the case before must not reach the new pass.
        NewQueue();
        Start();
        const auto run = RunOf("s1", t0 + 72h);
        Activate(c.incoming ? &run : nullptr);
        EXPECT_EQ(pass->isEventActiveRx().Value(), c.active) << c.name;
        EXPECT_EQ(pass->saveData().eventId, c.eventId) << c.name;
        EXPECT_EQ(pass->saveData().isEndFlowPending, c.endFlow) << c.name;
        EXPECT_EQ(pass->pendingRun() != nullptr, c.pending) << c.name;
        if (c.active) {
            // The timer runs to the end date in the record. For the cheat run that is 48 hours and
            // not the 72 of the incoming run.
            EXPECT_EQ(pass->timer()->endTime(), pass->saveData().seasonFinishDate) << c.name;
        }
    }
}

TEST_F(SeasonPassTest, LevelsFollowTheThresholdsAndPaidPointsRoundPerTask) {
    // Hides the member of the same name, and refers to the first pass object even after the
    // restarts below.
    auto& pass = Running();
    // Reads the member each time it is called, and so reaches the pass that the latest Start()
    // made.
    const auto season = [this]() -> SeasonPassSpecialEvent& { return *this->pass; };
    struct Case {
        int points;
        int level;
    };
    int total = 0;
    // The thresholds are 0, 100, 250 and 450. Pairs such as 99 and 100 show that a level is
    // reached at its exact number, and 2000 that the last level is the end of the track.
    for (const auto& c : std::vector<Case>{{0, 1}, {99, 1}, {100, 2}, {249, 2}, {250, 3}, {450, 4}, {2000, 4}}) {
        // The table holds totals, so only the difference is paid: 99, then 1, then 149.
        Pay(c.points - total);
        total = c.points;
        EXPECT_EQ(pass.levelRx().Value(), c.level) << c.points;
        EXPECT_EQ(pass.pointsRx().Value(), c.points);
    }
    // Below the first threshold there is no level, which reads as 0.
    EXPECT_EQ(pass.EvaluateLevel(-1), 0);
    EXPECT_EQ(analytics.back(), "level 4 task_payout Free");
    // Levels 2 to 4 in one payout each got a message, none twice.
    EXPECT_EQ(std::count_if(analytics.begin(), analytics.end(), [](const std::string& a) { return a.rfind("level ", 0) == 0; }), 3);

    struct Grant {
        ESeasonPassState state;
        double multiplier;
        int base;
        int granted;
    };
    // Halves are rounded up: 5 x 1.5 = 7.5 gives 8, 3 x 1.5 = 4.5 gives 5 and 2 x 1.25 = 2.5 gives
    // 3. Rounding to the even number would give 4 and 2 for the last two. Vip and Free get the
    // base points unchanged.
    for (const auto& g : std::vector<Grant>{{ESeasonPassState::Deluxe, 1.5, 5, 8},
                                            {ESeasonPassState::Deluxe, 1.5, 3, 5},
                                            {ESeasonPassState::Deluxe, 1.5, 1, 2},
                                            {ESeasonPassState::Deluxe, 1.25, 2, 3},
                                            {ESeasonPassState::Vip, 1.5, 5, 5},
                                            {ESeasonPassState::Free, 1.5, 5, 5}}) {
        // Each case is a new process over the season's record.
        auto balance = nlohmann::json::parse(kBalance);
        balance["deluxePointsMultiplier"] = g.multiplier;
        remote->texts["season_pass_special_event_balance"] = balance.dump();
        // Copied before Start() replaces the pass it is read from.
        auto record = season().saveData();
        record.state = g.state;
        record.pendingTasks = {{ESeasonPassTaskType::EarnCoins, 50, 3, false}, {ESeasonPassTaskType::EarnCoins, 100, 3, false}};
        saves->disk = nlohmann::json(record).dump();
        Start();
        EXPECT_EQ(this->pass->EvaluateGrantedPoints(g.base), g.granted) << g.multiplier << " " << g.base;
        if (g.state == ESeasonPassState::Deluxe && g.multiplier == 1.5) {
            // Each task is rounded by itself: 3 x 1.5 = 4.5 gives 5, and twice that is 10.
            // Rounding the sum of 6 would give 9, which is not what the tasks promise one by one.
            EXPECT_EQ(this->pass->pendingGrantedPoints(), 10);
            EXPECT_EQ(this->pass->pendingBasePoints(), 6);
        }
    }
}

// A claim is written to the record and saved first, and the promises are returned after that. If
// the process stops in between, a reward can be lost but not paid twice.
TEST_F(SeasonPassTest, ClaimsAreMarkedAndSavedBeforeTheCallerGrantsAndPayOnce) {
    auto& pass = Running();
    Pay(260);
    EXPECT_EQ(pass.unclaimedRewardsCountRx().Value(), 3); // F1 F2 F3; premium locked while Free
    EXPECT_FALSE(pass.CanClaimReward(1, ESeasonPassTrack::Premium));
    EXPECT_TRUE(pass.ClaimReward(1, ESeasonPassTrack::Premium).empty());
    EXPECT_TRUE(pass.ClaimReward(4, ESeasonPassTrack::Free).empty()); // not reached
    EXPECT_TRUE(pass.ClaimReward(9, ESeasonPassTrack::Free).empty()); // no such level

    const auto promises = pass.ClaimReward(2, ESeasonPassTrack::Free);
    ASSERT_EQ(promises.size(), 1u);
    EXPECT_EQ(promises[0]->data().id(), "F2");
    // Registered means promised and not yet granted; granting is left to the caller.
    EXPECT_EQ(promises[0]->stateRx().Value(), Orchardy::Scripts::Rewards::EPromiseState::Registered);
    // The commit that preceded the registration already held the claim.
    const auto atRegister = nlohmann::json::parse(rewards->diskAtRegister.back()).get<SeasonPassSaveData>();
    EXPECT_EQ(atRegister.claimedFreeLevels, std::vector<int32_t>{2});
    EXPECT_TRUE(pass.ClaimReward(2, ESeasonPassTrack::Free).empty());
    EXPECT_EQ(pass.unclaimedRewardsCountRx().Value(), 2);
    // The entries are the level, the track, whether it was an endless step, and the pass state.
    EXPECT_EQ(analytics.back(), "claimed 2 free false Free");

    // A claim of a level whose row is empty pays nothing.
    EXPECT_TRUE(pass.ClaimReward(3, ESeasonPassTrack::Premium).empty());
    // A restart from the last commit still knows the claim.
    Start();
    const auto run = RunOf("s1", t0 + 7 * 24h);
    // The run has to be activated again, since Start() alone only loads the record.
    Activate(&run);
    EXPECT_TRUE(this->pass->IsRewardClaimed(2, ESeasonPassTrack::Free));
    EXPECT_TRUE(this->pass->ClaimReward(2, ESeasonPassTrack::Free).empty());
}

TEST_F(SeasonPassTest, TheEndlessCycleOpensToDeluxePastTheLastLevel) {
    // Last threshold 450 here; steps of 100 and 200; 450 + 450 surplus.
    auto record = SeasonPassSaveData{};
    record.isInited = true;
    record.eventId = "SeasonPassSpecialEvent_s1";
    record.seasonFinishDate = t0 + 72h;
    // 900 points are far past the last level, yet Vip does not open the endless steps. The same
    // record is tried as Deluxe below.
    record.state = ESeasonPassState::Vip;
    record.points = 900;
    saves->disk = nlohmann::json(record).dump();
    Start();
    const auto run = RunOf("s1", t0 + 72h);
    Activate(&run);
    EXPECT_FALSE(pass->isEndlessUnlocked());
    EXPECT_EQ(pass->endlessCycleProgress(), 0);
    EXPECT_TRUE(pass->ClaimEndlessReward().empty());

    record.state = ESeasonPassState::Deluxe;
    // The state is changed in the saved record and loaded by a new pass, so no purchase adds
    // points to the 900.
    saves->disk = nlohmann::json(record).dump();
    Start();
    Activate(&run);
    ASSERT_TRUE(pass->isEndlessUnlocked());
    EXPECT_EQ(pass->currentEndlessLevel().index, 1);
    // The surplus is 900 - 450 = 450, but the progress shown stops at the size of the current
    // step, which is 100.
    EXPECT_EQ(pass->endlessCycleProgress(), 100);
    // 450 covers steps of 100, 200 and again 100, which is 400 in all. The next step costs 200 and
    // only 50 are left, so three can be claimed.
    EXPECT_EQ(pass->EvaluateClaimableEndlessCount(), 3);
    ASSERT_EQ(pass->ClaimEndlessReward().size(), 1u);
    EXPECT_EQ(pass->currentEndlessLevel().index, 2);
    // After the first claim 350 points remain, shown as 200 of 200.
    EXPECT_EQ(pass->endlessCycleProgress(), 200);
    EXPECT_EQ(analytics.back(), "claimed 0 premium true Deluxe");
    pass->ClaimEndlessReward();
    pass->ClaimEndlessReward();
    EXPECT_EQ(pass->saveData().claimedEndlessCycles, 3);
    // The three claims used up a whole cycle and its first step, so the second step is current
    // again, with 450 - 400 = 50 points.
    EXPECT_EQ(pass->currentEndlessLevel().index, 2);
    EXPECT_EQ(pass->endlessCycleProgress(), 50);
    EXPECT_FALSE(pass->isEndlessClaimable());
    // With too few points for the step the claim gives nothing and changes nothing.
    EXPECT_TRUE(pass->ClaimEndlessReward().empty());
}

TEST_F(SeasonPassTest, CoinsOrdersAndMergesCompleteTasksThatWaitAsPendingWithOneToastPerType) {
    auto& pass = Running(); // the 5th: the coin group (50, 100; bonus 10, 20)
    pass.BindMergeScreenStreams(orders.AsObservable(), merges.AsObservable());
    auto& coins = wallet->coins;
    coins.Add(100, "test");
    // The whole gain of 100 counts for every open task of the type, and the progress stops at the
    // goal.
    EXPECT_EQ(pass.dailyTasks()[0].progress, 50);
    EXPECT_EQ(pass.dailyTasks()[1].progress, 100);
    EXPECT_TRUE(pass.dailyTasks()[0].isCompleted && pass.dailyTasks()[1].isCompleted);
    // Both tasks completed by one gain: two pending, one toast for the larger goal.
    ASSERT_EQ(pass.pendingTasks().size(), 2u);
    ASSERT_EQ(toasts->shown.size(), 1u);
    EXPECT_EQ(toasts->shown[0].task.goal, 100);
    EXPECT_EQ(toasts->shown[0].startProgress, 0);
    // The task with goal 50 is reported first and the one with goal 100 after it, so the first is
    // the second entry from the end.
    EXPECT_EQ(analytics[analytics.size() - 2], "task EarnCoins 50 10 false false Free");
    // The gain that completed the last regular task gave the bonus task nothing.
    SeasonPassTaskState bonus;
    // The current bonus task follows the two regular ones in the list and appears once both are
    // complete.
    ASSERT_EQ(pass.dailyTasks().size(), 3u);
    EXPECT_EQ(pass.dailyTasks()[2].progress, 0);
    EXPECT_EQ(pass.dailyTasks()[2].config.goal, 10);

    coins.TrySpend(30, "test"); // a drop reports nothing
    EXPECT_EQ(pass.dailyTasks()[2].progress, 0);
    // Only the gain is counted. The 30 coins spent just before are not taken off and do not have
    // to be earned back.
    coins.Add(8, "test");
    EXPECT_EQ(pass.dailyTasks()[2].progress, 8);
    coins.Add(5, "test"); // 13 of 10: completes, the next starts at 0
    ASSERT_EQ(pass.dailyTasks().size(), 3u);
    EXPECT_EQ(pass.dailyTasks()[2].config.goal, 20);
    EXPECT_EQ(pass.dailyTasks()[2].progress, 0);
    // The toast starts at the progress from before the gain, 8 of 10.
    EXPECT_EQ(toasts->shown.back().startProgress, 8);
    EXPECT_EQ(pass.saveData().tasksBonusCompleted, 1);

    // The repeatable task: 9 then 1 completes once; 25 at once completes once and drops to 0.
    for (int i = 0; i < 9; ++i) merges.OnNext({});
    EXPECT_EQ(pass.repeatableTask().progress, 9);
    merges.OnNext({});
    EXPECT_EQ(pass.repeatableTask().progress, 0);
    // A single report completes the repeatable task at most once. The 15 left over from 25 are
    // dropped and do not start the next round.
    pass.ReportProgress(ESeasonPassTaskType::MakeMerges, 25);
    EXPECT_EQ(pass.repeatableTask().progress, 0);
    EXPECT_EQ(pass.saveData().tasksRepeatableCompleted, 2);
    EXPECT_EQ(analytics.back(), "task MakeMerges 10 5 false true Free");

    // Orders count only on the order day; unbound, nothing counts.
    orders.OnNext(1);
    // Still the two coin tasks: the order group is not the group of this day.
    EXPECT_EQ(pass.saveData().tasksDailyCompleted, 2);
    // After this the streams may still send, but the pass no longer listens.
    pass.UnbindMergeScreen();
    merges.OnNext({});
    EXPECT_EQ(pass.repeatableTask().progress, 0);

    // Paid into the track by the main window's payout, not before.
    const int before = pass.pointsRx().Value();
    // The two daily tasks give 10 and 20, the bonus task 7 and the repeatable task 5 twice,
    // together 47. The pass is Free, so the payout below adds exactly this.
    EXPECT_EQ(pass.pendingBasePoints(), 10 + 20 + 7 + 5 + 5);
    pass.ApplyPendingTasks(true);
    EXPECT_EQ(pass.pointsRx().Value(), before + 47);
    EXPECT_TRUE(pass.pendingTasks().empty());
    EXPECT_EQ(pass.pendingTasksCountRx().Value(), 0);
}

TEST_F(SeasonPassTest, ANewUtcDayRestartsTheDailyListsAndKeepsPendingTasks) {
    auto& pass = Running();
    pass.BindMergeScreenStreams(orders.AsObservable(), merges.AsObservable());
    // 60 coins complete the goal of 50 and leave the goal of 100 open. That open progress is what
    // the new day throws away.
    wallet->coins.Add(60, "test");
    for (int i = 0; i < 3; ++i) merges.OnNext({});
    ASSERT_EQ(pass.pendingTasks().size(), 1u);
    int changes = 0;
    // Held in a variable so that the subscription lives through the change of day.
    auto sub = pass.onTaskProgressChangedRx().Subscribe([&](const rx::Unit&) { ++changes; });
    time.Seconds(12 * 3600 + 5); // past midnight of the 6th: the order group
    // One message for the whole change, although several lists are rebuilt.
    EXPECT_EQ(changes, 1);
    // The date of the list is stored as midnight UTC. With two groups, the 6th gives 5 % 2 = 1,
    // the order group.
    EXPECT_EQ(pass.saveData().dailyTasksDate, Utc(2027, 1, 6));
    ASSERT_EQ(pass.dailyTasks().size(), 1u);
    EXPECT_EQ(pass.dailyTasks()[0].config.type, ESeasonPassTaskType::CompleteOrders);
    EXPECT_EQ(pass.dailyTasks()[0].progress, 0);
    // The finished task of yesterday can still be paid, and the repeatable task goes on from 3,
    // because it belongs to no day.
    EXPECT_EQ(pass.pendingTasks().size(), 1u);
    EXPECT_EQ(pass.repeatableTask().progress, 3);
    for (int i = 0; i < 8; ++i) orders.OnNext(i);
    // Eight orders came before, so this is the ninth of ten.
    orders.OnNext(8);
    orders.OnNext(9); // 10 of 10, the toast starts at 9
    EXPECT_TRUE(pass.dailyTasks()[0].isCompleted);
    EXPECT_EQ(toasts->shown.back().startProgress, 9);

    // The balance giving the day another size between two starts: cut or padded, progress kept.
    auto balance = nlohmann::json::parse(kBalance);
    // Adds a second task to the order group. The saved record has progress for one task only, and
    // the resume must add an entry for the new one without losing the completed first.
    balance["dailyTasks"][1]["tasks"].push_back({{"goal", 4}, {"rewardPoints", 1}});
    remote->texts["season_pass_special_event_balance"] = balance.dump();
    Start();
    const auto run = RunOf("s1", t0 + 7 * 24h);
    Activate(&run);
    ASSERT_EQ(this->pass->dailyTasks().size(), 2u);
    EXPECT_TRUE(this->pass->dailyTasks()[0].isCompleted);
    EXPECT_EQ(this->pass->dailyTasks()[1].progress, 0);
    EXPECT_EQ(this->pass->saveData().dailyTaskProgress.size(), 2u);
}

// Plays the end of a Free run at level 3 step by step: end window, grant of the unclaimed free
// rows, last chance for the locked premium rows, settled.
TEST_F(SeasonPassTest, TheEndFlowPaysOwnedRowsShowsTheLockedOnesOnceAndSettles) {
    auto& pass = Running();
    Pay(260); // level 3
    // Taken before the end, so F1 must be absent from what the end flow grants.
    pass.ClaimReward(1, ESeasonPassTrack::Free);
    pass.ReportProgress(ESeasonPassTaskType::MakeMerges, 10); // one pending repeatable task, 5 points
    windows->journal.clear();
    analytics.clear();
    // Exactly the length of the season. The frames after it let the pass notice the end and open
    // its window.
    time.Suspend(7 * 24h);
    Frames(8);
    EXPECT_FALSE(pass.isEventActiveRx().Value());
    EXPECT_TRUE(pass.saveData().isEndFlowPending);
    // Pending tasks were paid before the ended message.
    EXPECT_EQ(analytics.back(), "ended 3 265 Free 0 0 1 0");
    EXPECT_EQ(Journal(), std::vector<std::string>{"open end auto"});
    // From here until the run is settled Vip is the only tier on sale; the last line checks that
    // this ends too.
    EXPECT_FALSE(pass.canBuyDeluxe());
    EXPECT_TRUE(pass.canBuyVip());
    windows->Close<SeasonPassEndWindowData>();
    Frames();
    rewards->FinishGrants();
    Frames();
    EXPECT_EQ(rewards->Granted(), (std::vector<std::string>{"F2x1", "F3x1"}));
    ASSERT_TRUE(windows->IsOpen<SeasonPassLastChanceWindowData>());
    std::vector<std::string> locked;
    for (const auto& r : windows->Data<SeasonPassLastChanceWindowData>()->lockedRewards) locked.push_back(r.id());
    // Level 3 was reached as well, but its premium row is empty and adds nothing to the list.
    EXPECT_EQ(locked, (std::vector<std::string>{"P1", "P2"}));
    windows->Close<SeasonPassLastChanceWindowData>();
    Frames();
    EXPECT_TRUE(pass.saveData().isSettled);
    EXPECT_FALSE(pass.saveData().isEndFlowPending);
    EXPECT_FALSE(pass.isEndFlowRunning());
    // Closing the last chance without buying pays nothing more, so the count stays at F2 and F3.
    EXPECT_EQ(rewards->Granted().size(), 2u);
    EXPECT_TRUE(IsQueueIdle());
    EXPECT_FALSE(pass.canBuyVip());
}

// The tier changes while the end flow is waiting for a grant. The flow has to look at the state
// again after the grant, or the premium rows would be lost when the run settles.
TEST_F(SeasonPassTest, AnUpgradeDeliveredDuringTheFirstGrantIsPaidBeforeTheRunSettles) {
    auto& pass = Running();
    Pay(110); // level 2: F1 F2 owned, P1 P2 premium
    pass.ClaimReward(1, ESeasonPassTrack::Free);
    time.Suspend(7 * 24h);
    Frames(8);
    windows->Close<SeasonPassEndWindowData>();
    Frames();
    // The container of F2 is still granting when the store hands over Vip.
    ASSERT_TRUE(pass.balance().OwnsSku("sp.vip"));
    EXPECT_TRUE(pass.balance().GrantLateDelivery("sp.vip"));
    EXPECT_EQ(pass.stateRx().Value(), ESeasonPassState::Vip);
    // The first call ends the grant that was open when Vip arrived. The second is needed for the
    // rewards that the upgrade made due.
    rewards->FinishGrants();
    Frames();
    rewards->FinishGrants();
    Frames();
    // The player owns Vip by now, so there is nothing left to offer.
    EXPECT_FALSE(windows->IsOpen<SeasonPassLastChanceWindowData>());
    EXPECT_TRUE(pass.saveData().isSettled);
    auto granted = rewards->Granted();
    std::sort(granted.begin(), granted.end());
    // F1 was claimed before the season ended. F2 appears once, although the flow collected rewards
    // a second time.
    EXPECT_EQ(granted, (std::vector<std::string>{"F2x1", "GemCurrency1x10", "P1x1", "P2x1"}));
}

// The rows are saved as claimed before they are granted, while the flow itself is not finished. A
// restart therefore shows the end window again but finds no free rows to pay.
TEST_F(SeasonPassTest, ARestartMidFlowStartsTheFlowOverWithoutPayingARowTwiceThenBeginsThePendingRun) {
    Running();
    Pay(110);
    time.Suspend(7 * 24h);
    Frames(8);
    windows->Close<SeasonPassEndWindowData>();
    Frames();
    // Killed while the first container is granting: its rows are committed as claimed.
    const auto record = saves->Record();
    EXPECT_EQ(record.claimedFreeLevels, (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(record.isEndFlowPending);
    EXPECT_FALSE(record.isSettled);
    // The rewards fake lives on through the restart, so any reward promised again would raise this
    // count.
    const size_t grantedBefore = rewards->registered.size();

    // The queue and the open windows belong to the old process and are dropped. The saved record
    // stays.
    NewQueue();
    windows->CloseAll("restart");
    Start();
    // Another run is offered while the old one is unsettled. It has to wait for the end flow.
    const auto next = RunOf("s2", Orchardy::Scripts::Core::ServerTime::UtcNow() + 72h);
    Activate(&next);
    EXPECT_TRUE(this->pass->isEndFlowRunning());
    ASSERT_TRUE(windows->IsOpen<SeasonPassEndWindowData>());
    windows->Close<SeasonPassEndWindowData>();
    Frames();
    // Nothing free is left; only the last chance of the premium rows.
    EXPECT_EQ(rewards->registered.size(), grantedBefore);
    ASSERT_TRUE(windows->IsOpen<SeasonPassLastChanceWindowData>());
    windows->Close<SeasonPassLastChanceWindowData>();
    Frames();
    EXPECT_TRUE(this->pass->isEventActiveRx().Value());
    EXPECT_EQ(this->pass->saveData().eventId, "SeasonPassSpecialEvent_s2");
    // The new run starts a fresh record. None of the 110 points are carried over.
    EXPECT_EQ(this->pass->saveData().points, 0);
    EXPECT_TRUE(windows->IsOpen<SeasonPassPresentationWindowData>());
}

TEST_F(SeasonPassTest, WindowsThisBuildLacksEndTheirEventAtOnceAndNeverHoldTheQueue) {
    // An empty registry, set before Start(), makes every window of the pass unavailable.
    views = std::make_shared<Orchardy::Scripts::Core::ViewRegistry>();
    Start();
    const int warnings = testsupport::LogLinesWith("[SeasonPass] no window for");
    Season(t0 + 72h);
    EXPECT_TRUE(pass->isEventActiveRx().Value());
    // The event for the missing window must end by itself. If it stayed, everything queued behind
    // it would wait for a window that cannot close.
    EXPECT_TRUE(IsQueueIdle());
    // Not marked as shown, because the player has not seen it.
    EXPECT_FALSE(pass->saveData().isPresentationShown);
    wallet->coins.Add(100, "test");
    EXPECT_TRUE(toasts->shown.empty());
    // Both coin tasks complete as usual; only the toast is left out.
    EXPECT_EQ(pass->pendingTasks().size(), 2u);
    pass->AddPoints(260);
    time.Suspend(72h);
    Frames(8);
    // The flow still grants the free rows without its windows, so the grant has to be finished
    // here.
    rewards->FinishGrants();
    Frames();
    EXPECT_TRUE(pass->saveData().isSettled);
    EXPECT_TRUE(IsQueueIdle());
    EXPECT_TRUE(windows->journal.empty());
    EXPECT_GE(testsupport::LogLinesWith("[SeasonPass] no window for"), warnings + 3);
}

// Fixes the saved format: the names and types of the members, enums as numbers and dates as ISO
// text. Records already on disk depend on it.
TEST_F(SeasonPassTest, TheRecordRoundTripsItsJsonWithEnumsAsNumbersAndIsoDates) {
    SeasonPassSaveData record;
    record.isInited = true;
    record.eventId = "SeasonPassSpecialEvent_2027-01-04-10-00";
    record.isCheatRun = false;
    record.seasonFinishDate = Utc(2027, 2, 1, 10);
    record.state = ESeasonPassState::Deluxe;
    record.isPresentationShown = true;
    record.isFullTutorialShown = true;
    record.isEndFlowPending = true;
    record.seasonId = 2;
    record.endFlowSeasonId = 1;
    record.points = 512;
    record.claimedFreeLevels = {1, 2, 5};
    record.claimedPremiumLevels = {2};
    record.claimedEndlessCycles = 3;
    record.dailyTasksDate = Utc(2027, 1, 9);
    record.dailyTaskProgress = {50, 7};
    record.dailyTaskCompleted = {true, false};
    record.dailyBonusIndex = 1;
    record.dailyBonusProgress = 4;
    record.tasksDailyCompleted = 6;
    record.tasksBonusCompleted = 2;
    record.tasksRepeatableCompleted = 9;
    record.repeatableTaskProgress = 3;
    record.pendingTasks = {{ESeasonPassTaskType::CompleteOrders, 10, 15, true}};
    const nlohmann::json json = record;
    EXPECT_EQ(json["state"], 2);
    EXPECT_EQ(json["seasonFinishDate"], "2027-02-01T10:00:00.0000000Z");
    EXPECT_EQ(json["pendingTasks"][0], nlohmann::json({{"type", 1}, {"goal", 10}, {"basePoints", 15}, {"isBonus", true}}));
    // The 24 members set above and one more that is written with its default. A new member in the
    // record changes this number.
    EXPECT_EQ(json.size(), 25u);
    EXPECT_EQ(json.get<SeasonPassSaveData>(), record);
    // Writing the record that was read back gives the same text, so loading and saving alone does
    // not alter the file.
    EXPECT_EQ(nlohmann::json(json.get<SeasonPassSaveData>()).dump(), json.dump());
    // Missing lists read as empty ones.
    const auto sparse = nlohmann::json::parse(R"({"isInited": true, "points": 4})").get<SeasonPassSaveData>();
    // An initialised record without an event id counts as a legacy run.
    EXPECT_TRUE(sparse.isLegacyRun());
    EXPECT_TRUE(sparse.pendingTasks.empty());
    EXPECT_EQ(sparse.points, 4);
}

// Runs the end flow over saved records that differ in state, points and claimed rows. The grants
// are compared in order: within a level the free row comes before the premium row, and a lower
// level before a higher one. For Deluxe, 900 - 450 leaves 450 points, which pay for steps of 100,
// 200 and 100, hence E1, E2, E1.
TEST_F(SeasonPassTest, TheEndFlowPaysWhatEachStateOwnsAndOffersTheLastChanceOnlyToFree) {
    struct Case {
        const char* name;
        ESeasonPassState state;
        int points;
        std::vector<int32_t> claimedFree;
        std::vector<int32_t> claimedPremium;
        std::vector<std::string> granted;
        bool lastChance;
        int endlessCycles;
    };
    const std::vector<Case> cases = {
        {"vip with nothing unclaimed", ESeasonPassState::Vip, 110, {1, 2}, {1, 2}, {}, false, 0},
        {"vip pays free and premium rows, level by level", ESeasonPassState::Vip, 260, {1}, {}, {"P1x1", "F2x1", "P2x1", "F3x1"}, false, 0},
        {"deluxe past the last level pays three endless steps", ESeasonPassState::Deluxe, 900, {1, 2, 3}, {1, 2, 4},
         {"E1x1", "E2x1", "E1x1"}, false, 3},
        {"free with premium rows reached", ESeasonPassState::Free, 110, {1, 2}, {}, {}, true, 0},
    };
    for (const auto& c : cases) {
        SeasonPassSaveData record;
        record.isInited = true;
        record.eventId = "SeasonPassSpecialEvent_s1";
        // One hour ahead, so that the run resumes as active. The two hours of suspension below
        // then carry it past its end.
        record.seasonFinishDate = Orchardy::Scripts::Core::ServerTime::UtcNow() + 1h;
        // Keeps the presentation window from opening and standing before the end window in the
        // queue.
        record.isPresentationShown = true;
        record.state = c.state;
        record.points = c.points;
        record.claimedFreeLevels = c.claimedFree;
        record.claimedPremiumLevels = c.claimedPremium;
        saves->disk = nlohmann::json(record).dump();
        // Granted() has to show this case alone.
        rewards->registered.clear();
        windows->journal.clear();
        NewQueue();
        Start();
        const auto run = RunOf("s1", record.seasonFinishDate);
        Activate(&run);
        windows->Close<SeasonPassMainWindowData>();
        time.Suspend(2h);
        Frames(8);
        // Closing succeeds only if the end window is open, so this line also checks that the flow
        // has started.
        ASSERT_TRUE(windows->Close<SeasonPassEndWindowData>()) << c.name;
        Frames();
        rewards->FinishGrants();
        Frames();
        EXPECT_EQ(rewards->Granted(), c.granted) << c.name;
        EXPECT_EQ(windows->IsOpen<SeasonPassLastChanceWindowData>(), c.lastChance) << c.name;
        // The result is ignored, since only the Free case has this window open.
        windows->Close<SeasonPassLastChanceWindowData>();
        Frames();
        rewards->FinishGrants();
        Frames();
        EXPECT_TRUE(pass->saveData().isSettled) << c.name;
        // The endless steps paid by the flow are counted in the record, so they cannot be paid
        // again.
        EXPECT_EQ(pass->saveData().claimedEndlessCycles, c.endlessCycles) << c.name;
        EXPECT_TRUE(IsQueueIdle()) << c.name;
    }
}

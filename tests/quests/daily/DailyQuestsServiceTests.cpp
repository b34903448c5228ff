/*
 * Runs the daily quests service against a real currency service, a stepped clock and small fakes
 * for player level, remote configuration and windows. Spending currency drives task progress,
 * moving the clock past midnight drives the change of day, and the fakes' reactive properties
 * drive activation. A restart is played by turning the save into JSON, dropping the service and
 * loading the result into a new one. Loading a save or the defaults comes before Initialize in
 * every start. The last test needs none of this and checks how a single task record is parsed.
 */
#include "core/time/TimerTestFixture.h"

#include "core/time/TimerV2.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "progress/IPlayerProgressService.h"
#include "quests/daily/DailyQuestsService.h"
#include "quests/daily/DailyQuestsWindowData.h"
#include "rewards/currency/CurrencyService.h"
#include "rewards/currency/ICurrencyStorage.h"
#include "rewards/currency/IEnergyStorage.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/rx/MessageBroker.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
using namespace Orchardy::Scripts::Quests;

// Keeps the level and its late update as two separate signals, so a test can raise the level
// without announcing that the level-up has been presented.
struct Progress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{5};
    rx::Subject<int> late;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return late.AsObservable(); }
};

// Answers just the two daily quest keys from its fields and hands back the caller's default for
// everything else. The fields are public so that a test can change them between starts.
struct Config final : Core::IRemoteConfigService {
    bool enabled = true;
    int64_t minLevel = 3;
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    bool GetBoolValue(const std::string& key, bool d) const override { return key == "daily_quests_enabled" ? enabled : d; }
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        return key == "daily_quests_min_level" ? minLevel : d;
    }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
};

// Opens instantly and stays open until closed; keeps the data of every open.
struct Windows final : Core::IWindowService {
    std::vector<std::shared_ptr<Core::WindowData>> opens;
    std::vector<std::string> closes;
    rx::Subject<std::type_index> opened, closed;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // The data is stored before the state changes, so an observer of the states already finds it
    // as the last open. The returned task is complete, so the caller has nothing to wait for.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string) override {
        opens.push_back(data);
        states.Add(type, Core::EWindowState::Opened);
        return task::CompletedTask();
    }
    // The state is removed before the close is announced, so a subscriber that reacts by opening
    // the window again does not find the old entry in the way.
    bool CloseFor(std::type_index type, std::string source) override {
        closes.push_back(source);
        states.Remove(type);
        closed.OnNext(type);
        return true;
    }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    // Needs at least one recorded open, and the cast is unchecked: it holds as long as the daily
    // quests window is the one that was opened.
    const DailyQuestsWindowData& last() const { return static_cast<const DailyQuestsWindowData&>(*opens.back()); }
};

// Positions in a day's task list, numbered per currency in list order. The targets are 5 and 10
// gems for kGem0 and kGem1, and 200, 400, 100 and 600 energy for kEnergy0 to kEnergy3.
constexpr int kEnergy0 = 1, kEnergy1 = 2, kGem0 = 0, kGem1 = 3, kEnergy2 = 4, kEnergy3 = 5;

// Member order matters here: the currency service is built from the addresses of the loop and the
// broker, so both are declared before it and outlive it.
class DailyQuestsTest : public ::testing::Test {
protected:
    timetest::SteppedTime time{timetest::Utc(2025, 6, 1, 12)};
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    rx::MessageBroker broker;
    std::shared_ptr<Rewards::CurrencyService> currency = std::make_shared<Rewards::CurrencyService>(&time.loop, &broker);
    // The save carried from Stop to the next Start. While it is empty, Start begins from defaults.
    std::optional<DailyQuestsSaveData> stored;

    // Fills both balances before any service exists, with enough for every spend in these tests.
    DailyQuestsTest() {
        currency->energyStorage().Add(5000, "test");
        currency->gemsStorage().Add(500, "test");
    }

    std::unique_ptr<DailyQuestsService> Start() {
        DailyQuestsService::Dependencies d{windows, currency, progress, config, &time.loop};
        auto service = std::make_unique<DailyQuestsService>(std::move(d));
        if (stored) service->LoadSave(*stored, 1);
        else service->LoadDefaults();
        service->Initialize();
        // Gives work queued on the loop during initialization one frame to run before the test
        // looks at the service.
        time.Frames(1);
        return service;
    }
    void Stop(std::unique_ptr<DailyQuestsService>& service) {
        // Goes through JSON and back, so the next Start sees what the written record holds and
        // nothing that lived in memory alone. This must come before the reset, as the save is read
        // from the service.
        stored = nlohmann::json(*service->GetSave()).get<DailyQuestsSaveData>();
        service.reset();
    }
    void SpendEnergy(int amount) { ASSERT_TRUE(currency->energyStorage().TrySpend(amount, "test")); }
    void SpendGems(int amount) { ASSERT_TRUE(currency->gemsStorage().TrySpend(amount, "test")); }
    // Returns a reference into the live save, so writes change the service's own state. The day is
    // looked up at the call, so call it again after a change of day.
    static DailyQuestsDayData& Today(DailyQuestsService& s) {
        return s.saveData().daysCollection[static_cast<size_t>(s.GetCurrentDay())];
    }
    // What the window does when every task's claim was tapped.
    static void ClaimAllTasks(DailyQuestsService& s) {
        // Sets the task fields directly, with no currency spent and no task reward paid, then lets
        // the service close the day. The day's own reward stays unclaimed.
        for (auto& task : Today(s).tasks) {
            task.currentValue = task.targetValue;
            task.isCompleted = task.isCollected = true;
        }
        s.CompleteCurrentDay();
    }
};

// Pins the default configuration by value. The other tests rely on this task order through the
// index constants.
TEST_F(DailyQuestsTest, ACycleHoldsSevenDaysOfTheSameSixTasksWithGrowingDayRewards) {
    const auto days = DailyQuestsConfigs{}.GetConfig();
    ASSERT_EQ(days.size(), 7u);
    const std::pair<EDailyQuestTaskType, int> tasks[] = {
        {EDailyQuestTaskType::GemSpend, 5},    {EDailyQuestTaskType::EnergySpend, 200}, {EDailyQuestTaskType::EnergySpend, 400},
        {EDailyQuestTaskType::GemSpend, 10},   {EDailyQuestTaskType::EnergySpend, 100}, {EDailyQuestTaskType::EnergySpend, 600}};
    const int taskEnergy[] = {5, 10, 15, 10, 5, 25};
    for (size_t d = 0; d < days.size(); ++d) {
        ASSERT_EQ(days[d].tasks.size(), 6u);
        for (size_t t = 0; t < 6; ++t) {
            EXPECT_EQ(days[d].tasks[t].questTaskType, tasks[t].first);
            EXPECT_EQ(days[d].tasks[t].targetValue, tasks[t].second);
            EXPECT_EQ(days[d].tasks[t].reward, Rewards::PendingRewardData::Energy(taskEnergy[t]));
        }
    }
    // Day rewards grow by 10 energy, from 10 on the first day to 60 on the sixth. The seventh
    // gives an item instead and is checked on its own.
    for (size_t d = 0; d < 6; ++d) EXPECT_EQ(days[d].reward, Rewards::PendingRewardData::Energy(10 * static_cast<int>(d + 1)));
    EXPECT_EQ(days[6].reward, Rewards::PendingRewardData("EnergyGenerator1", 1, Rewards::ERewardType::General));
}

TEST_F(DailyQuestsTest, BelowTheLevelItWaitsForThePresentedLevelUp) {
    // One below the fake's minimum level of 3.
    progress->level.SetValue(2);
    auto service = Start();
    EXPECT_FALSE(service->isDailyQuestsActive().Value());
    EXPECT_EQ(service->timer(), nullptr);
    progress->level.SetValue(3);
    EXPECT_FALSE(service->isDailyQuestsActive().Value()) << "the level-up is still being presented";
    progress->late.OnNext(3);
    ASSERT_TRUE(service->isDailyQuestsActive().Value());
    // The clock stands at noon on 1 June, so the day ends at the next midnight, 2 June, and the
    // cycle seven days after the midnight that began 1 June, on 8 June.
    EXPECT_EQ(service->saveData().dayFinishDate, timetest::Utc(2025, 6, 2, 0));
    EXPECT_EQ(service->saveData().dailyQuestsFinishDate, timetest::Utc(2025, 6, 8, 0));
    EXPECT_EQ(service->GetCurrentDay(), 0);
    ASSERT_NE(service->timer(), nullptr);
    EXPECT_EQ(service->timer()->endTime(), timetest::Utc(2025, 6, 2, 0));
}

TEST_F(DailyQuestsTest, TheSwitchIsReadOnlyBeforeTheFirstCycle) {
    config->enabled = false;
    auto service = Start();
    EXPECT_FALSE(service->isDailyQuestsActive().Value());
    // This save comes from a service that never became active, so the next start still has to pass
    // the switch and the configuration check.
    Stop(service);

    config->enabled = true;
    config->state.SetValue(Core::ELoadingState::Loading);
    service = Start();
    EXPECT_FALSE(service->isDailyQuestsActive().Value()) << "waits for remote configuration";
    config->state.SetValue(Core::ELoadingState::Loaded);
    ASSERT_TRUE(service->isDailyQuestsActive().Value());
    Stop(service);

    config->enabled = false;
    // Now both conditions fail, the switch and a level of 1 against the minimum of 3, so only the
    // saved cycle can keep the service active.
    progress->level.SetValue(1);
    service = Start();
    EXPECT_TRUE(service->isDailyQuestsActive().Value()) << "a started cycle ignores switch and level";
}

TEST_F(DailyQuestsTest, SpendingCountsOnlyFallsAndCapsAtTheTargets) {
    auto service = Start();
    // The reference stays usable through the test because the clock never reaches the end of the
    // day.
    auto& tasks = Today(*service).tasks;
    tasks[kEnergy1].currentValue = 0;
    // One spend counts for all four energy tasks at once. The targets 200 and 100 are reached and
    // capped, while those of 400 and 600 both stand at 250.
    SpendEnergy(250);
    EXPECT_EQ(tasks[kEnergy0].currentValue, 200);
    EXPECT_TRUE(tasks[kEnergy0].isCompleted);
    EXPECT_EQ(tasks[kEnergy2].currentValue, 100);
    EXPECT_TRUE(tasks[kEnergy2].isCompleted);
    EXPECT_EQ(tasks[kEnergy1].currentValue, 250);
    EXPECT_FALSE(tasks[kEnergy1].isCompleted);
    EXPECT_EQ(tasks[kEnergy3].currentValue, 250);
    EXPECT_EQ(tasks[kGem0].currentValue, 0) << "energy is not gems";
    EXPECT_TRUE(service->isRedDotActive().Value());

    currency->energyStorage().Add(1000, "test");
    EXPECT_EQ(tasks[kEnergy1].currentValue, 250) << "gains count nothing";
    // Adds to the open tasks alone: kEnergy1 goes from 250 to 350, still short of 400.
    SpendEnergy(100);
    EXPECT_EQ(tasks[kEnergy0].currentValue, 200) << "a completed task is no longer followed";
    EXPECT_EQ(tasks[kEnergy1].currentValue, 350);

    // Seven gems overshoot the first gem task, which stops at 5, and leave the second at 7 of 10.
    SpendGems(7);
    EXPECT_EQ(tasks[kGem0].currentValue, 5);
    EXPECT_TRUE(tasks[kGem0].isCompleted);
    EXPECT_EQ(tasks[kGem1].currentValue, 7);
}

TEST_F(DailyQuestsTest, TheRedDotWaitsForTaskClaimsAndThenForTheDayReward) {
    auto service = Start();
    EXPECT_FALSE(service->isRedDotActive().Value());
    SpendGems(5);
    EXPECT_TRUE(service->isRedDotActive().Value());
    Today(*service).tasks[kGem0].isCollected = true;
    // Writing the flag straight into the save notifies nobody, so the red dot has to be asked to
    // look again. The same holds for the day's flag further down.
    service->CheckRedDot();
    EXPECT_FALSE(service->isRedDotActive().Value());
    ClaimAllTasks(*service);
    EXPECT_TRUE(service->isRedDotActive().Value()) << "the day reward waits";
    Today(*service).isCollected = true;
    service->CheckRedDot();
    EXPECT_FALSE(service->isRedDotActive().Value());
    SpendGems(10);
    EXPECT_EQ(Today(*service).tasks[kGem1].currentValue, 10) << "a completed day follows nothing";
}

TEST_F(DailyQuestsTest, MidnightInPlayMovesOnOrRestartsAndReopensAnOpenWindow) {
    auto service = Start();
    ClaimAllTasks(*service);
    service->ShowDailyQuestsWindow();
    ASSERT_EQ(windows->opens.size(), 1u);
    // Kept for comparing addresses only. The timer may be gone after the change of day, so it must
    // not be dereferenced.
    Core::TimerV2* before = service->timer();
    // Noon plus 12 hours lands on midnight, the end of day 0. The frames that follow let the
    // service notice it and reopen the window.
    time.Suspend(std::chrono::hours(12));
    time.Frames(8);
    EXPECT_EQ(service->GetCurrentDay(), 1);
    EXPECT_EQ(service->saveData().dayFinishDate, timetest::Utc(2025, 6, 3, 0));
    EXPECT_EQ(windows->closes, std::vector<std::string>{"unknown"});
    ASSERT_EQ(windows->opens.size(), 2u) << "the window shows the new day";
    EXPECT_EQ(windows->last().currentDayIndex, 1);
    // The window data points at the service's own collection, not at a copy, so the window and the
    // service share the same task state.
    EXPECT_EQ(windows->last().daysCollection, &service->saveData().daysCollection);
    ASSERT_NE(service->timer(), nullptr);
    EXPECT_NE(service->timer(), before);
    EXPECT_EQ(service->timer()->endTime(), timetest::Utc(2025, 6, 3, 0));

    // The new day's tasks are followed; the unfinished day restarts the cycle at its end.
    windows->CloseFor(Core::WindowKey<DailyQuestsWindowData>(), "test");
    SpendEnergy(100);
    EXPECT_TRUE(Today(*service).tasks[kEnergy2].isCompleted);
    // Passes the midnight that ends day 1, which was left unfinished, so the cycle begins again on
    // 3 June and runs seven days, to 10 June.
    time.Suspend(std::chrono::hours(24));
    time.Frames(8);
    EXPECT_EQ(service->GetCurrentDay(), 0);
    EXPECT_FALSE(Today(*service).tasks[kEnergy2].isCompleted) << "fresh tasks";
    EXPECT_EQ(service->saveData().dailyQuestsFinishDate, timetest::Utc(2025, 6, 10, 0));
    EXPECT_EQ(windows->opens.size(), 2u) << "no window was open";
}

// Each step of 24 hours goes from noon to noon and crosses one midnight. After seven of them it is
// 8 June, so the first day of the new cycle ends on 9 June.
TEST_F(DailyQuestsTest, TheSeventhCompletedDayStartsANewCycle) {
    auto service = Start();
    for (int day = 0; day < 7; ++day) {
        ASSERT_EQ(service->GetCurrentDay(), day);
        ClaimAllTasks(*service);
        time.Suspend(std::chrono::hours(24));
        time.Frames(8);
    }
    EXPECT_EQ(service->GetCurrentDay(), 0);
    EXPECT_FALSE(Today(*service).isCompleted);
    EXPECT_EQ(service->saveData().dayFinishDate, timetest::Utc(2025, 6, 9, 0));
}

TEST_F(DailyQuestsTest, AStartAfterTheDayEndMovesOnOnlyWithinADayAndWhenTheDayWasDone) {
    struct Case {
        const char* name;
        // Counted from midnight on 2 June. A negative value starts the app again before the day is
        // over: -3 means 21:00 on 1 June.
        int hoursAfterDayEnd;
        bool dayDone;
        int expectedDay;
        Core::DateTime expectedDayEnd;
    };
    // Day 0 of the first cycle ends on 2 June; the app starts again that many hours later.
    const Case cases[] = {
        {"10 h, done", 10, true, 1, timetest::Utc(2025, 6, 3, 0)},
        {"10 h, not done", 10, false, 0, timetest::Utc(2025, 6, 3, 0)},
        {"30 h, done", 30, true, 0, timetest::Utc(2025, 6, 4, 0)},
        {"still running", -3, false, 0, timetest::Utc(2025, 6, 2, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own clock set back to noon on 1 June, so the jump made by one case
        // does not carry into the next.
        timetest::SteppedTime local{timetest::Utc(2025, 6, 1, 12)};
        DailyQuestsSaveData save;
        {
            // This service lives in an inner block and is destroyed before the clock jumps, so the
            // change of day is handled by the second service from the save alone.
            auto service = std::make_unique<DailyQuestsService>(DailyQuestsService::Dependencies{windows, currency, progress, config, &local.loop});
            service->LoadDefaults();
            service->Initialize();
            if (c.dayDone) ClaimAllTasks(*service);
            // A marker no rule would produce, written after the claims because those set every
            // task to its target. It shows later whether day 0 was kept or rebuilt.
            Today(*service).tasks[kEnergy1].currentValue = 123;
            save = nlohmann::json(*service->GetSave()).get<DailyQuestsSaveData>();
        }
        // Twelve hours reach the day's end and the case adds its own: 10 gives 10:00 on 2 June,
        // and 30 gives 06:00 on 3 June, more than a day late.
        local.Suspend(std::chrono::hours(12 + c.hoursAfterDayEnd));
        auto service = std::make_unique<DailyQuestsService>(DailyQuestsService::Dependencies{windows, currency, progress, config, &local.loop});
        service->LoadSave(save, 1);
        service->Initialize();
        EXPECT_TRUE(service->isDailyQuestsActive().Value());
        EXPECT_EQ(service->GetCurrentDay(), c.expectedDay);
        EXPECT_EQ(service->saveData().dayFinishDate, c.expectedDayEnd);
        const bool kept = c.hoursAfterDayEnd < 0;
        // The marker survives when the day still runs and also when the cycle moves on to day 1,
        // since day 0 stays in the collection. A restart builds fresh days, so it reads 0.
        EXPECT_EQ(service->saveData().daysCollection[0].tasks[kEnergy1].currentValue, kept ? 123 : (c.expectedDay == 1 ? 123 : 0));
    }
}

TEST_F(DailyQuestsTest, TheRecordRoundTripsAndProgressGoesOnAfterARestart) {
    auto service = Start();
    service->setHowToShown(true);
    // Leaves kEnergy2 at 50 of 100, a half-done task for the restart to pick up.
    SpendEnergy(50);
    Stop(service);
    const nlohmann::json json = *stored;
    EXPECT_TRUE(json.at("isDailyQuestInited").get<bool>());
    EXPECT_EQ(json.at("dayFinishDate").get<std::string>().substr(0, 10), "2025-06-02");
    // Enums are stored as plain numbers, so renumbering them would change the meaning of existing
    // saves. The task at index 1 is an energy task, written as 1.
    EXPECT_EQ(json.at("daysCollection").at(0).at("tasks").at(1).at("questTaskType").get<int>(), 1);
    EXPECT_EQ(json.at("daysCollection").at(0).at("tasks").at(1).at("reward").at("type").get<int>(), 3);

    service = Start();
    EXPECT_TRUE(service->isHowToShown());
    // 50 saved plus 60 now is 110, capped at the target of 100. Without the saved part the task
    // would stop at 60 and stay open.
    SpendEnergy(60);
    EXPECT_EQ(Today(*service).tasks[kEnergy2].currentValue, 100);
    EXPECT_TRUE(Today(*service).tasks[kEnergy2].isCompleted);
}


// A task's kind decides which spending counts for it; a number that is no
// kind is damage, not a gem task.
TEST(DailyQuestsRecord, ATaskKindThatIsNoneOfTheKindsIsDamageNamedByItsMember) {
    // A null second member marks text that must parse; otherwise it is the exact error message.
    // Values just above and just below the valid kinds are both tried, and the first text shows
    // that a record may leave out its other members.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"questTaskType":1,"targetValue":5})", nullptr},
        {R"({"questTaskType":2,"targetValue":5})", "questTaskType: 2 is no daily quest task type"},
        {R"({"questTaskType":-1})", "questTaskType: -1 is no daily quest task type"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        try {
            const auto task = nlohmann::json::parse(text).get<DailyQuestTaskData>();
            EXPECT_EQ(damage, nullptr) << "read as a task kind";
            EXPECT_EQ(task.questTaskType, EDailyQuestTaskType::EnergySpend);
        } catch (const std::out_of_range& e) {
            // Stops here if valid text was refused, before the comparison below is given a null
            // string.
            ASSERT_NE(damage, nullptr) << e.what();
            EXPECT_STREQ(e.what(), damage);
        }
    }
}

} // namespace

/*
 * Drives the starter bonus event through a shared fixture whose fakes stand in for progress,
 * remote config, grants, saves and windows, while the presentation queue is the real one on a
 * stepped clock. Tests set the level, the config or a saved record first, then call Start, which
 * loads, initialises and steps the event. From there they push chores or levels in, close windows
 * by hand and step frames, because the flow advances only as windows close and the loop runs.
 * Results are read from the recorded window texts, the promised rewards and the event's own save
 * data.
 */
#include "core/time/TimerTestFixture.h"

#include "core/save/ISaveService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "events/starter_bonus/StarterBonusSpecialEvent.h"
#include "events/starter_bonus/StarterBonusWindowData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include "support/CountingSaves.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
using namespace Orchardy::Scripts::SpecialEvents::StarterBonus;

struct Progress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    rx::ReactiveProperty<int> level{1};
    rx::Subject<int> lateLevel;
    rx::Subject<std::string> chores;
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::Observable<std::string> onChoreCompleted() const override { return chores.AsObservable(); }
    // The level-complete window has closed on the new level.
    void ReachLevel(int value) {
        // The property changes before the late event goes out, so a subscriber to the late event
        // that reads playerLevelRx already finds the new level.
        level.SetValue(value);
        lateLevel.OnNext(value);
    }
};

// Answers the two starter bonus keys from its fields and hands back the caller's default for any
// other bool or long. The state begins as Loading, and the fixture moves it on after the event is
// initialised.
struct Config final : Core::IRemoteConfigService {
    bool enabled = true;
    int64_t minLevel = 2;
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loading};
    bool GetBoolValue(const std::string& key, bool d) const override { return key == "starter_bonus_enabled" ? enabled : d; }
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        return key == "starter_bonus_min_level" ? minLevel : d;
    }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
};

// Models a two-step payout: rewards are collected when promised, and the later grant call must
// carry an empty list, since it only releases what was promised before. The two steps are recorded
// apart so that a test can check what happens between them.
struct Grants final : Rewards::IGrantRewardService {
    std::vector<Rewards::PendingRewardData> promised;
    int grantsOfPromised = 0;
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>& rewards) override {
        promised.insert(promised.end(), rewards.begin(), rewards.end());
    }
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>& rewards, bool withSummaryView,
                                  std::optional<std::string>, bool withEnqueue) override {
        EXPECT_TRUE(rewards.empty());
        EXPECT_TRUE(withSummaryView);
        EXPECT_FALSE(withEnqueue);
        ++grantsOfPromised;
        return task::CompletedTask();
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
};

using SaveFake = testsupport::CountingSaves;

// Windows the test closes; each open is recorded as "goal: <text>" or "chest".
struct Windows final : Core::IWindowService {
    std::vector<std::string> opens;
    std::optional<std::type_index> open;
    std::vector<std::pair<std::type_index, task::CompletionSource<void>>> waiters;
    // Backs both the open and the close stream and never emits here, so code under test learns of
    // a close only through WaitUntilWindowClose.
    rx::Subject<std::type_index> events;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return events.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return events.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    // The returned task is complete at once although the window stays open; a flow that needs the
    // close has to wait for it separately.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        EXPECT_EQ(source, "auto");
        if (type == Core::WindowKey<StarterBonusGoalWindowData>()) {
            const auto& goal = static_cast<const StarterBonusGoalWindowData&>(*data);
            // The text is rendered at the moment of opening with the chore count in the window
            // data, so the record shows what the player would have read then.
            opens.push_back("goal: " + goal.starterBonusMissionData.GetDescription(goal.choresCompleted));
        } else {
            opens.push_back("chest");
        }
        open = type;
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        if (open != type) return false;
        open.reset();
        // The list is moved out before any source completes, so a continuation that registers a
        // new wait appends to the fresh list and not to the one being iterated. Waits for other
        // window types are put back.
        auto pending = std::move(waiters);
        waiters.clear();
        for (auto& [waited, source] : pending) {
            if (waited == type)
                source.TrySetResult();
            else
                waiters.emplace_back(waited, std::move(source));
        }
        return true;
    }
    // Registers the wait even when no such window is open; it then ends at the next CloseFor of
    // that type. The cancellation token is not observed.
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken) override {
        waiters.emplace_back(type, task::CompletionSource<void>{});
        return waiters.back().second.task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    // Closes whatever is open, the way the player does.
    bool CloseOpen() { return open && CloseFor(*open, "test"); }
};

// The goal text for the chore mission with nothing done yet: 3 needed minus 0 done leaves 3.
const std::string kChores3 = "goal: Finish <b><color=#FDE516>3</color></b> more chores to unlock next reward!";
std::string LevelGoal(int level) {
    return "goal: Upgrade to level <b><color=#FDE516>" + std::to_string(level) + "</color></b> to unlock next reward!";
}

class StarterBonusTest : public ::testing::Test {
protected:
    // Declared ahead of the queue, which keeps a pointer to this clock's loop; members are
    // destroyed in reverse order, so the loop outlives the queue.
    timetest::SteppedTime time{timetest::Utc(2025, 6, 1, 12)};
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Grants> grants = std::make_shared<Grants>();
    std::shared_ptr<SaveFake> save = std::make_shared<SaveFake>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
    std::unique_ptr<StarterBonusSpecialEvent> event;

    StarterBonusTest() {
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
    }
    // The event goes first, while the queue it was given still works; only then is the queue
    // disposed.
    ~StarterBonusTest() override {
        event.reset();
        queue->Dispose();
    }

    // Loads a record or the defaults before Initialize, so the event starts from known data. It
    // can be called again in one test to act as a restart; the config is then already Loaded while
    // Initialize runs.
    void Start(std::optional<StarterBonusSaveData> saved = std::nullopt) {
        StarterBonusSpecialEvent::Dependencies d{queue, windows, progress, grants, save, nullptr, config};
        event = std::make_unique<StarterBonusSpecialEvent>(std::move(d));
        if (saved)
            event->LoadSave(*saved, 1);
        else
            event->LoadDefaults();
        event->Initialize();
        // Comes after Initialize, so on a first start the event is set up while the config is
        // still loading. The frames that follow let the queue present whatever the start has
        // queued.
        config->state.SetValue(Core::ELoadingState::Loaded);
        time.Frames(2);
    }
    // With no window open this only steps the loop. The frames let the flow resume after the close
    // and bring up its next window.
    void CloseAndStep() {
        windows->CloseOpen();
        time.Frames(3);
    }
};

TEST_F(StarterBonusTest, TheMissionsAreThreeChoresThenLevelsThreeToTwentyTwo) {
    const auto missions = StarterBonusConfigHelper::GetMissionsData();
    ASSERT_EQ(missions.size(), 21u);
    EXPECT_EQ(missions[0].missionType, EMissionType::Chores);
    EXPECT_EQ(missions[0].missionGoal, 3);
    for (size_t i = 1; i < missions.size(); ++i) {
        EXPECT_EQ(missions[i].missionType, EMissionType::Level);
        // Index 0 is the chore mission, so the level goals run from index 1 (level 3) to index 20
        // (level 22).
        EXPECT_EQ(missions[i].missionGoal, static_cast<int>(i) + 2);
        EXPECT_EQ(missions[i].missionRewards.size(), 2u);
    }
    EXPECT_EQ(missions[8].missionRewards[0].type, Rewards::ERewardType::CoinCraze);
    EXPECT_EQ(missions[20].missionRewards[0].id, "CyrGoldenDomeGenerator1");
    EXPECT_EQ(missions[0].GetDescription(1), "Finish <b><color=#FDE516>2</color></b> more chores to unlock next reward!")
        << "a goal window opened with one chore of three done";
}

TEST_F(StarterBonusTest, ALevelOnePlayerGetsTheEventWhenLevelTwosWindowHasClosed) {
    Start();
    EXPECT_FALSE(event->isStarterBonusActiveRx().Value());
    EXPECT_TRUE(windows->opens.empty());
    // The minimum level is 2 and the player began at 1, so this late level event is what starts
    // the bonus.
    progress->ReachLevel(2);
    time.Frames(2);
    EXPECT_TRUE(event->isStarterBonusActiveRx().Value());
    EXPECT_TRUE(event->saveData().isInited);
    EXPECT_EQ(windows->opens, std::vector<std::string>{kChores3});
}

TEST_F(StarterBonusTest, SwitchedOffItDoesNotStartInThisProcess) {
    config->enabled = false;
    // Level 5 is already above the minimum of 2, which leaves the switch as the only thing holding
    // the event back.
    progress->level.SetValue(5);
    Start();
    progress->ReachLevel(6);
    time.Frames(2);
    EXPECT_FALSE(event->isStarterBonusActiveRx().Value());
    EXPECT_FALSE(event->saveData().isInited);
}

TEST_F(StarterBonusTest, ThreeChoresPayThroughTheChestThenTheNextGoalShows) {
    progress->level.SetValue(2);
    Start();
    // At level 2 the event starts straight away and shows its first goal; that window has to be
    // dismissed before the mission flow can be followed.
    CloseAndStep();
    progress->chores.OnNext("day1_0");
    progress->chores.OnNext("day1_1");
    EXPECT_EQ(event->saveData().choresProgress, 2);
    EXPECT_FALSE(event->saveData().isMissionCompleted);
    // Counted just before the third chore, and no frame is stepped before the checks below, so
    // both the completion and the save must happen inside that one OnNext.
    const int savesBefore = save->saves;
    progress->chores.OnNext("day1_2");
    EXPECT_TRUE(event->saveData().isMissionCompleted);
    EXPECT_GT(save->saves, savesBefore) << "the done mission is saved at once";
    time.Frames(2);
    ASSERT_EQ(grants->promised.size(), 2u);
    EXPECT_EQ(grants->promised[0].id, "EnergyCurrency1");
    EXPECT_EQ(grants->promised[1].count, 10);
    // The index moves to the next mission while the chest is still on screen, before the grant has
    // run.
    EXPECT_EQ(event->saveData().missionIndex, 1);
    EXPECT_EQ(windows->opens.back(), "chest");
    EXPECT_EQ(grants->grantsOfPromised, 0) << "not before the chest has opened";
    CloseAndStep();
    EXPECT_EQ(grants->grantsOfPromised, 1);
    EXPECT_EQ(windows->opens.back(), LevelGoal(3));
    CloseAndStep();
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

TEST_F(StarterBonusTest, AChoreDuringALevelMissionDoesNotCountAndARunningEventOpensNoGoalAtStart) {
    StarterBonusSaveData saved;
    saved.isInited = true;
    // Index 1 asks for level 3 and the player is at level 1, below even the minimum of 2. The
    // event is still active because the saved run was already started.
    saved.missionIndex = 1;
    Start(saved);
    progress->chores.OnNext("day2_0");
    EXPECT_EQ(event->saveData().choresProgress, 0);
    EXPECT_FALSE(event->saveData().isMissionCompleted);
    EXPECT_TRUE(windows->opens.empty());
    EXPECT_TRUE(event->isStarterBonusActiveRx().Value());
}

TEST_F(StarterBonusTest, AHighLevelPlayerRunsOneEventPerMissionEachAfterTheGoalOfTheNext) {
    progress->level.SetValue(5);
    Start();
    CloseAndStep(); // the first goal
    for (int i = 0; i < 3; ++i) progress->chores.OnNext("c");
    time.Frames(2);
    // Mission 2 (level 3) completes the moment it starts and queues its own event, which waits
    // until the first flow has shown mission 2's goal; missions 3 and 4 follow the same way.
    std::vector<std::string> seen;
    // Ends when a close brings up no further window; the bound of 12 stops the test if windows
    // keep coming, against the 8 expected.
    for (int i = 0; i < 12 && windows->open; ++i) {
        seen.push_back(windows->opens.back());
        CloseAndStep();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"chest", LevelGoal(3), "chest", LevelGoal(4), "chest", LevelGoal(5), "chest",
                                              LevelGoal(6)}));
    // Levels 3, 4 and 5 are already reached, so indexes 1 to 3 complete by themselves and index 4
    // (level 6) stays open. With the chore mission that makes four missions of two rewards, hence
    // 8 promised.
    EXPECT_EQ(event->saveData().missionIndex, 4);
    EXPECT_EQ(grants->promised.size(), 8u);
}

TEST_F(StarterBonusTest, ARestartWithADoneMissionRunsItsFlowAgain) {
    StarterBonusSaveData saved;
    saved.isInited = true;
    // Index 2 is the level 4 mission. It is stored as done, so the start alone must show its chest
    // and then the goal of index 3, level 5.
    saved.missionIndex = 2;
    saved.isMissionCompleted = true;
    Start(saved);
    EXPECT_EQ(windows->opens, std::vector<std::string>{"chest"});
    ASSERT_EQ(grants->promised.size(), 2u);
    EXPECT_EQ(grants->promised[1].id, "TreasuresPotGenerator2");
    CloseAndStep();
    EXPECT_EQ(windows->opens.back(), LevelGoal(5));
}

TEST_F(StarterBonusTest, TheLastMissionShowsTheChestAndEndsTheEventForGood) {
    StarterBonusSaveData saved;
    saved.isInited = true;
    saved.missionIndex = 20;
    // One level short of the last goal of 22, so the mission is still open when the event starts.
    progress->level.SetValue(21);
    Start(saved);
    EXPECT_TRUE(event->isStarterBonusActiveRx().Value());
    progress->ReachLevel(22);
    time.Frames(2);
    EXPECT_EQ(windows->opens, std::vector<std::string>{"chest"});
    // The chest is still open here: the event is already inactive and marked completed before the
    // final grant runs.
    EXPECT_FALSE(event->isStarterBonusActiveRx().Value()) << "the badge goes";
    EXPECT_TRUE(event->saveData().isCompleted);
    CloseAndStep();
    EXPECT_EQ(grants->grantsOfPromised, 1);
    EXPECT_EQ(windows->opens.size(), 1u) << "no goal after the last mission";

    // Copied by value, because the event that owns the record is destroyed on the next line.
    const StarterBonusSaveData finished = event->saveData();
    event.reset();
    windows->opens.clear();
    Start(finished);
    EXPECT_FALSE(event->isStarterBonusActiveRx().Value());
    EXPECT_TRUE(windows->opens.empty()) << "a completed event never runs again";
}

TEST_F(StarterBonusTest, TheRecordReadsBackAndAnEmptyOneKeepsTheDefaults) {
    const StarterBonusSaveData record{true, false, 7, true, 2};
    EXPECT_EQ(nlohmann::json(record).get<StarterBonusSaveData>(), record);
    // An object with no keys must read as a default record, so absent fields are tolerated when
    // loading.
    EXPECT_EQ(nlohmann::json::object().get<StarterBonusSaveData>(), StarterBonusSaveData{});
}

} // namespace

/*
 * Builds a PlayerProgressService over small in-memory tables and fakes for windows, grants, coins,
 * flask and story, so tests can drive progress one frame at a time. Calls the service makes end up
 * in the fakes' lists, while its messages and notifications are collected in ProgressWorld's
 * vectors. Waits on windows and grants hand back tasks that stay unfinished until a test calls
 * CloseFor or FinishAll, so the state in between can be examined. The presentation queue runs on
 * the loop that Frame steps, so a queued step needs frames as well as those calls.
 */
#pragma once
#include "progress/days/ChoresWindowData.h"
#include "progress/days/DayMissionCompletedAnalyticMessage.h"
#include "progress/days/DayMissionStartedAnalyticMessage.h"
#include "progress/days/IChoreRequirementData.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "progress/level/PlayerProgressService.h"
#include "progress/tables/LevelConfigRepository.h"
#include "progress/tables/PlayerProgressConfigRepository.h"

#include "data/static_data/IStaticDataService.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_screen/tools/IFlaskTool.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "story/service/IStoryService.h"
#include "support/CoinWallet.h"
#include "ui/windows/IWindowService.h"

#include "platform/core/FrameLoop.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

namespace progresstest {

using namespace Orchardy::Scripts;
using Progress::PlayerProgressService;
using Rewards::ERewardType;
using Rewards::PendingRewardData;

// Levels 0..5: from level 1 it takes 100, 50, 80 and 120 XP to reach 2..5.
inline const char* kLevels = R"([
  {"lvl": "0", "xpPerLvl": "0"},
  {"lvl": "1", "xpPerLvl": "0"},
  {"lvl": "2", "xpPerLvl": "100", "rewardId1": "GemCurrency1", "rewardAmount1": "5", "RewardType1": "GemCurrency"},
  {"lvl": "3", "xpPerLvl": "50", "rewardId1": "EnergyCurrency1", "rewardAmount1": "10", "RewardType1": "EnergyCurrency"},
  {"lvl": "4", "xpPerLvl": "80"},
  {"lvl": "5", "xpPerLvl": "120"}
])";

// day_1: coins 500, flask stage 2, coins 300 (starting a chapter); day_2: coins 100; day_3 ends the chain.
inline const char* kDays = R"({"dayProgressJsons": [
  {"name": "day_1", "text": {"id": "day_1", "nextDayId": "day_2", "day": 1, "chores": [
    {"type": 0, "title": "Sweep", "price": 500, "rewards": [{"id": "GemCurrency1", "count": 3, "type": 4}]},
    {"type": 1, "title": "Flask", "price": 2, "rewards": []},
    {"type": 0, "title": "Stair", "price": 300, "rewards": [{"id": "Room_2", "count": 1, "type": 11}], "triggerEvents": ["ch_a"]}]}},
  {"name": "day_2", "text": {"id": "day_2", "nextDayId": "day_3", "day": 2, "chores": [
    {"type": 0, "title": "Hearth", "price": 100, "rewards": []}]}},
  {"name": "day_3", "text": {"id": "day_3", "nextDayId": "day_3", "day": 3, "chores": [
    {"type": 0, "title": "Window", "price": 400, "rewards": []}]}}
]})";

// Parses both JSON tables anew for each instance and owns them, so the references it hands out
// last only as long as this object.
class FakeStaticData final : public testsupport::StaticDataStub {
public:
    FakeStaticData()
        : _levels(testsupport::LoadTable<Progress::LevelConfigRepository>(kLevels)),
          _days(testsupport::LoadTable<Progress::PlayerProgressConfigRepository>(kDays)) {}

    const Progress::LevelConfigRepository& levelConfig() const override { return *_levels; }
    const Progress::PlayerProgressConfigRepository& playerProgressConfigs() const override { return *_days; }

private:
    std::unique_ptr<Progress::LevelConfigRepository> _levels;
    std::unique_ptr<Progress::PlayerProgressConfigRepository> _days;
};

// Windows open at once and stay open until the test closes them.
class ScriptedWindows final : public Core::IWindowService {
public:
    using Core::IWindowService::CloseFor;
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened_.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed_.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states_; }
    // Opening a type that is already open finishes at once and leaves no entry in opens, so the
    // second call's data is dropped. The task means only that the window is up; waiting for its
    // end goes through WaitUntilWindowClose.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string) override {
        if (states_.Contains(type)) return task::CompletedTask();
        states_.Add(type, Core::EWindowState::Opened);
        opens.push_back({type, std::move(data)});
        return task::CompletedTask();
    }
    // The state is removed first, so the same type can be opened again from whatever the close
    // sets off. The waiters are moved out before they are completed, because a resumed step may
    // wait on its next window, and adding to the vector being walked would break the loop. Closing
    // a window that is not open returns false and releases nobody.
    bool CloseFor(std::type_index type, std::string) override {
        if (!states_.Remove(type)) return false;
        auto waiting = std::move(waiters_);
        for (auto& waiter : waiting) waiter.TrySetResult();
        closed_.OnNext(type);
        return true;
    }
    // The type and the token are ignored: closing any open window completes the wait, and
    // cancelling the token does not. This fits tests that have one window open at a time.
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override {
        waiters_.emplace_back();
        return waiters_.back().task();
    }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}

    template <class TData>
    bool IsOpen() const { return states_.Contains(Core::WindowKey<TData>()); }
    // Returns what was opened for this type in the order of opening, closed windows included,
    // since CloseFor leaves opens untouched. An entry whose data is not really a TData would come
    // out as null.
    template <class TData>
    std::vector<std::shared_ptr<TData>> Opened() const {
        std::vector<std::shared_ptr<TData>> out;
        for (const auto& open : opens)
            if (open.type == Core::WindowKey<TData>()) out.push_back(std::dynamic_pointer_cast<TData>(open.data));
        return out;
    }

    struct Open {
        std::type_index type;
        std::shared_ptr<Core::WindowData> data;
    };
    std::vector<Open> opens;

private:
    rx::Subject<std::type_index> opened_;
    rx::Subject<std::type_index> closed_;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states_;
    std::vector<task::CompletionSource<void>> waiters_;
};

// Grants are recorded; each grant ends when the test finishes it.
class RecordingGrants final : public Rewards::IGrantRewardService {
public:
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    // Keeps one list per call, so the size of promised counts calls, not rewards.
    void PromiseRewards(const std::vector<PendingRewardData>& rewards) override { promised.push_back(rewards); }
    // granted and enqueued grow together, so the same index in both belongs to one call.
    task::Task<void> GrantRewards(const std::vector<PendingRewardData>& rewards, bool, std::optional<std::string>, bool withEnqueue) override {
        granted.push_back(rewards);
        enqueued.push_back(withEnqueue);
        pending.emplace_back();
        return pending.back().task();
    }
    // Completes the grants pending now. They are moved out first, so a grant requested while these
    // complete goes into the emptied list and waits for the next call.
    void FinishAll() {
        auto finishing = std::move(pending);
        for (auto& grant : finishing) grant.TrySetResult();
    }
    std::vector<std::vector<PendingRewardData>> promised;
    std::vector<std::vector<PendingRewardData>> granted;
    std::vector<bool> enqueued;
    std::vector<task::CompletionSource<void>> pending;
};

using Wallet = testsupport::CoinWallet;

// Tests set breaks and stage directly; stage is reactive, so a new value also reaches whoever
// subscribed to it.
class FakeFlask final : public MergeScreen::Tools::IFlaskTool {
public:
    int32_t breaksCount() const override { return breaks; }
    const rx::IReadOnlyReactiveProperty<uint8_t>& stageRx() const override { return stage; }
    int32_t breaks = 0;
    rx::ReactiveProperty<uint8_t> stage{0};
};

class RecordingStory final : public Story::IStoryService {
public:
    // Throws instead of inventing a state, so a test whose code starts to read it stops at once.
    const Story::IStorySate& state() const override { throw std::logic_error("no story state"); }
    bool isAnyPromisedChapter() const override { return false; }
    bool isChapterRunning() const override { return false; }
    const rx::IReadOnlyReactiveProperty<bool>& isRunning() const override { return running; }
    rx::ReactiveProperty<bool> running{true};
    void Run(std::function<void()>) override {}
    void ForgetChapter(const std::string&) override {}
    // Only this way of starting a chapter is recorded, with the trigger and its order at the same
    // index. The task is already complete, so the caller has no story to wait for.
    task::Task<void> EnqueueChapter(const std::string& triggerEvent, int orderOverride) override {
        chapters.push_back(triggerEvent);
        orders.push_back(orderOverride);
        return task::CompletedTask();
    }
    task::Task<void> EnqueueNestedChapter(const std::string&, std::shared_ptr<Flow::Events::IAwaitableRequest>) override {
        return task::CompletedTask();
    }
    task::Task<void> RunIndependentStep(std::shared_ptr<const Story::StepControllers::Data::StepData>, bool) override {
        return task::CompletedTask();
    }
    task::Task<void> RunChapterInline(const std::string&, bool) override { return task::CompletedTask(); }
    void CommitCurrentChapter() override {}
    std::vector<std::string> chapters;
    std::vector<int> orders;
};

// The progress service over a stepped presentation queue, with its windows,
// grants, coins, flask and story recorded.
struct ProgressWorld {
    // loop and broker come first because the queue and the wallet are built from them below;
    // members are destroyed in reverse, so both outlast those two members.
    platform::FrameLoop loop;
    rx::MessageBroker broker;
    std::shared_ptr<FakeStaticData> staticData = std::make_shared<FakeStaticData>();
    std::shared_ptr<ScriptedWindows> windows = std::make_shared<ScriptedWindows>();
    std::shared_ptr<RecordingGrants> grants = std::make_shared<RecordingGrants>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>(broker);
    std::shared_ptr<FakeFlask> flask = std::make_shared<FakeFlask>();
    std::shared_ptr<RecordingStory> story = std::make_shared<RecordingStory>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&loop);
    std::shared_ptr<PlayerProgressService> progress;
    std::vector<int> lateLevels;
    std::vector<std::string> choresCompleted;
    std::vector<Analytics::AnalyticMessages::Global::DayMissionStartedAnalyticMessage> started;
    std::vector<Analytics::AnalyticMessages::Global::DayMissionCompletedAnalyticMessage> completed;
    rx::CompositeDisposable subscriptions;

    // The queue is started before the service exists, and the broker is listened to before Start,
    // so messages sent during loading are caught too. A world begins with a service on defaults; a
    // test that needs a record calls Start again.
    ProgressWorld() {
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        subscriptions.Add(broker.Receive<Analytics::AnalyticMessages::Global::DayMissionStartedAnalyticMessage>().Subscribe(
            [this](const auto& m) { started.push_back(m); }));
        subscriptions.Add(broker.Receive<Analytics::AnalyticMessages::Global::DayMissionCompletedAnalyticMessage>().Subscribe(
            [this](const auto& m) { completed.push_back(m); }));
        Start(std::nullopt);
    }
    // Disposing here, while the members are still alive, lets steps that end with the queue finish
    // against a living service and its lists. A test may have disposed the queue already, so this
    // can be the second call.
    ~ProgressWorld() { queue->Dispose(); }

    // A new service over the same world, loaded from `record` (defaults when none).
    void Start(const std::optional<PlayerProgressService::SaveData>& record) {
        progress = std::make_shared<PlayerProgressService>(staticData, windows, grants, wallet, flask, story, queue, &broker);
        if (record)
            progress->LoadSave(*record, 1);
        else
            progress->LoadDefaults();
        progress->Initialize();
        // The subscriptions belong to the new service, so they are made on each Start. The lists
        // they fill are not cleared, and entries from an earlier service stay.
        subscriptions.Add(progress->playerLevelLateUpdateProgressRx().Subscribe([this](const int& level) { lateLevels.push_back(level); }));
        subscriptions.Add(progress->onChoreCompleted().Subscribe([this](const std::string& id) { choresCompleted.push_back(id); }));
    }

    // The record as the save service would store it and read it back.
    PlayerProgressService::SaveData SavedRecord() {
        // Going through JSON shows what the format leaves out, which copying the struct would
        // hide. GetSave must hold a value here, as it is dereferenced unchecked.
        nlohmann::json json = *progress->GetSave();
        return json.get<PlayerProgressService::SaveData>();
    }

    void Frame(int n = 1) { loop.Step(n); }
    int level() const { return progress->playerLevelRx().Value(); }
    int levelXp() const { return progress->playerLevelXpProgressRx().Value(); }
    // The reference comes from the current service, so take it again after Start has replaced that
    // service.
    const Progress::IPlayerProgressStateData& position() const { return progress->progressData(); }
};

// Fills only the three XP fields and does not check that they agree; loading corrects level and
// level XP from the total. Record(5, 0, 350) agrees because 100, 50, 80 and 120 add up to 350.
inline PlayerProgressService::SaveData Record(int level, int levelXp, int totalXp) {
    PlayerProgressService::SaveData save;
    save.playerLevel = level;
    save.playerLevelXpProgress = levelXp;
    save.playerTotalXpProgress = totalXp;
    return save;
}

} // namespace progresstest

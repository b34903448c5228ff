/*
 * Lets a test drive a season, restart the service and read back what it saved, registered, opened
 * and reported, all in memory. SeasonPassWorld owns the parts: the pass saves into RecordSaves,
 * Rewards copies that saved text at each registration, and Windows, Toasts and the broker
 * subscriptions fill lists that a test can compare. Start has to run before Activate or Season,
 * which use the pass it creates. Each later Start rebuilds the pass from the last saved record,
 * while the fakes and their lists carry on.
 */
#pragma once
// The season pass over fakes of its neighbours: a stepped game clock, the
// real presentation queue, windows that stay open until the test closes
// them, a reward service that records what is registered and granted, and a
// save service that keeps the record's text as the last commit left it.
#include "core/time/TimerTestFixture.h"
#include "shop/ShopTestFakes.h"
#include "support/CoinWallet.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/season_pass/SeasonPassSpecialEvent.h"
#include "events/season_pass/SeasonPassWindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "ui/factories/ViewRegistry.h"
#include "ui/toasts/IToastService.h"
#include "ui/windows/IWindowService.h"

#include "analytics/messages/special_event/SeasonPassEndedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassLevelCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassPurchasedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassRewardClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/SeasonPassTaskCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletionSource.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace seasonpasstest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Events::SeasonPass;
using Core::DateTime;
using Flow::Calendar::CalendarEventData;
namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using namespace std::chrono_literals;

// Levels at 0, 100, 250 and 450 points; two endless steps; on odd days of the
// month the coin group (two regular tasks, two bonus tasks), on even days the
// order group.
inline const char* kBalance = R"({
  "minHoursToJoin": 12, "deluxePurchasePoints": 120, "deluxePointsMultiplier": 1.5,
  "vipOffer": {"skuBase": "sp.vip", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency", "amount": 10}]},
  "deluxeOffer": {"skuBase": "sp.deluxe", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency", "amount": 30}]},
  "vipToDeluxeOffer": {"skuBase": "sp.vip2deluxe", "rewards": [{"id": "GemCurrency1", "type": "GemCurrency", "amount": 20}]},
  "levels": [
    {"points": 0, "freeRewards": [{"id": "F1", "type": "General"}], "premiumRewards": [{"id": "P1", "type": "General"}]},
    {"points": 100, "freeRewards": [{"id": "F2", "type": "General"}], "premiumRewards": [{"id": "P2", "type": "General"}]},
    {"points": 150, "freeRewards": [{"id": "F3", "type": "General"}]},
    {"points": 200, "premiumRewards": [{"id": "P4", "type": "General", "amount": 2}]}],
  "endlessLevels": [{"points": 100, "rewards": [{"id": "E1", "type": "General"}]},
                    {"points": 200, "rewards": [{"id": "E2", "type": "General"}]}],
  "repeatableTask": {"goal": 10, "rewardPoints": 5},
  "dailyTasks": [
    {"type": "EarnCoins", "tasks": [{"goal": 50, "rewardPoints": 10}, {"goal": 100, "rewardPoints": 20},
                                    {"goal": 10, "rewardPoints": 7, "isBonus": true}, {"goal": 20, "rewardPoints": 9, "isBonus": true}]},
    {"type": 1, "tasks": [{"goal": 10, "rewardPoints": 15}]}]
})";

class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    // The level property changes before the late signal fires, so a subscriber to the late signal
    // already reads the new level.
    void LevelUp(int to) {
        level.SetValue(to);
        lateLevel.OnNext(to);
    }
    rx::ReactiveProperty<int> level{10};
    rx::Subject<int> lateLevel;
};

// Every save of the pass writes its record's text, as a committing save would.
class RecordSaves final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    // Only a pass changes disk, but a save of any other object still adds to reasons and saves.
    // SaveAll writes nothing, so the record moves only through this method.
    void Save(Core::IPersistent& object, Core::ESaveLoadReason reason) override {
        reasons.push_back(reason);
        if (auto* pass = dynamic_cast<SeasonPassSpecialEvent*>(&object)) disk = nlohmann::json(*pass->GetSave()).dump();
        ++saves;
    }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }

    // Needs at least one save of the pass: disk starts empty, and parsing an empty string throws.
    // Start tests for that before it calls this.
    SeasonPassSaveData Record() const { return nlohmann::json::parse(disk).get<SeasonPassSaveData>(); }
    std::string disk;
    std::vector<Core::ESaveLoadReason> reasons;
    int saves = 0;
};

// Registers real promises; a container grant completes at once, as the
// reward service does once its presentation ends. Each registration notes
// what the last commit held at that moment.
class Rewards final : public Orchardy::Scripts::Rewards::IRewardService {
public:
    using RewardData = Orchardy::Scripts::Rewards::RewardData;
    using RewardPromise = Orchardy::Scripts::Rewards::RewardPromise;
    using IRewardPromise = Orchardy::Scripts::Rewards::IRewardPromise;

    // Keeps references to both arguments, so the saves and the containers must outlive this
    // object.
    explicit Rewards(const RecordSaves& saves, Orchardy::Scripts::Rewards::PredefinedRewardContainers& containers)
        : _saves(saves), _containers(containers) {}

    rx::Observable<std::shared_ptr<IRewardPromise>> onRewardRegistered() const override { return {}; }
    rx::Observable<std::shared_ptr<IRewardPromise>> onRewardToGrant() const override { return {}; }
    rx::Observable<Orchardy::Scripts::Rewards::PromiseList> onInnerRewardsToGrant() const override { return {}; }
    bool isAnyMissedRewards() const override { return false; }
    // Adds one entry to each list per call, so registered[i] and diskAtRegister[i] belong
    // together. Comparing them shows whether the pass had committed its record before it
    // registered the reward or only afterwards.
    std::shared_ptr<RewardPromise> Register(const RewardData& reward, std::optional<std::string> uid) override {
        auto promise = RewardPromise::Create(reward, std::move(uid));
        registered.push_back(promise);
        diskAtRegister.push_back(_saves.disk);
        return promise;
    }
    // Reports nothing to unwrap and leaves the output list untouched; containers are opened in
    // Granted instead, through _containers.
    bool TryUnwrapContainer(const RewardData&, std::vector<RewardData>&) override { return false; }
    bool TryGetInnerPromises(const IRewardPromise&, std::vector<std::shared_ptr<RewardPromise>>&) override { return false; }
    bool IsContainer(const IRewardPromise& promise) override { return _containers.IsPredefinedContainer(promise.data()); }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Orchardy::Scripts::Rewards::PromiseList&, bool) override {}

    // Rewards that were granted, a container unwrapped into what it holds.
    std::vector<std::string> Granted() {
        std::vector<std::string> ids;
        for (const auto& promise : registered) {
            // Every state other than Registered counts, so a promise that is still granting is
            // listed before FinishGrants has run.
            if (promise->currentState() == Orchardy::Scripts::Rewards::EPromiseState::Registered) continue;
            std::vector<RewardData> inner;
            // A container is replaced by its contents, and its own id does not appear. Each entry
            // is the id, an x and the count, so a reward P4 with count 2 reads P4x2.
            if (_containers.TryGetRewardsFromContainer(promise->data(), inner))
                for (const auto& r : inner) ids.push_back(r.id() + "x" + std::to_string(r.count()));
            else ids.push_back(promise->data().id() + "x" + std::to_string(promise->data().count()));
        }
        return ids;
    }
    // Completes every granting promise, as the grant presentation does.
    void FinishGrants() {
        // Promises that are merely registered are passed over, so calling this does not start a
        // grant.
        for (const auto& promise : registered)
            if (promise->currentState() == Orchardy::Scripts::Rewards::EPromiseState::Granting) promise->ApplyGrant().Complete();
    }

    std::vector<std::shared_ptr<RewardPromise>> registered;
    // The record's text at each registration, empty for rewards registered before the first save
    // of the pass.
    std::vector<std::string> diskAtRegister;

private:
    const RecordSaves& _saves;
    Orchardy::Scripts::Rewards::PredefinedRewardContainers& _containers;
};

// Windows open at once and stay open until the test closes them.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return _opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return _closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _windows; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        // Opening a type that is already open changes nothing: no journal line, no event, and
        // lastData keeps the data of the first call.
        if (_windows.Contains(type)) return task::CompletedTask();
        journal.push_back("open " + Name(type) + " " + source);
        lastData[type] = std::move(data);
        // The data and the state are in place before the event goes out, so a subscriber that asks
        // about the window finds it open.
        _windows.Set(type, Core::EWindowState::Opened);
        _opened.OnNext(type);
        return task::CompletedTask();
    }
    // Returns false, with no journal line or event, when the window is not open. The reason passed
    // in is not recorded.
    bool CloseFor(std::type_index type, std::string) override {
        if (!_windows.Contains(type)) return false;
        journal.push_back("close " + Name(type));
        _windows.Remove(type);
        _closed.OnNext(type);
        // The waiters are moved out and their entry erased before any of them completes. A
        // continuation may open the window and wait for it again; that new wait then belongs to
        // the next close and does not disturb this loop.
        auto waiting = std::move(_waiters[type]);
        _waiters.erase(type);
        for (auto& source : waiting) source.TrySetResult();
        return true;
    }
    // Does not check whether the window is open: the task stays pending until the next CloseFor of
    // this type, even if the window closed just before. The cancellation token is ignored.
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken) override {
        task::CompletionSource<void> source;
        _waiters[type].push_back(source);
        return source.task();
    }
    void ClearCanvases() override { _windows.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override { _windows.Clear(); }

    template <class TData>
    bool IsOpen() const { return _windows.Contains(Core::WindowKey<TData>()); }
    // Goes through CloseFor, so subscribers hear of it and waiting tasks complete, as with a close
    // by the pass itself.
    template <class TData>
    bool Close() { return CloseFor(Core::WindowKey<TData>(), "test"); }
    // Gives the data of the latest opening, also after the window has closed, since closing leaves
    // lastData alone. Returns null if the type was never opened or its data is not a TData.
    template <class TData>
    const TData* Data() const {
        auto it = lastData.find(Core::WindowKey<TData>());
        return it == lastData.end() ? nullptr : dynamic_cast<const TData*>(it->second.get());
    }

    // Short names for the journal. A window type without a branch here reads "other", so two such
    // types cannot be told apart in it.
    static std::string Name(std::type_index type) {
        if (type == Core::WindowKey<SeasonPassPresentationWindowData>()) return "presentation";
        if (type == Core::WindowKey<SeasonPassMainWindowData>()) return "main";
        if (type == Core::WindowKey<SeasonPassEndWindowData>()) return "end";
        if (type == Core::WindowKey<SeasonPassLastChanceWindowData>()) return "last-chance";
        return "other";
    }

    // Openings and closings in the order they happened, such as "open main" followed by the
    // source, then "close main".
    std::vector<std::string> journal;
    std::map<std::type_index, std::shared_ptr<Core::WindowData>> lastData;

private:
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _windows;
    rx::Subject<std::type_index> _opened;
    rx::Subject<std::type_index> _closed;
    // Tasks waiting for a close, by window type; several may wait for the same window.
    std::map<std::type_index, std::vector<task::CompletionSource<void>>> _waiters;
};

class Toasts final : public Core::IToastService {
public:
    rx::Observable<std::shared_ptr<Core::IToast>> onShowToast() const override { return {}; }
    rx::Observable<std::shared_ptr<Core::IToast>> onRemoveToast() const override { return {}; }
    void Show(std::shared_ptr<Core::IToast> toast) override {
        // Stores a copy, so a test can read the toast after the pass has let go of it. Toasts of
        // other types are dropped.
        if (auto* task = dynamic_cast<SeasonPassTaskToast*>(toast.get())) shown.push_back(*task);
    }
    void Remove(std::shared_ptr<Core::IToast>) override {}
    std::vector<SeasonPassTaskToast> shown;
};

// Members are built from top to bottom and later ones use earlier ones: time takes t0, containers
// and wallet take broker, and rewards takes saves and containers. Moving one above what it uses
// would hand it an object that is not yet built.
struct SeasonPassWorld {
    // The 5th is an odd day, so a season starting here gets the coin group of kBalance; a test
    // that wants the order group has to move to an even day.
    const DateTime t0 = timetest::Utc(2027, 1, 5, 12);
    timetest::SteppedTime time{t0};
    rx::MessageBroker broker;
    Orchardy::Scripts::Rewards::PredefinedRewardContainers containers{broker};
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<shoptest::LoadingFake> staticData = std::make_shared<shoptest::LoadingFake>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<RecordSaves> saves = std::make_shared<RecordSaves>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>(*saves, containers);
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue;
    // Null unless a test sets it. Start copies it into the dependencies, so setting it later has
    // no effect on a pass that already runs.
    std::shared_ptr<Shop::IPurchaseService> purchases;
    // None: every window opens; a registry: only the windows it lists.
    std::shared_ptr<const Core::ViewRegistry> views;
    std::shared_ptr<SeasonPassSpecialEvent> pass;
    rx::Subject<int32_t> orders;
    rx::Subject<MergeField::CellPair> merges;

    std::vector<std::string> analytics;
    // The last member, so it is destroyed before analytics, which its callbacks write to through
    // this.
    rx::CompositeDisposable subscriptions;

    SeasonPassWorld() {
        // The balance and the switch are in place before any pass exists. A test that needs other
        // values can replace them before it calls Start.
        remote->texts["season_pass_special_event_balance"] = kBalance;
        remote->switches["season_pass_special_event_enabled"] = true;
        NewQueue();
        // The subscriptions belong to the world and not to the pass, so analytics keeps growing
        // across restarts and holds the lines of each pass in order. Each line starts with a word
        // for its message type, followed by the fields.
        broker.Receive<Messages::SeasonPassLevelCompletedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("level {} {} {}", m.level(), *m.source(), *m.state())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::SeasonPassTaskCompletedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                // Flags print as true or false, so a bonus task that is not repeatable has "true
                // false" before its state.
                analytics.push_back(fmt::format("task {} {} {} {} {} {}", *m.taskType(), m.goal(), m.points(), m.isBonus(),
                                                m.isRepeatable(), *m.state()));
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::SeasonPassRewardClaimedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                analytics.push_back(fmt::format("claimed {} {} {} {}", m.level(), *m.track(), m.isEndless(), *m.state()));
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::SeasonPassEndedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                analytics.push_back(fmt::format("ended {} {} {} {} {} {} {}", m.level(), m.pointsTotal(), *m.state(), m.tasksDaily(),
                                                m.tasksBonus(), m.tasksRepeatable(), m.endlessClaimed()));
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::SeasonPassPurchasedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                analytics.push_back(fmt::format("purchased {} {} {} {} {} {} {} {}", *m.sku(), *m.placement(), *m.windowName(),
                                                *m.windowSource(), *m.stateFrom(), m.seasonLevel(), *m.phase(), m.daysLeft()));
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::SpecialEventActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("activated {} {}", *m.name(), *m.configId())); })
            .AddTo(subscriptions);
    }
    ~SeasonPassWorld() {
        // The world lets go of the pass while the queue it was given is still working; only then
        // is the queue disposed.
        pass.reset();
        queue->Dispose();
    }

    // Disposes the old queue, then sets up and enables a new one. A running pass still holds the
    // queue it was started with, so call Start afterwards to connect a pass to the new one.
    void NewQueue() {
        if (queue) queue->Dispose();
        queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&time.loop);
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
    }

    // A new process: a new service reading the last committed record.
    SeasonPassSpecialEvent& Start() {
        // The old service is released before its successor is built, so the two do not react to
        // the same broker and loop side by side. A reference returned by an earlier Start must not
        // be used after this.
        pass.reset();
        SeasonPassSpecialEvent::Dependencies d;
        d.staticData = staticData;
        d.playerProgress = progress;
        d.rewardService = rewards;
        d.saveService = saves;
        d.toastService = toasts;
        d.gameEventsOrchestrator = queue;
        d.windowService = windows;
        d.purchaseService = purchases;
        d.currencyService = wallet;
        d.remoteConfig = remote;
        d.views = views;
        // Plain addresses of members, so the pass must not outlive this world.
        d.broker = &broker;
        d.loop = &time.loop;
        pass = std::make_shared<SeasonPassSpecialEvent>(std::move(d));
        // An empty disk means that no pass has saved yet, and the service begins with defaults.
        // Otherwise it sees only what was last saved; progress that the previous service held
        // unsaved is lost, as in a real restart.
        if (saves->disk.empty()) pass->LoadDefaults();
        else pass->LoadSave(saves->Record(), 1);
        return *pass;
    }

    // The two dates before end lie a day and an hour before t0, so both have passed when the world
    // starts, and end alone decides how long the season has left. An id of "s1" becomes
    // "SeasonPassSpecialEvent_s1".
    CalendarEventData RunOf(std::string id, DateTime end, std::string configId = "season_pass_config_base") const {
        return {"SeasonPassSpecialEvent_" + id, "SeasonPassSpecialEvent", std::move(configId), t0 - 24h, t0 - 1h, end};
    }
    // Hands the run over and lets the decision, the queue and the windows run.
    void Activate(const CalendarEventData* run) {
        // Requires an earlier Start, since pass is null until then. The pointer goes to the pass
        // unchanged.
        pass->TryActivate(run);
        time.Frames(4);
    }
    // A running season, its presentation queued and done.
    void Season(DateTime end) {
        // A local whose address is handed over, so it is valid only during Activate and the four
        // frames stepped there.
        const auto run = RunOf("s1", end);
        Activate(&run);
    }
    void Frames(int n = 4) { time.Frames(n); }
    // The queue is built on time.loop, so step some frames before reading this.
    bool IsQueueIdle() const { return !queue->isAnyEventInQueue(); }
};

} // namespace seasonpasstest

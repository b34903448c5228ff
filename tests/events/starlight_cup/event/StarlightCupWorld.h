/*
 * Wires one StarlightCupSpecialEvent to in-memory collaborators, so that a test drives it with
 * plain calls and reads the outcome from plain fields. Constructing a CupWorld brings up the
 * presentation queue and the analytics listeners; Start then builds the event and loads it, and
 * Bind, Activate and the round helpers work on the event Start made, so Start has to come first.
 * The world holds the collaborators itself, which is how coins, open windows and the saved text
 * carry over from one Start to the next. Time moves when a test steps the clock or calls a helper
 * that runs frames.
 */
#pragma once
// The starlight cup over fakes of its neighbours: a stepped game clock, the
// real presentation queue, windows that open at once and stay open, a
// seeded generator, and a save service that keeps the record's text as the
// last save left it.
#include "core/time/TimerTestFixture.h"
#include "shop/ShopTestFakes.h"
#include "support/CoinWallet.h"

#include "core/save/ISaveService.h"
#include "events/starlight_cup/StarlightCupSpecialEvent.h"
#include "events/starlight_cup/StarlightCupWindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/CurrencyStorage.h"
#include "ui/windows/IWindowService.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundClaimedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/StarlightCupRoundStartedAnalyticMessage.h"

#include "platform/core/Random.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace cuptest {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Events::StarlightCup;
namespace Cup = Orchardy::Scripts::SpecialEvents::StarlightCup::Data;
using Core::DateTime;
using Flow::Calendar::CalendarEventData;
namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using namespace std::chrono_literals;

class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    // The property changes before the late stream fires, so a late listener that reads
    // playerLevelRx already finds the new level: LevelUp(16) sets 16, then sends 16.
    void LevelUp(int to) {
        level.SetValue(to);
        lateLevel.OnNext(to);
    }
    rx::ReactiveProperty<int> level{15};
    rx::Subject<int> lateLevel;
};

// Loading and registering do nothing here, because CupWorld::Start feeds the record to the event
// itself.
class RecordSaves final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    // The reason is noted for any object that is saved, but disk changes only when that object is
    // the cup. The count of reasons can therefore be higher than the number of times the cup was
    // written.
    void Save(Core::IPersistent& object, Core::ESaveLoadReason reason) override {
        reasons.push_back(reason);
        // The record becomes text at once, so later changes to the live data don't reach disk
        // until the next save. GetSave is dereferenced and must not return null.
        if (auto* cup = dynamic_cast<StarlightCupSpecialEvent*>(&object)) disk = nlohmann::json(*cup->GetSave()).dump();
    }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    // Each call parses a fresh copy, so changing the result leaves disk as it was. Parsing throws
    // while nothing has been saved, which is why Start tests disk first.
    StarlightCupSaveData Record() const { return nlohmann::json::parse(disk).get<StarlightCupSaveData>(); }
    std::string disk;
    std::vector<Core::ESaveLoadReason> reasons;
};

// Windows open at once and stay open until the test closes them.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return _opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return _closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _windows; }
    // Opening a type that is already open adds no journal line and raises no event. Otherwise the
    // state is set before the event goes out, so a listener that looks at openWindowsRx finds the
    // window there.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        if (_windows.Contains(type)) return task::CompletedTask();
        journal.push_back("open " + Name(type) + " " + source);
        _windows.Set(type, Core::EWindowState::Opened);
        _opened.OnNext(type);
        return task::CompletedTask();
    }
    // A type that isn't open returns false and touches nothing. For an open one the order is:
    // state removed, close event raised, waiters completed, so code resumed by a waiter sees the
    // window gone.
    bool CloseFor(std::type_index type, std::string) override {
        if (!_windows.Contains(type)) return false;
        _windows.Remove(type);
        _closed.OnNext(type);
        // The waiters are moved out and their entry erased before any is completed. Code that runs
        // on completion may wait for the same type again, and that would grow the very vector
        // being walked.
        auto waiting = std::move(_waiters[type]);
        _waiters.erase(type);
        for (auto& source : waiting) source.TrySetResult();
        return true;
    }
    // Doesn't look at whether the window is open, nor at the token: a wait for a closed type stays
    // pending until that type has been opened and closed. The stored copy of the source is what
    // completes the returned task.
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken) override {
        task::CompletionSource<void> source;
        _waiters[type].push_back(source);
        return source.task();
    }
    void ClearCanvases() override { _windows.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    // Empties the open set without raising close events or completing waiters; a test that needs
    // those goes through Close or CloseFor.
    void CloseAll(std::string) override { _windows.Clear(); }
    template <class TData>
    bool Close() { return CloseFor(Core::WindowKey<TData>(), "test"); }

    // Types without a case of their own share "other", so the journal can't tell two of them
    // apart.
    static std::string Name(std::type_index type) {
        if (type == Core::WindowKey<StarlightCupComingSoonWindowData>()) return "coming-soon";
        if (type == Core::WindowKey<StarlightCupPresentationWindowData>()) return "presentation";
        if (type == Core::WindowKey<StarlightCupMainWindowData>()) return "race";
        return "other";
    }
    // Opens in the order they happened, such as "open race" followed by the caller's source.
    // Closes are not recorded.
    std::vector<std::string> journal;

private:
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _windows;
    rx::Subject<std::type_index> _opened;
    rx::Subject<std::type_index> _closed;
    std::map<std::type_index, std::vector<task::CompletionSource<void>>> _waiters;
};

// The board's orders and the staged event's external ones.
class ScreenOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>>& externalOrdersRx() const override { return external; }
    Orders::OrdersDictionary orders;
    rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>> external;
};

// One chain whose level n is worth an order price of n.
inline std::shared_ptr<MergeField::ItemCategoryConfig> PricedChain() {
    // Level n sits at index n - 1 of itemConfigs, and levels run from 1 to 100.
    auto chain = std::make_shared<MergeField::ItemCategoryConfig>();
    chain->id = "Bread";
    chain->type = MergeField::EItemType::Item;
    for (int lvl = 1; lvl <= 100; ++lvl) {
        auto item = std::make_shared<MergeField::ItemConfig>();
        // The last value is true for level 100 alone, the end of the chain.
        item->descriptor = {"Bread" + std::to_string(lvl), "Bread", lvl, MergeField::EItemType::Item, "Bread", lvl == 100};
        item->data = Orchardy::Scripts::Data::ItemConfigData{};
        item->data->id = item->descriptor.id;
        item->data->orderPrice = lvl;
        chain->itemConfigs.push_back(item);
    }
    return chain;
}

// Declaration order matters: the clock and the broker are handed on as raw pointers, so they stand
// above the queue and the cup and are destroyed after them. Callbacks capture this, so a world
// must stay where it was built.
struct CupWorld {
    const DateTime t0 = timetest::Utc(2027, 1, 5, 12);
    timetest::SteppedTime time{t0};
    rx::MessageBroker broker;
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<shoptest::LoadingFake> staticData = std::make_shared<shoptest::LoadingFake>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<RecordSaves> saves = std::make_shared<RecordSaves>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue;
    // One generator serves every Start, so a restarted event carries on the sequence where the
    // last one left it instead of beginning again from the seed.
    std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(42);
    std::shared_ptr<ScreenOrders> orders = std::make_shared<ScreenOrders>();
    std::shared_ptr<MergeField::ItemCategoryConfig> chain = PricedChain();
    Cup::StarlightCupConfig balloons{{{"b1", "s1"}, {"b2", "s2"}, {"b3", "s3"}, {"b4", "s4"}, {"b5", "s5"}, {"b6", "s6"}}};
    std::vector<std::string> names{"Ann", "Bo", "Cy"};
    std::vector<Orchardy::Scripts::Progress::ProfileAvatarConfig> avatars;
    std::string playerAvatar;
    std::shared_ptr<StarlightCupSpecialEvent> cup;
    rx::Subject<MergeField::CellPair> merges;
    // Target cell and amount of each merge reported through the callback that Bind passes in,
    // oldest first.
    std::vector<std::pair<MergeField::HexCell*, int32_t>> mergeFlights;
    int32_t nextOrderId = 1;

    std::vector<std::string> analytics;
    // Last member, hence first destroyed, before the analytics vector its callbacks append to and
    // the broker they listen on.
    rx::CompositeDisposable subscriptions;

    CupWorld() {
        remote->switches["starlight_cup_special_event_enabled"] = true;
        avatars.resize(2);
        avatars[0].id = "a1";
        avatars[1].id = "a2";
        // The queue is enabled and taken through its pre-init events before a cup exists, so each
        // cup made by Start gets a queue that is already running.
        queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&time.loop);
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        // Messages are flattened to one line each so that a test can compare a whole sequence,
        // order included. The name and config id are dereferenced, so a message has to carry both.
        broker.Receive<Messages::SpecialEventActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("activated {} {}", *m.name(), *m.configId())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::StarlightCupRoundStartedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("started {} {}", m.round(), *m.balloonId())); })
            .AddTo(subscriptions);
        // The values are round, place, score and win: round 2, place 1 and score 125 give a line
        // that begins "finished 2 1 125". The claimed line below has the same layout.
        broker.Receive<Messages::StarlightCupRoundFinishedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                analytics.push_back(fmt::format("finished {} {} {} {}", m.round(), m.place(), m.score(), m.isWin()));
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::StarlightCupRoundClaimedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                analytics.push_back(fmt::format("claimed {} {} {} {}", m.round(), m.place(), m.score(), m.isWin()));
            })
            .AddTo(subscriptions);
    }
    // The cup is released by hand because merges and mergeFlights are declared after it and would
    // otherwise be gone first, while Bind's callback writes to mergeFlights. The queue is disposed
    // after the cup that uses it.
    ~CupWorld() {
        cup.reset();
        queue->Dispose();
    }

    // A new process: a new service reading the last saved record.
    StarlightCupSpecialEvent& Start() {
        // The world lets go of the old event before building the next, so that two don't share the
        // queue and windows. A reference returned by an earlier Start is no longer good after
        // this.
        cup.reset();
        StarlightCupSpecialEvent::Dependencies d;
        d.gameEventsOrchestrator = queue;
        d.windowService = windows;
        d.staticData = staticData;
        // Evaluated at each call and pointing at the world's own fields, so a test can change
        // balloons, names or avatars after Start and the next call sees it.
        d.roundSources = [this] { return StarlightCupSpecialEvent::RoundSources{&balloons, &names, &avatars, playerAvatar}; };
        d.playerProgress = progress;
        d.currencyService = wallet;
        d.remoteConfig = remote;
        d.saveService = saves;
        d.random = random;
        d.broker = &broker;
        d.loop = &time.loop;
        cup = std::make_shared<StarlightCupSpecialEvent>(std::move(d));
        // With no saved text the event begins from defaults; to test a restart, something must
        // have been saved first.
        if (saves->disk.empty()) cup->LoadDefaults();
        else cup->LoadSave(saves->Record(), 1);
        return *cup;
    }
    // The streams are bound to the current cup, so a test that calls Start again has to call Bind
    // again too.
    void Bind() {
        cup->BindMergeScreenStreams(orders, merges.AsObservable(),
                                    [this](const MergeField::CellPair& pair, int32_t amount) { mergeFlights.emplace_back(pair.target, amount); });
    }

    // The id "r1" becomes "StarlightCupSpecialEvent_r1", and the first of the three times is one
    // day before start.
    CalendarEventData RunOf(std::string id, DateTime start, DateTime end, std::string configId = "starlight_cup_config_base") const {
        return {"StarlightCupSpecialEvent_" + id, "StarlightCupSpecialEvent", std::move(configId), start - 24h, start, end};
    }
    // The frames after TryActivate give work that was put on the loop time to run before the test
    // looks.
    void Activate(const CalendarEventData* run) {
        cup->TryActivate(run);
        time.Frames(4);
    }
    // An active run whose presentation window was shown and closed, then a round with "b1".
    void RunningRound() {
        const auto run = RunOf("r1", t0 - 1h, t0 + 72h);
        Activate(&run);
        // The presentation has to close before the round starts; the two frames after it let
        // whatever waited for that close go on.
        windows->Close<StarlightCupPresentationWindowData>();
        time.Frames(2);
        cup->StartNewRound("b1");
        time.Frames(2);
    }

    // An order of the board asking for one item of price `price`.
    std::shared_ptr<Orders::OrderData> AddOrder(int32_t price) {
        // The price doubles as the item level, as PricedChain makes them equal: AddOrder(40) asks
        // for level 40, which is worth 40. Keep it within 1 to 100.
        auto order = std::make_shared<Orders::OrderData>(nextOrderId, -1, Orchardy::Scripts::Data::EStaticOrderDifficulty::Undefined,
                                                         nullptr, "", -1, false);
        order->requirements.emplace_back(chain, price);
        // Added after its requirement, so anyone who hears of the new entry sees a complete order.
        // The id moves on here, which keeps the key equal to the id the order was built with.
        orders->orders.Add(nextOrderId++, order);
        return order;
    }
    // The order's claim as the orders service and the panel play it: commit, then the flight lands.
    static int32_t Claim(Orders::OrderData& order) {
        // Returns -1 when the order carries no cup points, which keeps that case apart from a
        // reward of 0.
        auto reward = order.reward().Find<Orders::StarlightCupPointsOrderReward>();
        if (!reward) return -1;
        reward->Commit();
        // The whole amount lands in one step, after the commit.
        reward->ApplyAnimationProgress(reward->amount());
        return reward->amount();
    }
    // Both accessors dereference without a check, so a cup with a current round must exist, as
    // after RunningRound.
    Cup::StarlightCupRoundData& round() { return *cup->saveData().roundData; }
    Cup::StarlightCupTrackData& player() { return *round().playerTrack(); }
};

} // namespace cuptest

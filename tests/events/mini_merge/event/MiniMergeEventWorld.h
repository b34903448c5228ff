/*
 * Builds a small game around a real tokens event, so tests can steer it without a server or asset
 * bundles. EventWorld writes JSON tables into an in-memory file map, loads the repository from it,
 * fills the skin source and records activation messages from the broker. Make wires these same
 * fakes into an event, so a test can change their maps and reactive values even after the event
 * exists. Run describes what the calendar would hand over, while Screen and Close play the orders
 * service through the broker. Events receive raw pointers to the world's broker and loop, so the
 * world must outlive them.
 */
#pragma once
#include "core/time/TimerTestFixture.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/RealtimeFileProvider.h"
#include "events/mini_merge/base/IMiniMergeSkinSource.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tokens/MiniMergeTokensEvent.h"
#include "data/static_data/ItemConfigData.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "rewards/currency/EnergyStorage.h"
#include "mini_merge/config/MiniMergeEventConfig.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "progress/IPlayerProgressService.h"
#include "support/LogLines.h"
#include "support/StaticDataStub.h"

#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/task/Scheduler.h"

#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace minimergetest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Core = Orchardy::Scripts::Core;
namespace Orders = Orchardy::Scripts::Orders;
using Orchardy::Scripts::Core::DateTime;
using Orchardy::Scripts::Flow::Calendar::CalendarEventData;
using timetest::Utc;

// An absent key gives the caller's own default. Erasing an entry therefore exercises that default,
// while storing false exercises an explicit off.
class Remote final : public Core::IRemoteConfigService {
public:
    bool GetBoolValue(const std::string& key, bool d) const override {
        const auto it = bools.find(key);
        return it == bools.end() ? d : it->second;
    }
    int64_t GetLongValue(const std::string& key, int64_t d) const override {
        const auto it = longs.find(key);
        return it == longs.end() ? d : it->second;
    }
    // Doubles and strings have no map behind them, so the code under test runs on the defaults it
    // passes in.
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    // Loaded from the start, so a wait on remote values happens just when a test sets another
    // state.
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    std::map<std::string, bool> bools{{"mini_merge_tokens_enabled", true}};
    // Below the starting player level of 7, so a run passes the level check unless a test raises
    // this.
    std::map<std::string, int64_t> longs{{"mini_merge_tokens_min_level", 5}};
};

// Keeps the level as a remembered value and the late update as a plain signal: a subscriber
// arriving after a level-up gets the level but not the missed signal.
class PlayerLevel final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    // A level-up as the player sees it: the level, then the end of its window.
    void LevelUp(int to) {
        // The level is stored first, so a handler of the late signal that reads playerLevelRx
        // already finds the new value.
        level.SetValue(to);
        lateLevel.OnNext(to);
    }
    rx::ReactiveProperty<int> level{7};
    rx::Subject<int> lateLevel;
};

class StaticData final : public testsupport::StaticDataStub {
public:
    // The repository must be set before this is called; EventWorld does so in its constructor.
    const MM::MiniMergeEventRepository& miniMergeEventConfig() const override { return *repository; }
    std::unique_ptr<MM::MiniMergeEventRepository> repository;
};

// Offers two ways for a load to go wrong: an address missing from skins gives null, and one listed
// in throwing raises an exception. An address in both throws, since throwing is checked first.
class Skins final : public MM::IMiniMergeSkinSource {
public:
    std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig> LoadSkin(const std::string& address) override {
        // Recorded before the throw, so loads counts failed attempts as well.
        loads.push_back(address);
        if (throwing.count(address)) throw std::runtime_error("the bundle of '" + address + "' is damaged");
        const auto it = skins.find(address);
        return it == skins.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig>> skins;
    std::set<std::string> throwing;
    std::vector<std::string> loads;
};

// Orders of the merge screen as the orders service holds them.
class ScreenOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    Orders::OrdersDictionary orders;
};

// One chain whose level n is worth an order price of n.
inline std::shared_ptr<Orchardy::Scripts::MergeField::ItemCategoryConfig> PricedChain() {
    namespace MF = Orchardy::Scripts::MergeField;
    auto chain = std::make_shared<MF::ItemCategoryConfig>();
    chain->id = "Bread";
    chain->type = MF::EItemType::Item;
    for (int lvl = 1; lvl <= 9; ++lvl) {
        auto item = std::make_shared<MF::ItemConfig>();
        // Level 3 becomes id "Bread3" with an order price of 3. The last field is true for level 9
        // alone, the end of the chain.
        item->descriptor = {"Bread" + std::to_string(lvl), "Bread", lvl, MF::EItemType::Item, "Bread", lvl == 9};
        // The data has to be filled in before its fields can be reached through the arrow.
        item->data = Orchardy::Scripts::Data::ItemConfigData{};
        item->data->id = item->descriptor.id;
        item->data->orderPrice = lvl;
        // Appended in level order, so level n sits at index n - 1.
        chain->itemConfigs.push_back(item);
    }
    return chain;
}

// A tokens event over fakes of the calendar's runs, remote values, the
// player's level and content, with the real orders model.
struct EventWorld {
    // mm_a carries order token settings and 10 starting tokens; mm_b sets just its skin and 4
    // starting tokens, which makes a switch between the two visible in the energy amount. mm_t is
    // of the traveler type and brings that kind's tables, so it is a known config that still
    // cannot serve a tokens event.
    explicit EventWorld(DateTime now = Utc(2027, 2, 5, 12)) : time(now) {
        (*files)["miniMergeEvent"] = R"({"events": [{"id": "mm_a", "tabs": {"eventConfig": "0"}},
                                                   {"id": "mm_b", "tabs": {"eventConfig": "0"}},
                                                   {"id": "mm_t", "eventType": "traveler", "tabs": {"stages": "0"}}]})";
        (*files)["mm_t_stages"] = R"([{"stage": "1"}])";
        (*files)["mm_t_mergeProducts"] = "[]";
        (*files)["mm_t_progressCollections"] = R"([{"category": "Bread", "slotRewardType": "Coins"}])";
        (*files)["mm_t_fieldConfig_1"] = R"([{"cellX": "0", "cellY": "0", "cellState": "Open"}])";
        (*files)["mm_a_eventConfig"] = R"([{"id": "mm_a", "skinConfigAddress": "skin_a", "orderTokensMinPrice": "4",
            "orderTokensCount": "2", "orderTokensChance": "1", "orderTokensMaxMarked": "3", "tokenInitAmount": "10"}])";
        (*files)["mm_b_eventConfig"] = R"([{"id": "mm_b", "skinConfigAddress": "skin_b", "tokenInitAmount": "4"}])";
        (*files)["mm_a_fieldConfig"] = R"([{"cellX": "0", "cellY": "0", "cellState": "Open"}])";
        (*files)["mm_b_fieldConfig"] = R"([{"cellX": "0", "cellY": "0", "cellState": "Open"}])";
        // The provider shares the file map, which therefore has to be filled before Load reads it.
        data->repository = std::make_unique<MM::MiniMergeEventRepository>(
            std::make_unique<Orchardy::Scripts::Data::RealtimeFileProvider>(files));
        data->repository->Load("miniMergeEvent");
        // A distinct object per address lets tests tell by pointer which skin an event took.
        for (const char* address : {"skin_a", "skin_b", MM::MiniMergeSpecialEventBase::SHARED_CONFIG_ADDRESS})
            skins->skins[address] = std::make_shared<Orchardy::Scripts::MiniMerge::MiniMergeEventConfig>(address);
        // A message is kept as "configId/name", such as "mm_a/MiniMergeTokensSpecialEvent", with
        // an empty part where a value is absent. The handler holds a pointer to this world, so the
        // world must stay where it was built.
        broker.Receive<Orchardy::Scripts::Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { activations.push_back(m.configId().value_or("") + "/" + m.name().value_or("")); })
            .AddTo(subscriptions);
        // Comes last, so lines logged during setup do not count in the tests' log checks.
        platform::Log::ClearRecent();
    }

    // A record stands for a player returning with a save; without one the event starts from
    // defaults. Either way loading is done before the event is handed out, so a test can call
    // TryActivate at once.
    std::shared_ptr<MM::MiniMergeTokensEvent> Make(const MM::MiniMergeTokensEventSaveData* record = nullptr) {
        MM::MiniMergeSpecialEventBase::Dependencies d;
        d.staticData = data;
        d.remoteConfig = remote;
        d.playerProgress = progress;
        d.skins = skins;
        d.broker = &broker;
        d.loop = &time.loop;
        auto event = std::make_shared<MM::MiniMergeTokensEvent>(std::move(d), 7);
        if (record) event->LoadSave(*record, 1);
        else event->LoadDefaults();
        return event;
    }

    // A run of the tokens kind, from `startHours` to `endHours` from now.
    CalendarEventData Run(const std::string& configId, double startHours, double endHours, const std::string& id = "") const {
        const DateTime now = Core::ServerTime::UtcNow();
        // Takes fractions and negatives: 0.5 is half an hour ahead, -1 an hour ago. The cast drops
        // whatever is finer than the clock's tick.
        const auto at = [now](double hours) {
            return now + std::chrono::duration_cast<Core::TimeSpan>(std::chrono::duration<double, std::ratio<3600>>(hours));
        };
        CalendarEventData run;
        // The feature is the tokens kind whatever the configId, which is how a run of mm_t reaches
        // the tokens event as a foreign config.
        run.featureName = MM::MiniMergeTokensEvent::FEATURE_NAME;
        // Two runs of one config without an explicit id share an eventId, so the event takes them
        // for the same run.
        run.eventId = id.empty() ? "MiniMergeTokensSpecialEvent_" + configId : id;
        run.configId = configId;
        run.startDate = at(startHours);
        run.comingSoonStart = run.startDate;
        run.endDate = at(endHours);
        return run;
    }

    // An order of one bread of that level (its price), made as the orders service makes them.
    std::shared_ptr<Orders::OrderData> Order(int32_t id, int price) {
        auto order = std::make_shared<Orders::OrderData>(id, -1, Orchardy::Scripts::Data::EStaticOrderDifficulty::Undefined, nullptr,
                                                         "", -1, false);
        // The price doubles as the level, because level n of the chain costs n. It has to lie
        // between 1 and 9, the levels the chain has.
        order->requirements.emplace_back(chain, price);
        return order;
    }
    // A merge screen starting with orders of those prices, ids from `firstId`.
    std::shared_ptr<ScreenOrders> Screen(const std::vector<int>& prices, int32_t firstId = 1) {
        auto screen = std::make_shared<ScreenOrders>();
        // Prices {3, 5} with firstId 10 become orders 10 and 11. They are added before the message
        // goes out, so a listener finds the full screen at once.
        for (size_t i = 0; i < prices.size(); ++i) screen->orders.Add(firstId + int32_t(i), Order(firstId + int32_t(i), prices[i]));
        broker.Publish(Orders::OrderServiceLifecycleMessage{screen});
        return screen;
    }
    // Listeners are told while the caller still holds the screen. The caller's own pointer is then
    // cleared through the reference and is null afterwards.
    void Close(std::shared_ptr<ScreenOrders>& screen) {
        broker.Publish(Orders::OrderServiceLifecycleMessage{nullptr});
        screen.reset();
    }

    // Declared ahead of the scheduler, whose initializer needs the loop; members are built in
    // declaration order.
    timetest::SteppedTime time;
    task::Scheduler scheduler{time.loop};
    rx::MessageBroker broker;
    std::shared_ptr<Orchardy::Scripts::Data::RealtimeFileProvider::Files> files =
        std::make_shared<Orchardy::Scripts::Data::RealtimeFileProvider::Files>();
    std::shared_ptr<StaticData> data = std::make_shared<StaticData>();
    std::shared_ptr<Remote> remote = std::make_shared<Remote>();
    std::shared_ptr<PlayerLevel> progress = std::make_shared<PlayerLevel>();
    std::shared_ptr<Skins> skins = std::make_shared<Skins>();
    std::shared_ptr<Orchardy::Scripts::MergeField::ItemCategoryConfig> chain = PricedChain();
    std::vector<std::string> activations;
    // Declared after the broker and activations, so it is destroyed before both.
    rx::CompositeDisposable subscriptions;
};

// Throws for an unknown id, so a test stops with that id in the message instead of reading through
// a null order.
inline std::shared_ptr<Orders::OrderData> At(const ScreenOrders& screen, int32_t id) {
    std::shared_ptr<Orders::OrderData> order;
    if (!screen.orders.TryGet(id, order)) throw std::out_of_range("no order " + std::to_string(id));
    return order;
}

// Zero covers both an order without the token reward and one whose amount is zero.
inline int TokensOn(const Orders::OrderData& order) {
    int32_t amount = 0;
    return order.reward().TryGet<Orders::MiniMergeEnergyOrderReward>(amount) ? amount : 0;
}

} // namespace minimergetest

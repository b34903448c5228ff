/*
 * Supplies the stage on which the traveler tests run: fakes for the remote configuration, player
 * level, orders, rewards, saves and progress offer, and real repositories and skins read from the
 * shipped files. TravelerWorld owns them, and its Make wires those the event needs into a new
 * event. A test usually changes a fake's public fields first, then calls Make, builds a window
 * with Run, passes it to Activate and looks at the result. Events made in one world share its
 * broker, clock and fakes, so a message published there reaches each of them that listens.
 */
#pragma once
#include "../../../core/time/TimerTestFixture.h"
#include "../../../mini_merge/BoardFixture.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "data/static_data/ResourcesFileProvider.h"
#include "events/mini_merge/base/IMiniMergeSkinSource.h"
#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/tables/MiniMergeEventRepository.h"
#include "events/mini_merge/tables/MiniMergeSharedRepository.h"
#include "events/mini_merge/traveler/IMiniMergeProgressOfferService.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "mini_merge/config/MiniMergeEventConfigReader.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/OrderMessages.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/PredefinedRewardContainers.h"
#include "rewards/service/RewardPromise.h"
#include "support/LogLines.h"
#include "support/StaticDataStub.h"
#include "support/TempDir.h"

#include "platform/rx/MessageBroker.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace travelertest {

namespace MM = Orchardy::Scripts::SpecialEvents::MiniMerge;
namespace Core = Orchardy::Scripts::Core;
namespace Orders = Orchardy::Scripts::Orders;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Board = Orchardy::Scripts::MiniMerge;
using Core::DateTime;
using Orchardy::Scripts::Flow::Calendar::CalendarEventData;
using MM::MiniMergeTravelerEvent;
using timetest::Utc;

// The path is relative to the source root. A file that cannot be opened gives an empty string and
// no error here, so a wrong path shows up later, for instance as a parse error in ShippedBalance.
inline std::string ReadSource(const std::string& relative) {
    std::ifstream in(testsupport::SourceDir() / relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped traveler balance, as the remote configuration ships it.
inline std::string ShippedBalance() {
    // The shipped file nests the balance as JSON under "values", while the event asks for text,
    // hence the dump. A missing key makes at() throw, which stops the test early.
    const auto config = nlohmann::json::parse(ReadSource("assets/platform/remote_config.json"));
    return config.at("values").at("mini_merge_traveler_balance").dump();
}

// Answers from maps that a test may edit directly. A key that is not in its map gives the caller's
// own default, so removing an entry acts like a setting that was never delivered.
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
    // Doubles and plain strings have no map, so callers get their default back whatever the key.
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        const auto it = texts.find(key);
        // No value and an empty text are different answers: only a key missing from the map gives
        // nullopt.
        if (it == texts.end()) return std::nullopt;
        return it->second;
    }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    // The event is switched on from the start; a test that wants it off sets this entry to false.
    std::map<std::string, bool> bools{{"mini_merge_traveler_enabled", true}};
    // Lower than the level 20 that PlayerLevel starts with, so the default player is above the
    // minimum.
    std::map<std::string, int64_t> longs{{"mini_merge_traveler_min_level", 5}};
    std::map<std::string, std::string> texts{{"mini_merge_traveler_balance", ShippedBalance()}};
};

// The level is a public property, so a test can raise or lower it while an event is listening.
class PlayerLevel final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{20};
    // Stays silent until a test pushes a value; setting level does not feed it.
    rx::Subject<int> lateLevel;
};

// The shipped tables: the registry with "mm_voyage" and the shared consumables.
class StaticData final : public testsupport::StaticDataStub {
public:
    // Both repositories are loaded here because the accessors below dereference them without a
    // check. Each gets its own file provider, since it takes ownership of the one it is given.
    StaticData() {
        const auto folder = testsupport::SourceDir() / "Orchardy" / "Resources";
        repository = std::make_unique<MM::MiniMergeEventRepository>(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(folder));
        repository->Load("miniMergeEvent");
        shared = std::make_unique<MM::MiniMergeSharedRepository>(std::make_unique<Orchardy::Scripts::Data::ResourcesFileProvider>(folder));
        shared->LoadShared();
    }
    const MM::MiniMergeEventRepository& miniMergeEventConfig() const override { return *repository; }
    const MM::MiniMergeSharedRepository& miniMergeShared() const override { return *shared; }
    std::unique_ptr<MM::MiniMergeEventRepository> repository;
    std::unique_ptr<MM::MiniMergeSharedRepository> shared;
};

// A problem in a shipped skin fails the running test without stopping it, and the skin is returned
// all the same. Only the first problem is printed.
inline std::shared_ptr<Board::MiniMergeEventConfig> ReadSkin(const std::string& path, const std::string& name) {
    std::vector<std::string> problems;
    auto skin = Board::MiniMergeEventConfigReader::Parse(ReadSource(path), name, &problems);
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    return skin;
}

// The shipped skins: the voyage's and the shared consumables'.
class Skins final : public MM::IMiniMergeSkinSource {
public:
    Skins() {
        skins["MiniMerge/mm_voyage_skin"] = ReadSkin("assets/events/mini_merge/mm_voyage_skin.json", "mm_voyage");
        // The shared consumables are stored under the address constant of the event base class, so
        // the lookup follows that constant if it changes.
        skins[MM::MiniMergeSpecialEventBase::SHARED_CONFIG_ADDRESS] = ReadSkin("assets/config/MiniMergeSharedConfig.json", "MiniMergeSharedConfig");
    }
    // An address not in the map gives null. A known one gives the same shared object on each call,
    // so a change made to a skin is seen by everyone who loaded it from this source.
    std::shared_ptr<Board::MiniMergeEventConfig> LoadSkin(const std::string& address) override {
        const auto it = skins.find(address);
        return it == skins.end() ? nullptr : it->second;
    }
    std::map<std::string, std::shared_ptr<Board::MiniMergeEventConfig>> skins;
};

// A screen is just its order dictionary. Tests add orders to it directly, before or after the
// screen is published.
class ScreenOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    Orders::OrdersDictionary orders;
};

// Records every reward registered and granted; containers resolve through the real table.
class RecordingRewards final : public Rewards::IRewardService {
public:
    explicit RecordingRewards(Rewards::PredefinedRewardContainers& table) : containers(table) {}
    // This stream and the next share one subject, so a promise pushed into it arrives on both.
    // Register does not push; a test has to do that itself.
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardRegistered() const override { return subject.AsObservable(); }
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardToGrant() const override { return subject.AsObservable(); }
    rx::Observable<Rewards::PromiseList> onInnerRewardsToGrant() const override { return lists.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Rewards::RewardPromise> Register(const Rewards::RewardData& reward, std::optional<std::string>) override {
        // Thrown before the reward is recorded, so a failed registration leaves no trace in
        // registered.
        if (failing) throw std::runtime_error("the reward table is unavailable");
        registered.push_back(reward);
        // The number is taken after the push, so the first promise is "promise_1". The optional
        // second argument is ignored.
        return std::make_shared<Rewards::RewardPromise>(reward, "promise_" + std::to_string(registered.size()));
    }
    // Containers are not opened through this interface; a test reads them with ContentsOf, which
    // asks the table instead.
    bool TryUnwrapContainer(const Rewards::RewardData&, std::vector<Rewards::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Rewards::PromiseList&, bool) override {}

    // "id xN type" of every reward a registered container holds.
    std::vector<std::string> ContentsOf(const Rewards::RewardData& container) const {
        std::vector<Rewards::RewardData> inner;
        std::vector<std::string> text;
        // A container the table does not know gives an empty list, the same answer as a container
        // with nothing in it.
        if (!containers.TryGetRewardsFromContainer(container, inner)) return text;
        for (const auto& reward : inner) text.push_back(reward.id() + " x" + std::to_string(reward.count()) + " " + reward.type());
        return text;
    }

    // Held by reference, so the table has to outlive this object. TravelerWorld declares
    // containers before rewards, which is enough as long as nobody keeps the rewards pointer
    // longer than the world.
    Rewards::PredefinedRewardContainers& containers;
    bool failing = false;
    rx::Subject<std::shared_ptr<Rewards::IRewardPromise>> subject;
    rx::Subject<Rewards::PromiseList> lists;
    std::vector<Rewards::RewardData> registered;
};

// Records the reason of each SaveAll in call order. Saves of a single object are ignored, so a
// test counting saves sees the full ones alone.
struct CountingAllSaves final : Core::ISaveService {
    using Reason = Core::ESaveLoadReason;
    std::vector<Reason> saves;
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Reason) override {}
    void SaveAll(Reason reason) override { saves.push_back(reason); }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Reason> onBeforeCommit() const override { return {}; }
    rx::Observable<Reason> onSaved() const override { return {}; }
};

// An offer that answers the leftovers it is given, once per run.
struct FakeOffer final : MM::IMiniMergeProgressOfferService {
    const rx::IReadOnlyReactiveProperty<bool>& isActiveRx() const override { return active; }
    rx::Observable<rx::Unit> changedRx() const override { return changed.AsObservable(); }
    const rx::IReadOnlyReactiveProperty<int>& claimableCountRx() const override { return claimable; }
    const Core::IReadOnlyTimer* timer() const override { return nullptr; }
    const MM::MiniMergeProgressOfferConfig& currentConfig() const override { return config; }
    // Returns a plain flag that a test sets. BuyTicket does not change it and answers false at
    // once.
    bool isTicketBought() const override { return ticket; }
    bool isBuying() const override { return false; }
    std::vector<MM::MiniMergeProgressOfferState::Row> GetRowStates() const override { return {}; }
    std::shared_ptr<Rewards::IRewardPromise> Claim(const std::string&, bool) override { return nullptr; }
    std::vector<Claimed> ClaimAll(bool) override { return {}; }
    std::vector<std::string> TakeNewlyUnlocked() override { return {}; }
    task::Task<bool> BuyTicket(std::string) override { return task::FromResult(false); }
    std::string GetTicketPrice() const override { return ""; }
    // The run's key is noted before the answer, so asked also shows calls that got nothing. The
    // list is copied and then cleared: with one reward in leftovers, the first call returns it and
    // the second returns none, whichever run asks. Refill leftovers to serve a second run.
    std::vector<Rewards::RewardData> TakeEndOfRunRewards(const std::string& eventId, int32_t generation, const IsDiscovered&) override {
        asked.push_back(MiniMergeTravelerEvent::OccurrenceKey(eventId, generation));
        auto answer = leftovers;
        leftovers.clear();
        return answer;
    }
    rx::ReactiveProperty<bool> active{false};
    rx::Subject<rx::Unit> changed;
    rx::ReactiveProperty<int> claimable{0};
    MM::MiniMergeProgressOfferConfig config;
    bool ticket = false;
    std::vector<Rewards::RewardData> leftovers;
    std::vector<std::string> asked;
};

// A traveler kind over the shipped content and balance, fakes of the
// calendar's runs, the remote switches and the player's level.
struct TravelerWorld {
    // The body runs after the members are built, so log lines written while tables and skins load
    // are dropped too. Log counts in a test therefore start from zero with each world.
    explicit TravelerWorld(DateTime now = Utc(2027, 3, 1, 12)) : time(now) { platform::Log::ClearRecent(); }

    // Builds a new event over this world's services. A record is loaded as a returning player's
    // save; without one the event starts from defaults. Calling it twice gives two live events on
    // one broker, so a test that wants just one disposes the other first.
    std::shared_ptr<MiniMergeTravelerEvent> Make(const MiniMergeTravelerEvent::SaveData* record = nullptr) {
        MM::MiniMergeSpecialEventBase::Dependencies d;
        d.staticData = data;
        d.remoteConfig = remote;
        d.playerProgress = progress;
        d.skins = skins;
        // The broker and the loop are passed as raw pointers into this world, so the world has to
        // outlive its events. Declaring the world first in a test gives that order.
        d.broker = &broker;
        d.loop = &time.loop;
        auto event = std::make_shared<MiniMergeTravelerEvent>(std::move(d));
        if (record) event->LoadSave(*record, 1);
        else event->LoadDefaults();
        return event;
    }

    // Builds a calendar window around the current server time, in hours. Run(-1, 48) began an hour
    // ago and ends two days from now; a negative start makes it open already. The times are fixed
    // when the call is made, so a run built after stepping the clock is measured from the new
    // time.
    CalendarEventData Run(double startHours, double endHours, const std::string& id = "voyage_1",
                          const std::string& configId = "mm_voyage") const {
        const DateTime now = Core::ServerTime::UtcNow();
        const auto at = [now](double hours) {
            // Hours may be fractional: 0.5 becomes 30 minutes in TimeSpan units.
            return now + std::chrono::duration_cast<Core::TimeSpan>(std::chrono::duration<double, std::ratio<3600>>(hours));
        };
        CalendarEventData run;
        run.featureName = MiniMergeTravelerEvent::FEATURE_NAME;
        run.eventId = id;
        run.configId = configId;
        run.startDate = at(startHours);
        // Equal to the start, which leaves no coming-soon period ahead of the run.
        run.comingSoonStart = run.startDate;
        run.endDate = at(endHours);
        return run;
    }

    // Hands the run to the kind and lets the activation finish.
    void Activate(MiniMergeTravelerEvent& event, const CalendarEventData& run) {
        // The event gets a pointer to the caller's run. Tests pass a temporary here, which lives
        // until this method returns and so stays valid during both frames.
        event.TryActivate(&run);
        time.Frames(2);
    }

    // Makes an order with one requirement at the level equal to its price. The price has to lie
    // between 1 and 800, the levels that the chain covers.
    std::shared_ptr<Orders::OrderData> Order(int32_t id, int price) {
        auto order = std::make_shared<Orders::OrderData>(id, -1, Orchardy::Scripts::Data::EStaticOrderDifficulty::Undefined, nullptr, "", -1,
                                                         false);
        order->requirements.emplace_back(chain, price);
        return order;
    }
    // Gives the prices consecutive ids from firstId, so {99, 100, 350, 700} becomes the orders 1
    // to 4. Pass another firstId to keep a second screen's ids apart, since decisions are
    // remembered by order id.
    std::shared_ptr<ScreenOrders> Screen(const std::vector<int>& prices, int32_t firstId = 1) {
        auto screen = std::make_shared<ScreenOrders>();
        for (size_t i = 0; i < prices.size(); ++i) screen->orders.Add(firstId + int32_t(i), Order(firstId + int32_t(i), prices[i]));
        // Published after the orders are in, so listeners find a full screen. Orders added later
        // reach them through the dictionary instead.
        broker.Publish(Orders::OrderServiceLifecycleMessage{screen});
        return screen;
    }

    // One chain whose level n is worth an order price of n (levels up to 800).
    static std::shared_ptr<Orchardy::Scripts::MergeField::ItemCategoryConfig> PricedChain() {
        namespace MF = Orchardy::Scripts::MergeField;
        auto category = std::make_shared<MF::ItemCategoryConfig>();
        category->id = "Bread";
        category->type = MF::EItemType::Item;
        for (int lvl = 1; lvl <= 800; ++lvl) {
            auto item = std::make_shared<MF::ItemConfig>();
            // The last field is true for level 800 alone, the end of the chain.
            item->descriptor = {"Bread" + std::to_string(lvl), "Bread", lvl, MF::EItemType::Item, "Bread", lvl == 800};
            // data needs a value before the two writes below go through it.
            item->data = Orchardy::Scripts::Data::ItemConfigData{};
            item->data->id = item->descriptor.id;
            item->data->orderPrice = lvl;
            category->itemConfigs.push_back(item);
        }
        return category;
    }

    // Members are built from top to bottom and later ones use earlier ones: the scheduler takes
    // the clock's loop, the containers take the broker, and the rewards take the containers.
    // Reordering them would hand out references to members not yet built.
    timetest::SteppedTime time;
    task::Scheduler scheduler{time.loop};
    rx::MessageBroker broker;
    std::shared_ptr<StaticData> data = std::make_shared<StaticData>();
    std::shared_ptr<Remote> remote = std::make_shared<Remote>();
    std::shared_ptr<PlayerLevel> progress = std::make_shared<PlayerLevel>();
    std::shared_ptr<Skins> skins = std::make_shared<Skins>();
    std::shared_ptr<Orchardy::Scripts::MergeField::ItemCategoryConfig> chain = PricedChain();
    Rewards::PredefinedRewardContainers containers{broker};
    // Make passes neither this nor saves to the event. Services that need them get them from the
    // test, as the progress offer does with rewards.
    std::shared_ptr<RecordingRewards> rewards = std::make_shared<RecordingRewards>(containers);
    std::shared_ptr<CountingAllSaves> saves = std::make_shared<CountingAllSaves>();
};

// Throws for an unknown id instead of returning null, so tests can dereference the result at once.
// The pointer is shared with the screen, so edits change the order that the event sees.
inline std::shared_ptr<Orders::OrderData> At(const ScreenOrders& screen, int32_t id) {
    std::shared_ptr<Orders::OrderData> order;
    if (!screen.orders.TryGet(id, order)) throw std::out_of_range("no order " + std::to_string(id));
    return order;
}

// Lists the traveler rewards alone, in the order they sit on the order, as text such as
// "mm_shell_1 x2". Other extra rewards are skipped, so an empty list does not mean that the order
// has none.
inline std::vector<std::string> TravelerItemsOn(const Orders::OrderData& order) {
    std::vector<std::string> items;
    for (const auto& reward : order.extraRewards())
        if (MiniMergeTravelerEvent::IsTravelerReward(reward)) items.push_back(reward.id() + " x" + std::to_string(reward.count()));
    return items;
}

// The open board of the run's current stage, built from the stage's shipped layout.
inline std::unique_ptr<boardtest::Board> StageBoard(MiniMergeTravelerEvent& event) {
    // The stage number goes into the file name as it is. Unlike the event's own layout lookup,
    // nothing here falls back to the last layout for a stage past the end.
    const std::string file = "Orchardy/Resources/Data/mm_voyage_fieldConfig_" + std::to_string(event.currentStage()) + ".json";
    return std::make_unique<boardtest::Board>(event.skinConfig(), ReadSource(file), "mm_voyage", 100, event.sharedSkinConfig());
}

} // namespace travelertest

// The crystal mine over fakes of its neighbours: a stepped game clock, the
// real presentation queue, windows that open and close at once, a real field
// state and orders held by a small orders fake, called as the calendar calls it.
#include "core/time/TimerTestFixture.h"
#include "merge_field/model/FieldFixture.h"
#include "shop/ShopTestFakes.h"
#include "support/LogLines.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "events/crystal_mine/CrystalMineSpecialEvent.h"
#include "events/crystal_mine/CrystalMineWindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/commands/CellPair.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/model/MergeFieldConfig.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "shop/IShopService.h"
#include "shop/SupplyOfferData.h"
#include "shop/model/GemOfferData.h"
#include "shop/model/OutOfGemsBalance.h"
#include "ui/windows/IWindowService.h"

#include "analytics/messages/special_event/CrystalMineFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/CrystalMineMissionCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletedTasks.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Events::CrystalMine;
using Core::DateTime;
using Flow::Calendar::CalendarEventData;
namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using namespace std::chrono_literals;
using S = ECrystalMineRunState;

// One mission in the balance's JSON form. The defaults give a plain coin reward, for tests where
// the target matters and the reward does not.
nlohmann::json Mission(int target, std::string id = "CoinCurrency1", std::string type = "CoinCurrency", int amount = 10) {
    return {{"target", target}, {"reward", {{"id", id}, {"type", type}, {"amount", amount}}}};
}

// Two variants: mine_a of missions 10, 20 and 30 (thresholds 10, 30 and 60), mine_b of one mission.
nlohmann::json Balance() {
    // nlohmann turns a braced list of string-keyed pairs into an object and other braced lists
    // into arrays, so the nesting here decides the shape: "configs" is an array of two objects.
    // The order counts too, because a test below removes mine_b by its index 1.
    return {{"configs",
             {{{"configId", "mine_a"},
               {"bubbleFactor", 1.5},
               {"missions", {Mission(10), Mission(20, "EnergyCurrency1", "EnergyCurrency", 5), Mission(30, "GemCurrency1", "GemCurrency", 3)}}},
              {{"configId", "mine_b"}, {"missions", {Mission(5)}}}}}};
}

// Holds the level and the late level-up signal apart, so a test can raise the level first and send
// the signal later, as two separate steps. The starting level of 15 is high enough for a run to
// begin.
class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{15};
    rx::Subject<int> lateLevel;
};

// Keeps the event's record as JSON text in memory. The text outlives the event object, which is
// how a test plays a second launch: the next Start reads back what the previous event saved. The
// reasons are kept in call order so that a test can ask why the last save happened.
class RecordSaves final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent& object, Core::ESaveLoadReason reason) override {
        // The record is turned into text at the moment of the save, so changes made afterwards
        // stay out of it until the next save. Other persistent objects leave the text alone, yet
        // their reason is still noted.
        if (auto* event = dynamic_cast<CrystalMineSpecialEvent*>(&object)) disk = nlohmann::json(*event->GetSave()).dump();
        reasons.push_back(reason);
    }
    void SaveAll(Core::ESaveLoadReason reason) override {
        // Until MineWorld::Start has set the target there is nothing to write, and the call does
        // nothing.
        if (target) Save(*target, reason);
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    // Parses the text afresh on each call. An empty text makes the parse throw, so callers must
    // know that something was saved; Start checks this before it loads.
    CrystalMineRunData Record() const { return nlohmann::json::parse(disk).get<CrystalMineRunData>(); }
    std::string disk;
    std::vector<Core::ESaveLoadReason> reasons;
    CrystalMineSpecialEvent* target = nullptr;
};

// Hands out real reward promises but grants nothing itself. A promise stays in the Registered
// state until somebody grants it, which lets the tests tell a paid claim from one that was merely
// registered. The two streams for rewards to grant stay silent, because nothing here pushes into
// them.
class Rewards final : public Orchardy::Scripts::Rewards::IRewardService {
public:
    using RewardData = Orchardy::Scripts::Rewards::RewardData;
    using Promise = Orchardy::Scripts::Rewards::IRewardPromise;
    rx::Observable<std::shared_ptr<Promise>> onRewardRegistered() const override { return registeredRx.AsObservable(); }
    rx::Observable<std::shared_ptr<Promise>> onRewardToGrant() const override { return toGrantRx.AsObservable(); }
    rx::Observable<Orchardy::Scripts::Rewards::PromiseList> onInnerRewardsToGrant() const override { return innerRx.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise> Register(const RewardData& reward, std::optional<std::string> uid) override {
        auto promise = Orchardy::Scripts::Rewards::RewardPromise::Create(reward, std::move(uid));
        // Stored before it is announced, so a subscriber reacting to the announcement already
        // finds the promise in the list.
        registered.push_back(promise);
        registeredRx.OnNext(promise);
        return promise;
    }
    bool TryUnwrapContainer(const RewardData&, std::vector<RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Promise&, std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Promise&) override { return true; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Orchardy::Scripts::Rewards::PromiseList&, bool) override {}
    std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise>> registered;
    rx::Subject<std::shared_ptr<Promise>> registeredRx, toGrantRx;
    rx::Subject<Orchardy::Scripts::Rewards::PromiseList> innerRx;
};

// Windows are shown and closed at once; the main window claims as the real one does.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return {}; }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return {}; }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _windows; }
    // Tells the windows apart by the data they are given and ignores the type index. Each mine
    // window leaves one journal line made of its kind, the source that opened it and, for a main
    // window that claimed, the range of missions. Windows with other data leave no line.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        if (auto* main = dynamic_cast<CrystalMineMainWindowData*>(data.get())) {
            int32_t from = 0, to = 0;
            std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise> promise;
            std::string claimed;
            // With claimOnOpen off, the reached missions stay unclaimed although their window was
            // shown, which is the starting point several tests need. TryClaim comes last in the
            // condition because it changes the run.
            if (claimOnOpen && event && event->TryClaim(from, to, promise)) {
                claimed = fmt::format(" claims {}-{}", from, to);
                // Granting moves the promise out of Registered, the state the tests look at. The
                // pointer is checked first, since a claim may come without a promise.
                if (promise) promise->Grant(false);
            }
            journal.push_back(std::string(main->isIntro ? "intro " : "main ") + source + claimed);
        } else if (auto* over = dynamic_cast<CrystalMineEventOverWindowData*>(data.get())) {
            journal.push_back(std::string("over ") + (over->isSuccess ? "success " : "timeout ") + source);
        }
        (void)type;
        // An already finished task, so a flow waiting for the window goes on without a test having
        // to close it.
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    std::vector<std::string> journal;
    bool claimOnOpen = true;
    // Not owned; MineWorld::Start points it at the current event. While it is null, a main window
    // opens without claiming.
    CrystalMineSpecialEvent* event = nullptr;

private:
    // Stays empty, so whoever looks for open windows finds none.
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _windows;
};

// Holds the orders the event watches. An order enters through Post, and a test can look for the
// mine reward on it as soon as Post returns.
class BoardOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>>& externalOrdersRx() const override { return external; }
    std::shared_ptr<Orders::OrderData> Post() {
        auto order = std::make_shared<Orders::OrderData>(next, -1, Data::EStaticOrderDifficulty::Undefined, nullptr, "order", -1, false);
        // Adding to the reactive collection is what tells its subscribers about the order. The id
        // is raised with each call, so keys do not repeat.
        orders.Add(next++, order);
        return order;
    }
    Orders::OrdersDictionary orders;
    rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>> external;
    int32_t next = 1;
};

// A field service that is ready from the start, so nothing has to wait for its initialisation. Its
// actions answer with a default status and change nothing; items reach the cells through
// MineWorld::MergeInto.
class ReadyField final : public MergeField::IMergeFieldService {
public:
    const rx::IReadOnlyReactiveProperty<bool>& isInitialised() const override { return ready; }
    const rx::IReadOnlyReactiveProperty<MergeField::EEnergySpendMode>& energySpendMode() const override { return mode; }
    MergeField::EActionStatus TryPlacePendingRewardItem(const std::string&, platform::Vector3, const std::optional<std::string>&) override {
        return {};
    }
    MergeField::EActionStatus TryTriggerGenerator(const std::shared_ptr<MergeField::FieldItem>&) override { return {}; }
    MergeField::EActionStatus GetGeneratorStatus(const std::shared_ptr<MergeField::FieldItem>&, MergeField::GeneratorFieldItem*&) override {
        return {};
    }
    void HighlightItems(const std::string&, bool) override {}
    rx::ReactiveProperty<bool> ready{true};
    rx::ReactiveProperty<MergeField::EEnergySpendMode> mode{};
};

// The stream of bought supplies is the part the tests drive, by pushing offers into it. The rest
// answers with empty lists, null or fixed values to satisfy the interface. Three of the yes-or-no
// properties share one flag, so changing it would change them together.
class Shop final : public Orchardy::Scripts::Shop::IShopService {
public:
    using Offer = Orchardy::Scripts::Shop::SupplyOfferData;
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return loading; }
    const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const override { return flag; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return flag; }
    const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const override { return flag; }
    std::shared_ptr<const std::vector<Offer>> GetFlashSaleOffers() override { return nullptr; }
    rx::Observable<rx::Unit> onFlashSalesReset() const override { return {}; }
    rx::Observable<Offer> onSupplyPurchased() const override { return purchased.AsObservable(); }
    void TryPurchaseSupply(const Offer&, std::function<void()>, std::function<void()>) override {}
    int GetAdsRequired(const Offer&) const override { return 1; }
    void TryPurchaseBooster(const Orchardy::Scripts::Shop::GemOfferData&, std::function<void()>) override {}
    std::shared_ptr<const std::vector<Offer>> GetDailySupplies() const override { return nullptr; }
    std::shared_ptr<const std::vector<Offer>> GetStickerPackOffers() const override { return nullptr; }
    const std::vector<Orchardy::Scripts::Shop::GemOfferData>& GetBoosterSupplies() override { return boosters; }
    void ResetFlashSales(const std::string&) override {}
    int flashSalesRefreshAdsRequired() override { return 1; }
    int flashSalesRefreshAdsWatched() const override { return 0; }
    void TryRefreshFlashSalesForAd(std::function<void()>) override {}
    const Core::IReadOnlyTimer* dailyResetTimer() const override { return nullptr; }
    Orchardy::Scripts::Shop::ShopBundleOfferData* GetShopBundleOfferData(const std::string&) override { return nullptr; }
    const Orchardy::Scripts::Shop::Data::MagicBundleOfferData* GetMagicBundleOffer(const std::string&) override { return nullptr; }
    bool GrantMagicBundle(const Orchardy::Scripts::Shop::Data::MagicBundleOfferData&) override { return false; }
    const std::vector<Orchardy::Scripts::Shop::Data::OutOfGemsOfferData>& GetGemOffers() override { return gemOffers; }
    bool IsFirstPurchaseBonusAvailable(const Orchardy::Scripts::Shop::Data::OutOfGemsOfferData&) const override { return false; }
    void MarkFirstPurchaseBonusUsed(const Orchardy::Scripts::Shop::Data::OutOfGemsOfferData&) override {}
    rx::ReactiveProperty<Core::ELoadingState> loading{Core::ELoadingState::Loaded};
    rx::ReactiveProperty<bool> flag{false};
    std::vector<Orchardy::Scripts::Shop::GemOfferData> boosters;
    std::vector<Orchardy::Scripts::Shop::Data::OutOfGemsOfferData> gemOffers;
    rx::Subject<Offer> purchased;
};

// The level is passed separately and is not read out of the id, so a caller writing "Leaf6" has to
// give 6 as well to keep the two in step.
MergeField::ItemDescriptor Descriptor(const std::string& id, int lvl, MergeField::EItemType type = MergeField::EItemType::Item) {
    return {id, id, lvl, type, id, false};
}

// Gives the event a config in which a bought item can be looked up, since the offers in these
// tests carry a reward id and no level or item type.
std::shared_ptr<MergeField::MergeFieldConfig> SupplyItems() {
    auto config = std::make_shared<MergeField::MergeFieldConfig>();
    auto chain = std::make_shared<MergeField::ItemCategoryConfig>();
    chain->id = "Leaf";
    // Both items have level 4 and differ in type. If Leaf4 pays and Basket4 does not, the type
    // must be the reason and not the level.
    for (const auto& [id, lvl, type] : {std::tuple{"Leaf4", 4, MergeField::EItemType::Item},
                                        std::tuple{"Basket4", 4, MergeField::EItemType::Generator}}) {
        auto item = std::make_shared<MergeField::ItemConfig>();
        item->descriptor = Descriptor(id, lvl, type);
        chain->itemConfigs.push_back(item);
    }
    config->categoryConfigs.push_back(chain);
    // Called after the chain has been added, so that it works on the complete list.
    config->RebuildItemConfigs();
    return config;
}

// Everything a mine event needs, wired together and owned in one place. A test calls Start first,
// then Bind if the merge screen should be there, then Activate with a calendar row, and reads the
// results from the journal, the analytics lines, the containers and the saved text. The fakes live
// as long as the world while the event can be replaced, so a second Start in the same world acts
// as the next launch of the game.
struct MineWorld {
    const DateTime t0 = timetest::Utc(2027, 3, 1, 12);
    timetest::SteppedTime time{t0};
    rx::MessageBroker broker;
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<RecordSaves> saves = std::make_shared<RecordSaves>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Shop> shop = std::make_shared<Shop>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue;
    std::shared_ptr<BoardOrders> orders = std::make_shared<BoardOrders>();
    std::shared_ptr<ReadyField> fieldService = std::make_shared<ReadyField>();
    fieldtest::Field field{4, 2, fieldtest::OpenLayout(4, 2)};
    std::vector<std::string> containers;
    std::shared_ptr<CrystalMineSpecialEvent> event;
    std::vector<std::string> analytics;
    // Declared after the broker and the analytics list, so it is destroyed before both of them;
    // the handlers it holds refer to this object.
    rx::CompositeDisposable subscriptions;

    MineWorld() {
        remote->switches["crystal_mine_enabled"] = true;
        // A test that needs another balance overwrites this text before it calls Start.
        remote->texts[CrystalMineBalance::REMOTE_KEY] = Balance().dump();
        field.Defaults();
        // The queue runs on the loop of the stepped clock, so queued windows move on when a test
        // steps frames or seconds and not by themselves. It is set up and enabled here, before an
        // event exists that could use it.
        queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&time.loop);
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        // The three kinds of message are written as text into one list, so their order relative to
        // each other can be checked too.
        broker.Receive<Messages::CrystalMineMissionCompletedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("mission {}", m.mission())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::CrystalMineFinishedAnalyticMessage>()
            .Subscribe([this](const auto& m) {
                // After the result and the number of completed missions come the sources in the
                // order merge, orders, bubbles, purchases. 31 from orders and 29 from merges
                // therefore read "29/31/0/0".
                analytics.push_back(fmt::format("finished {} {} {}/{}/{}/{}", *m.result(), m.missionsCompleted(), m.currencyMerge(),
                                                m.currencyOrders(), m.currencyBubbles(), m.currencyPurchases()));
            })
            .AddTo(subscriptions);
        broker.Receive<Messages::SpecialEventActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("activated {} {}", *m.configId(), m.timeLeft())); })
            .AddTo(subscriptions);
    }
    // The event goes first because it was given the queue, the loop and the broker as its
    // dependencies; the queue is disposed after that, while the clock's loop still exists.
    ~MineWorld() {
        event.reset();
        queue->Dispose();
    }
    // Plays one launch of the game: drops the world's hold on the previous event, builds a new one
    // on the same fakes and loads it. References returned by an earlier call must not be used
    // after this, which is why the relaunch tests keep theirs inside an inner block.
    CrystalMineSpecialEvent& Start() {
        event.reset();
        CrystalMineSpecialEvent::Dependencies d;
        d.remoteConfig = remote;
        d.playerProgress = progress;
        d.rewardService = rewards;
        d.saveService = saves;
        d.gameEventsOrchestrator = queue;
        d.windowService = windows;
        d.shopService = shop;
        d.mergeFieldConfig = SupplyItems();
        // Stands for the place where reward containers are defined. It notes the id and the
        // contents as one line and returns a reward under the same id, so a test can later
        // recognise a claim's container by the id of the registered promise.
        d.defineContainer = [this](const std::string& id, const std::vector<Orchardy::Scripts::Rewards::RewardData>& list) {
            std::string text = id + ":";
            for (const auto& reward : list) text += " " + reward.id();
            containers.push_back(text);
            return std::optional<Orchardy::Scripts::Rewards::RewardData>(Orchardy::Scripts::Rewards::RewardData(id, 1, "Container"));
        };
        d.broker = &broker;
        d.loop = &time.loop;
        event = std::make_shared<CrystalMineSpecialEvent>(std::move(d));
        // The fakes get the new event before it loads, so a save or a window during loading would
        // already reach this one and not its predecessor.
        saves->target = event.get();
        windows->event = event.get();
        // An empty text means that nothing was saved so far and the event begins with defaults.
        // Otherwise it gets the record as the previous event last wrote it.
        if (saves->disk.empty()) event->LoadDefaults();
        else event->LoadSave(saves->Record(), 1);
        return *event;
    }
    // Needs an event, so Start must have been called. It passes the same field and orders each
    // time, so binding again brings the event back to the orders posted earlier.
    void Bind() { event->BindMergeScreen(field.state, fieldService, orders); }
    // A calendar row already under way: announced 24 hours ago, started one hour ago and ending 72
    // hours after t0. A default-made end date is zero and stands for "not given", so a test names
    // an end only when it matters.
    CalendarEventData RunOf(std::string id, std::string configId = "mine_a", DateTime end = {}) const {
        return {"CrystalMineSpecialEvent_" + id, "CrystalMineSpecialEvent", configId, t0 - 24h, t0 - 1h, end.IsZero() ? t0 + 72h : end};
    }
    void Activate(const CalendarEventData* run) {
        event->TryActivate(run);
        // Gives the presentation queue a few frames, so that a window queued by the activation has
        // been shown by the time the test looks at the journal.
        time.Frames(4);
    }
    // Puts an item on the cell of that index and tells the event of a merge onto it.
    void MergeInto(int cellIndex, const MergeField::ItemDescriptor& result) {
        // On this 4 by 2 field the index may be at most 6, because the next cell serves as the
        // source of the merge.
        auto* cell = (*field.state)[cellIndex];
        // The result has to lie on the cell before the event is told, since the event receives the
        // two cells and no separate result.
        cell->itemReactive(std::make_shared<MergeField::FieldItem>(result, cell->coordinates()));
        event->HandleCellItemsMerged({(*field.state)[cellIndex + 1], cell});
    }
};

TEST(CrystalMineEvent, ARunBelowTheLevelWaitsForTheLateLevelUpAndALaterCallReplacesIt) {
    MineWorld world;
    // 11 is one level short: the same event accepts the run at 12 below.
    world.progress->level.SetValue(11);
    auto& event = world.Start();
    auto first = world.RunOf("first");
    world.Activate(&first);
    ASSERT_NE(event.pendingRun(), nullptr);
    EXPECT_EQ(event.saveData().state, S::None);
    auto second = world.RunOf("second", "mine_b");
    // A second row arrives while the first is still waiting. It has another id and another
    // variant, so the later checks show which of the two began.
    world.Activate(&second);
    EXPECT_EQ(event.pendingRun()->eventId, second.eventId) << "the calendar's new call replaces the pending run";
    // The level is raised before the late signal is sent, so whoever reacts to the signal already
    // reads 12.
    world.progress->level.SetValue(12);
    world.progress->lateLevel.OnNext(12);
    world.time.Frames(2);
    EXPECT_EQ(event.saveData().eventId, second.eventId);
    EXPECT_EQ(event.saveData().state, S::Running);
    EXPECT_TRUE(event.isEventActiveRx().Value());
    ASSERT_EQ(world.analytics.size(), 1u);
    // 72 hours are 259200 seconds. A few frames pass before the run begins, so the number is
    // slightly smaller, such as 259199, and only its leading digits are compared.
    EXPECT_EQ(world.analytics[0].rfind("activated mine_b 2591", 0), 0u) << world.analytics[0] << ": the time left, about 72 h";
}

TEST(CrystalMineEvent, ARunStartsWhenHandedInWithThreeHoursLeftAndIsSkippedWithLess) {
    MineWorld world;
    auto& event = world.Start();
    world.Bind();
    auto late = world.RunOf("late", "mine_a", world.t0 + 2h + 59min);
    // The log counter also includes lines written earlier, so the test compares the count before
    // and after. 2 h 59 min are the 179 minutes in the message.
    const int before = testsupport::LogLinesWith("[CrystalMine] CrystalMineSpecialEvent_late: 179 min of the row left, the run is skipped");
    world.Activate(&late);
    EXPECT_EQ(event.saveData().state, S::None);
    EXPECT_EQ(testsupport::LogLinesWith("[CrystalMine] CrystalMineSpecialEvent_late: 179 min of the row left, the run is skipped") - before, 1);
    EXPECT_TRUE(world.saves->disk.empty()) << "a skipped run saves nothing";

    // Handed in during its coming-soon phase, before its start date: it begins now and ends at its end.
    CalendarEventData soon{"CrystalMineSpecialEvent_soon", "CrystalMineSpecialEvent", "mine_a", world.t0, world.t0 + 6h, world.t0 + 30h};
    world.Activate(&soon);
    // The start date lies six hours ahead and is not waited for. What counts is the time to the
    // end, 30 hours here, well above the three that are needed.
    EXPECT_EQ(event.saveData().state, S::Running);
    EXPECT_EQ(event.saveData().endDate, soon.endDate);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"intro auto"})) << "the intro opens at the start";
    EXPECT_FALSE(event.saveData().isIntroPending);
}

TEST(CrystalMineEvent, AResumeMovesTheEndEitherWay) {
    MineWorld world;
    auto& event = world.Start();
    auto run = world.RunOf("a");
    world.Activate(&run);
    // The first end is later than the original 72 hours and the second is earlier than the first,
    // so the end is moved forward and then back. The row keeps its id, which makes these calls a
    // resume and not a new run.
    for (auto end : {world.t0 + 90h, world.t0 + 40h}) {
        run.endDate = end;
        world.Activate(&run);
        EXPECT_EQ(event.saveData().endDate, end);
        EXPECT_EQ(event.timer().endTime(), end) << "the countdown follows";
    }
}

TEST(CrystalMineEvent, CurrencyFromEverySourceCountsByItsRuleAndTwoReachesQueueOneWindow) {
    MineWorld world;
    auto& event = world.Start();
    // The reached missions stay unclaimed throughout, so the single window at the end is a result
    // of the currency and no claim mixes into the journal.
    world.windows->claimOnOpen = false;
    auto run = world.RunOf("a");
    world.Activate(&run);
    world.Bind();
    world.time.Frames(2);
    // The intro has been shown by now; clearing the journal leaves just the windows caused by
    // currency.
    world.windows->journal.clear();

    auto order = world.orders->Post();
    auto reward = order->reward().Find<Orders::CrystalMinePointsOrderReward>();
    ASSERT_NE(reward, nullptr) << "orders posted while the run is attached carry the mine reward";
    EXPECT_EQ(reward->ToString(), "x1") << "a price of nothing still pays one";

    world.MergeInto(0, Descriptor("Leaf6", 6));
    EXPECT_EQ(event.currency(), 2) << "two level-5 items into a level 6 pay 2";
    // Each of these two merges isolates one rule: level 4 is too low to pay, while the generator's
    // level 9 would pay 5 if its type were not excluded.
    world.MergeInto(2, Descriptor("Leaf4", 4));
    world.MergeInto(4, Descriptor("Basket9", 9, MergeField::EItemType::Generator));
    EXPECT_EQ(event.currency(), 2) << "a level 4 and a generator pay nothing";
    EXPECT_EQ(event.shownCurrencyRx().Value(), 2) << "without a field view the flight lands at once";

    auto* cell = (*world.field.state)[6];
    event.HandleBubblePopped(std::make_shared<MergeField::FieldItem>(Descriptor("Leaf3", 3), cell->coordinates()));
    EXPECT_EQ(event.currency(), 2 + 4) << "a level-3 bubble at 1.5 is 4.5, to even 4";

    // Gem-bought supply of level 4 at 1.5: 6 at once; free, advert and generator supplies nothing.
    Orchardy::Scripts::Shop::SupplyOfferData supply;
    supply.reward = Orchardy::Scripts::Rewards::RewardData("Leaf4", 1, "General");
    // Leaf4 would pay if it were bought with gems, so the way of purchase alone keeps these two at
    // nothing. The basket afterwards turns this round: bought with gems, but a generator.
    for (auto type : {Orchardy::Scripts::Shop::EPurchaseType::Free, Orchardy::Scripts::Shop::EPurchaseType::Advertisement}) {
        supply.purchaseType = type;
        world.shop->purchased.OnNext(supply);
    }
    supply.purchaseType = Orchardy::Scripts::Shop::EPurchaseType::Gems;
    supply.reward = Orchardy::Scripts::Rewards::RewardData("Basket4", 1, "General");
    world.shop->purchased.OnNext(supply);
    EXPECT_EQ(event.currency(), 6);
    supply.reward = Orchardy::Scripts::Rewards::RewardData("Leaf4", 1, "General");
    world.shop->purchased.OnNext(supply);
    // 4 x 1.5 = 6 on top of the earlier 6 makes 12. That passes the first threshold of 10, hence
    // the mission message below.
    EXPECT_EQ(event.currency(), 12);
    EXPECT_EQ(event.saveData().currencyPurchases, 6);
    EXPECT_EQ(event.shownCurrencyRx().Value(), 12);
    EXPECT_EQ(world.analytics.back(), "mission 1");
    EXPECT_TRUE(world.windows->journal.empty()) << "a purchase's window waits for the bought reward's presentation";

    // A merge reaching the second mission meanwhile queues nothing more.
    for (int i = 0; i < 5; ++i) world.MergeInto(0, Descriptor("Leaf8", 8));
    // Five merges into level 8 pay 8 - 4 = 4 each, so 12 + 20 = 32, which passes the second
    // threshold of 30 while the first window is still waiting.
    EXPECT_EQ(event.currency(), 32);
    EXPECT_TRUE(event.isWindowQueued());
    // One second more than the longest wait of 21 seconds, so the window must have opened
    // whichever way the wait ended.
    world.time.Seconds(22);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"main auto"})) << "one window, 21 s after the purchase at the latest";
    // The sources add up to the total: 2 + 20 from merges, 4 from the bubble and 6 from the
    // purchase make 32.
    EXPECT_EQ(event.saveData().currencyMerge, 22);
    EXPECT_EQ(event.saveData().currencyBubbles, 4);

    // Off the merge screen, merges and order rewards stop; supplies still count.
    event.UnbindMergeScreen();
    auto later = world.orders->Post();
    EXPECT_EQ(later->reward().Find<Orders::CrystalMinePointsOrderReward>(), nullptr);
    world.shop->purchased.OnNext(supply);
    // One more purchase of 6 on top of 32, although the merge screen is gone.
    EXPECT_EQ(event.currency(), 38);
    world.Bind();
    EXPECT_NE(later->reward().Find<Orders::CrystalMinePointsOrderReward>(), nullptr) << "orders on the screen get rewards again";
    // Compares with the reward found at the beginning, so a fresh reward worth the same points
    // would not pass.
    EXPECT_EQ(order->reward().Find<Orders::CrystalMinePointsOrderReward>(), reward) << "a reward an order carries stays";
}

TEST(CrystalMineEvent, ClaimingTheLastMissionCompletesTheRunAndShowsTheSuccessWindow) {
    MineWorld world;
    auto& event = world.Start();
    auto run = world.RunOf("a");
    world.Activate(&run);
    world.Bind();
    world.time.Frames(2);
    // Posted while the run is live, so that its mine reward can be seen to leave when the run
    // completes.
    auto order = world.orders->Post();
    world.windows->journal.clear();

    // 31 passes the thresholds 10 and 30 at once. One window opens and claims both missions as the
    // range 0-2, in which the upper number is not included.
    event.Collect(31, ECrystalMineSource::Orders);
    world.time.Frames(4);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"main auto claims 0-2"}));
    // The container's id is built from the event type, the variant and the claimed range. It
    // bundles the rewards of the first two missions into one.
    EXPECT_EQ(world.containers.back(), "CrystalMineSpecialEvent_mine_a_0_2: CoinCurrency1 EnergyCurrency1");
    EXPECT_EQ(event.claimedMissionIndexRx().Value(), 2);

    // 31 + 29 = 60 reaches the last threshold. The main window claims the third mission, that
    // claim completes the run, and the success window follows in the same few frames.
    event.Collect(29, ECrystalMineSource::Merge);
    world.time.Frames(4);
    EXPECT_EQ(event.saveData().state, S::Completed);
    EXPECT_FALSE(event.isEventActiveRx().Value()) << "the widget's badge goes";
    EXPECT_EQ(order->reward().Find<Orders::CrystalMinePointsOrderReward>(), nullptr) << "mine rewards leave the orders";
    EXPECT_EQ(world.windows->journal,
              (std::vector<std::string>{"main auto claims 0-2", "main auto claims 2-3", "over success auto"}));
    EXPECT_EQ(world.analytics.back(), "finished success 3 29/31/0/0");
    EXPECT_FALSE(event.saveData().isEndFlowPending);
    EXPECT_EQ(world.saves->Record().claimedMissionIndex, 3);
    // Two claims make two containers, although three missions were paid.
    EXPECT_EQ(world.rewards->registered.size(), 2u);
    for (const auto& promise : world.rewards->registered)
        EXPECT_NE(promise->currentState(), Orchardy::Scripts::Rewards::EPromiseState::Registered) << "each claim's container is granted";
}

TEST(CrystalMineEvent, AnotherRunWhileRunningFailsTheOldOneAndBeginsTheNewAfterItsEndWindow) {
    MineWorld world;
    auto& event = world.Start();
    world.Bind();
    auto old = world.RunOf("old", "mine_a", world.t0 + 10h);
    world.Activate(&old);
    // The window for the first mission opens without claiming, so 12 currency leaves one reached
    // and unpaid mission behind when the next run arrives.
    world.windows->claimOnOpen = false;
    event.Collect(12, ECrystalMineSource::Merge);
    world.time.Frames(4);
    world.windows->claimOnOpen = true;
    world.windows->journal.clear();

    // Another id while the old run still has hours left: the old run is failed early and does not
    // wait for its end.
    auto next = world.RunOf("next", "mine_b");
    world.Activate(&next);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"main auto claims 0-1", "over timeout auto", "intro auto"}))
        << "the unclaimed mission first, then the end window, then the new run";
    EXPECT_EQ(event.saveData().eventId, next.eventId);
    EXPECT_EQ(event.saveData().state, S::Running);
    // Searched for in the whole list, because the activation of the new run is reported as well
    // and the last line may be that one.
    EXPECT_NE(std::find(world.analytics.begin(), world.analytics.end(), "finished timeout 1 12/0/0/0"), world.analytics.end());
}

// Thirty hours after the end, with the end window never shown: no window, but reached missions are paid.
TEST(CrystalMineEvent, PastTheGraceTheEndWindowIsSkippedButReachedMissionsArePaid) {
    MineWorld world;
    {
        auto& event = world.Start();
        world.Bind();
        // The run ends five hours after t0, which leaves 30 of the 35 suspended hours for the time
        // after its end, past the grace of 24.
        auto run = world.RunOf("old", "mine_a", world.t0 + 5h);
        world.Activate(&run);
        world.windows->claimOnOpen = false;
        // 35 passes 10 and 30, so two missions are reached. With claiming switched off they are
        // still unpaid when the game closes.
        event.Collect(35, ECrystalMineSource::Orders);
        world.time.Frames(4);
    }
    // The first event is shut down before the clock jumps, so the end of the run is first met by
    // the event of the second launch.
    world.event->Dispose();
    world.time.Suspend(35h);
    world.windows->journal.clear();
    // Drops what the first launch left behind, so the single promise expected below can only come
    // from the second one.
    world.rewards->registered.clear();
    world.windows->claimOnOpen = true;

    auto& event = world.Start();
    world.Bind();
    // 80 hours from t0 leave 45 after the suspension, enough for the live run to start.
    auto live = world.RunOf("live", "mine_b", world.t0 + 80h);
    world.Activate(&live);
    EXPECT_EQ(world.analytics.back().rfind("activated mine_b", 0), 0u) << "the live run begins at once";
    EXPECT_NE(std::find(world.analytics.begin(), world.analytics.end(), "finished timeout 2 0/35/0/0"), world.analytics.end());
    ASSERT_EQ(world.rewards->registered.size(), 1u);
    // The range 0_2 in the id shows that both reached missions were paid together, in one
    // container under the old run's variant.
    EXPECT_EQ(world.rewards->registered[0]->data().id(), "CrystalMineSpecialEvent_mine_a_0_2");
    EXPECT_NE(world.rewards->registered[0]->currentState(), Orchardy::Scripts::Rewards::EPromiseState::Registered)
        << "the two reached missions are granted";
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"intro auto"})) << "no window for the old run";
    EXPECT_EQ(event.saveData().eventId, live.eventId);
}

TEST(CrystalMineEvent, AWindowOwedOffTheMergeScreenOpensWhenItIsBound) {
    MineWorld world;
    auto& event = world.Start();
    auto run = world.RunOf("a");
    world.Activate(&run);
    // The run is active but the merge screen has not been bound, so the intro is remembered as
    // owed and not shown.
    EXPECT_TRUE(world.windows->journal.empty());
    EXPECT_TRUE(event.isWindowOwed());
    world.Bind();
    world.time.Frames(4);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"intro auto"}));
    EXPECT_FALSE(event.isWindowOwed());
    // Two requests before a frame has passed: the second finds the window already queued. The
    // source of the request is what appears in the journal line.
    event.ShowWindowEnqueue("badge_click");
    event.ShowWindowEnqueue("badge_click");
    world.time.Frames(4);
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"intro auto", "main badge_click"})) << "many taps, one flow";
}

TEST(CrystalMineEvent, ARunWhoseVariantLeftTheBalanceIsAbandonedWithoutAWindow) {
    MineWorld world;
    {
        auto& event = world.Start();
        world.Bind();
        // The saved run uses mine_b, the variant that is removed before the second launch.
        auto run = world.RunOf("old", "mine_b");
        world.Activate(&run);
        (void)event;
    }
    world.event->Dispose();
    auto balance = Balance();
    // Index 1 is mine_b, so mine_a stays and the live run can still begin.
    balance["configs"].erase(1);
    world.remote->texts[CrystalMineBalance::REMOTE_KEY] = balance.dump();
    world.windows->journal.clear();

    auto& event = world.Start();
    world.Bind();
    // Taken before the activation, so that the difference shows exactly one such line from it.
    const int before = testsupport::LogLinesWith("[CrystalMine] 'mine_b' is gone from the balance, the saved run is abandoned");
    auto live = world.RunOf("live", "mine_a");
    world.Activate(&live);
    EXPECT_EQ(testsupport::LogLinesWith("[CrystalMine] 'mine_b' is gone from the balance, the saved run is abandoned") - before, 1);
    // Nothing was collected, hence zero missions and zero from each source. The run is still
    // reported as finished, although its missions can no longer be looked up.
    EXPECT_NE(std::find(world.analytics.begin(), world.analytics.end(), "finished timeout 0 0/0/0/0"), world.analytics.end());
    EXPECT_EQ(event.saveData().eventId, live.eventId) << "the live run begins in the same activation";
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"intro auto"}));
}

TEST(CrystalMineEvent, AClaimNotGrantedBeforeClosingFindsItsContainerAtTheNextLaunch) {
    MineWorld world;
    {
        auto& event = world.Start();
        // The merge screen is not bound here, so no window opens and claims on its own; the test
        // makes the claim itself.
        auto run = world.RunOf("a");
        world.Activate(&run);
        event.Collect(12, ECrystalMineSource::Merge);
        int32_t from = 0, to = 0;
        std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise> promise;
        // The promise is taken and deliberately not granted, as if the game had closed between the
        // claim and its payout.
        ASSERT_TRUE(event.TryClaim(from, to, promise));
        ASSERT_NE(promise, nullptr);
        // The claim has been saved by the time TryClaim returns, so the next launch knows which
        // range was claimed.
        EXPECT_EQ(world.saves->reasons.back(), Core::ESaveLoadReason::GrantReward);
    }
    world.event->Dispose();
    // Removes the definition made by the claim itself, so a line found below must come from the
    // second launch.
    world.containers.clear();
    auto& event = world.Start();
    auto run = world.RunOf("a");
    world.Activate(&run);
    // The last claim's range is rebuilt from the saved record: 0 to 1, holding the first mission's
    // reward. The id is the same as before, so a promise still waiting for that container can find
    // it.
    EXPECT_EQ(world.containers, (std::vector<std::string>{"CrystalMineSpecialEvent_mine_a_0_1: CoinCurrency1"}));
    // Defining the container again does not claim again; the index stays where the first launch
    // left it.
    EXPECT_EQ(event.saveData().claimedMissionIndex, 1);
}

} // namespace

// The vitrage over fakes of its neighbours: a stepped game clock, the real
// presentation queue, windows that open at once, a seeded generator, a grant
// flow that finishes when the test says, and a record kept as text.
#include "core/time/TimerTestFixture.h"
#include "shop/ShopTestFakes.h"
#include "support/CoinWallet.h"

#include "core/save/ISaveService.h"
#include "events/vitrage/VitrageSpecialEvent.h"
#include "events/vitrage/VitrageWindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/model/ItemCategoryConfig.h"
#include "merge_field/model/ItemConfig.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/IPendingRewardService.h"
#include "ui/windows/IWindowService.h"

#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageBonusTimeActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageCurrencyCollectedAnalyticMessage.h"
#include "analytics/messages/special_event/VitrageMissionCompletedAnalyticMessage.h"

#include "platform/core/Random.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Events::Vitrage;
using Core::DateTime;
using Flow::Calendar::CalendarEventData;
using Rewards::PendingRewardData;
namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using namespace std::chrono_literals;

// Starts at level 15, above the level 9 gate, so tests that do not care about levels can run the
// event directly. LevelUp sets the property before it sends the late event, so a listener reading
// the level sees the new one.
class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    void LevelUp(int to) {
        level.SetValue(to);
        lateLevel.OnNext(to);
    }
    rx::ReactiveProperty<int> level{15};
    rx::Subject<int> lateLevel;
};

// Keeps the last saved vitrage record as JSON text, so a restarted event reads what went through
// serialisation and not a live object. Saves of other persistent objects are ignored by the cast.
class RecordSaves final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent& object, Core::ESaveLoadReason) override {
        if (auto* vitrage = dynamic_cast<VitrageSpecialEvent*>(&object)) disk = nlohmann::json(*vitrage->GetSave()).dump();
    }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    // Parsing throws on empty text, so a save or a record written by the test must come first;
    // Start checks for this before it calls here.
    VitrageSaveData Record() const { return nlohmann::json::parse(disk).get<VitrageSaveData>(); }
    std::string disk;
};

// Holds pending rewards as single units, which lets a test compare the exact order of the items by
// id.
class Pending final : public Rewards::IPendingRewardService {
public:
    rx::Observable<PendingRewardData> onPendingRewardAddedRx() const override { return {}; }
    rx::Observable<PendingRewardData> onPendingRewardRemovedRx() const override { return {}; }
    const std::vector<PendingRewardData>& mergeFieldPendingRewards() const override { return stack; }
    void AddReward(const PendingRewardData& reward) override {
        // A reward with count 2 becomes two entries of count 1, so "VitrageCurrency1x2" shows up
        // in Ids as the same id twice.
        for (int i = 0; i < reward.count; ++i) stack.emplace_back(reward.type, reward.id, 1);
    }
    void AddRewards(const std::vector<PendingRewardData>& rewards) override {
        for (const auto& reward : rewards) AddReward(reward);
    }
    void DequeueFirstReward() override { stack.pop_back(); }
    bool TryMoveFirstRewardToBottom() override { return false; }
    // Removes all entries equal to the given reward, not just the first match.
    void RemoveReward(const PendingRewardData& reward) override { std::erase(stack, reward); }
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& r : stack) ids.push_back(r.id);
        return ids;
    }
    std::vector<PendingRewardData> stack;
};

// Each grant waits until the test finishes it.
class Grants final : public Rewards::IGrantRewardService {
public:
    void PromiseRewards(const std::vector<PendingRewardData>&) override {}
    // Records the rewards and the source id at the call, then returns a task that stays open. A
    // test can therefore look at the state between the request and the end of a grant.
    task::Task<void> GrantRewards(const std::vector<PendingRewardData>& rewards, bool, std::optional<std::string> sourceId,
                                  bool) override {
        granted.push_back(rewards);
        sources.push_back(sourceId.value_or(""));
        waiting.emplace_back();
        return waiting.back().task();
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    void FinishAll() {
        // Taken out first, so a grant requested by a continuation lands in the fresh list and
        // waits for the next FinishAll, without disturbing this loop.
        auto open = std::move(waiting);
        waiting.clear();
        for (auto& source : open) source.TrySetResult();
    }
    std::vector<std::vector<PendingRewardData>> granted;
    std::vector<std::string> sources;
    std::vector<task::CompletionSource<void>> waiting;
};

// Treats a window as closed the moment it opens, so flows run through without a player. The
// using-declaration keeps the base overloads of OpenFor visible, which the override would
// otherwise hide.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return _opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return _closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _windows; }
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        // Any type other than the main window is journalled as "coming-soon", followed by the
        // source of the opening.
        journal.push_back(std::string(type == Core::WindowKey<VitrageMainWindowData>() ? "main " : "coming-soon ") + source);
        return task::CompletedTask();  // shown and closed at once
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    std::vector<std::string> journal;

private:
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _windows;
    rx::Subject<std::type_index> _opened;
    rx::Subject<std::type_index> _closed;
};

// Stands for the orders on the merge screen; the event sees it only once a test passes it to
// BindMergeScreen.
class ScreenOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>>& externalOrdersRx() const override { return external; }
    Orders::OrdersDictionary orders;
    rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>> external;
};

// Builds a chain in which the item at level n has the order price n, for n from 1 to 1500. One
// requirement is then enough to give an order any whole price in that range.
std::shared_ptr<MergeField::ItemCategoryConfig> PricedChain() {
    auto chain = std::make_shared<MergeField::ItemCategoryConfig>();
    chain->id = "Bread";
    for (int lvl = 1; lvl <= 1500; ++lvl) {
        auto item = std::make_shared<MergeField::ItemConfig>();
        item->descriptor = {"Bread" + std::to_string(lvl), "Bread", lvl, MergeField::EItemType::Item, "Bread", lvl == 1500};
        item->data = Orchardy::Scripts::Data::ItemConfigData{};
        item->data->orderPrice = lvl;
        chain->itemConfigs.push_back(item);
    }
    return chain;
}

// Holds the neighbours that outlive a single event object, so calling Start again behaves like a
// restart on the same clock, queue and saved text. Declaration order matters: the wallet is built
// from the broker, and the queue points into the clock's loop.
struct VitrageWorld {
    const DateTime t0 = timetest::Utc(2027, 1, 5, 12);
    timetest::SteppedTime time{t0};
    rx::MessageBroker broker;
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<RecordSaves> saves = std::make_shared<RecordSaves>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Pending> pending = std::make_shared<Pending>();
    std::shared_ptr<Grants> grants = std::make_shared<Grants>();
    std::shared_ptr<testsupport::CoinWallet> wallet = std::make_shared<testsupport::CoinWallet>(broker);
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue;
    // The seed is fixed, so the pieces drawn are the same on every run of a test.
    std::shared_ptr<platform::Random> random = std::make_shared<platform::Random>(7);
    std::shared_ptr<ScreenOrders> orders = std::make_shared<ScreenOrders>();
    std::shared_ptr<MergeField::ItemCategoryConfig> chain = PricedChain();
    // Three pictures; "pic_b", the default of RunOf, is at index 1.
    VitrageSpecialEventConfig pictures{{{"pic_a", "A"}, {"pic_b", "B"}, {"pic_c", "C"}}};
    std::shared_ptr<VitrageSpecialEvent> vitrage;
    std::vector<std::string> analytics;
    // Declared after the analytics list, so it is destroyed first and no handler can write into a
    // list that is already gone.
    rx::CompositeDisposable subscriptions;
    int32_t nextOrderId = 1;

    VitrageWorld() {
        remote->switches["vitrage_special_event_enabled"] = true;
        queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&time.loop);
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        // The handlers turn messages into short strings, which lets a test compare their order and
        // content in one go. They are attached before any event exists, so the first activation is
        // caught too.
        broker.Receive<Messages::SpecialEventActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("activated {}", *m.configId())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::VitrageMissionCompletedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("mission {} {}", m.index(), m.withBonus())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::VitrageBonusTimeActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("bonus {}", m.index())); })
            .AddTo(subscriptions);
    }
    // The event is released before the queue it uses is disposed.
    ~VitrageWorld() {
        vitrage.reset();
        queue->Dispose();
    }
    // Replaces the event with a new one, from defaults if nothing was saved and otherwise from the
    // saved text. The save version matters only in the second case. A reference returned by an
    // earlier call is dead after the next one.
    VitrageSpecialEvent& Start(int saveVersion = 1) {
        vitrage.reset();
        VitrageSpecialEvent::Dependencies d;
        d.gameEventsOrchestrator = queue;
        d.windowService = windows;
        d.playerProgress = progress;
        d.pendingRewards = pending;
        d.grantRewards = grants;
        d.currencyService = wallet;
        d.remoteConfig = remote;
        d.saveService = saves;
        // The pictures are read when the event asks for them, not when it is built, so a change to
        // the list before that point takes effect.
        d.loadPictures = [this]() -> task::Task<VitrageSpecialEventConfig> { return task::FromResult(pictures); };
        d.random = random;
        d.broker = &broker;
        d.loop = &time.loop;
        vitrage = std::make_shared<VitrageSpecialEvent>(std::move(d));
        if (saves->disk.empty()) vitrage->LoadDefaults();
        else vitrage->LoadSave(saves->Record(), saveVersion);
        return *vitrage;
    }
    // The first of the three times lies 24 hours before the start, so a run that starts in 2 hours
    // is already in its coming-soon stretch.
    CalendarEventData RunOf(std::string id, DateTime start, DateTime end, std::string configId = "pic_b") const {
        return {"VitrageSpecialEvent_" + id, "VitrageSpecialEvent", std::move(configId), start - 24h, start, end};
    }
    void Activate(const CalendarEventData* run) {
        vitrage->TryActivate(run);
        // Activation goes through tasks and the queue, so its effects are complete only after some
        // frames.
        time.Frames(4);
    }
    // The run began an hour before t0 and ends 72 hours after it. Suspending for 72 hours from any
    // later moment therefore passes the end.
    void Running() {
        const auto run = RunOf("r1", t0 - 1h, t0 + 72h);
        Activate(&run);
    }
    std::shared_ptr<Orders::OrderData> AddOrder(int32_t price) {
        auto order = std::make_shared<Orders::OrderData>(nextOrderId, -1, Orchardy::Scripts::Data::EStaticOrderDifficulty::Undefined,
                                                         nullptr, "", -1, false);
        // The requirement names a level in the priced chain, where level and price are the same
        // number.
        order->requirements.emplace_back(chain, price);
        // Added only once the requirement is in place, so a listener on the dictionary sees an
        // order that already has its price. The id moves on here, after the order has taken the
        // current value.
        orders->orders.Add(nextOrderId++, order);
        return order;
    }
    // Completes the mission in play as the main window does: piece read, next drawn, then completed.
    void CompleteMission() {
        // Read before the draw, since drawing picks the piece for the mission that follows.
        const int piece = vitrage->GetCurrentPieceIndex();
        vitrage->GetNextRandomPiece();
        auto done = vitrage->CompleteCurrentMission(piece);
        // Relies on the grant being requested before CompleteCurrentMission returns; one requested
        // later would stay open until the next FinishAll. The frames then let the rest of the
        // completion run.
        grants->FinishAll();
        time.Frames(2);
    }
};

TEST(VitrageTables, ElevenMissionsAndAGrandPrizeBuiltAnewEachTime) {
    VitrageProgressDataConfig config;
    auto a = config.GetProgressData();
    auto b = config.GetProgressData();
    ASSERT_EQ(a.missions.size(), 11u);
    EXPECT_EQ(a.missions.back().targetPoints, 115);
    EXPECT_EQ(a.GrandPrize.size(), 3u);
    // Changing one copy must not show in the other, which would happen if the tables were shared.
    a.missions[0].targetPoints = 999;
    EXPECT_EQ(b.missions[0].targetPoints, 10) << "each call builds its own lists";
    // Gathers the pack ids from the missions and the grand prize into one set, so a pack that is
    // added, dropped or renamed in either place fails the exact comparison.
    std::set<std::string> packs;
    for (const auto& mission : b.missions)
        for (const auto& reward : mission.rewards)
            if (reward.type == Rewards::ERewardType::StickerPack) packs.insert(reward.id);
    for (const auto& reward : b.GrandPrize)
        if (reward.type == Rewards::ERewardType::StickerPack) packs.insert(reward.id);
    EXPECT_EQ(packs, (std::set<std::string>{"starter_pack", "common_pack", "uncommon_pack", "large_common_pack", "large_rare_pack",
                                             "large_epic_pack"}));
}

// Prices to currency (price times 0.037 in single precision, halves to even,
// at least 1) and amounts to field items (two singles, then the largest).
TEST(VitrageCurrency, OrdersPayCurrencyThatSplitsIntoFieldItems) {
    // The prices sit at the rounding edges: 40 gives 1.48 and pays 1, 41 gives 1.517 and pays 2.
    // The halves go to the even side, so 500 gives 18.5 and pays 18, while 1500 gives 55.5 and
    // pays 56.
    const std::pair<int32_t, int32_t> prices[] = {{100, 4}, {27, 1}, {40, 1}, {41, 2}, {500, 18}, {1500, 56}};
    for (const auto& [price, amount] : prices) EXPECT_EQ(Orders::CoinsOrderReward::EvaluateAmount(price, 0.037f), amount) << price;
    // A price of 0 would round to 0, so this pins the minimum of 1.
    EXPECT_EQ(Orders::CoinsOrderReward::EvaluateAmount(0, 0.037f), 1);
    // The second argument asks for two single items up front; the text keeps the order of the
    // list, which the checks depend on.
    auto split = [](int points) {
        std::vector<std::string> out;
        for (const auto& r : VitrageSpecialEvent::CreateVitrageCurrencyRewards(points, 2)) out.push_back(fmt::format("{}x{}", r.id, r.count));
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(split(1), (V{"VitrageCurrency1x1"}));
    EXPECT_EQ(split(3), (V{"VitrageCurrency1x2", "VitrageCurrency1x1"}));
    // The number in the id is a level worth 1, 2, 4, 8, 16 and so on, not the points themselves.
    // Of 7 points two go out as singles, and the remaining 5 split into one level 3 (4 points) and
    // one level 1.
    EXPECT_EQ(split(7), (V{"VitrageCurrency1x2", "VitrageCurrency3x1", "VitrageCurrency1x1"}));
    // After two singles 38 points remain: two of level 5 (16 each), one of level 3 (4) and one of
    // level 2 (2).
    EXPECT_EQ(split(40), (V{"VitrageCurrency1x2", "VitrageCurrency5x2", "VitrageCurrency3x1", "VitrageCurrency2x1"}));
    EXPECT_TRUE(split(0).empty());
}

// A run on a picture of the list: the order rewards attach once, a claimed
// order queues its items, and the end strips rewards and leftovers at the next binding.
TEST(VitrageRun, OneRewardPerOrderItemsQueuedAndCleanedUpAtTheNextBinding) {
    VitrageWorld world;
    auto& vitrage = world.Start();
    auto early = world.AddOrder(200);  // 7.4: pays 7
    // Bound before any run is active and again once it runs, so an order that was there from the
    // beginning has to pick up its reward at the second binding.
    vitrage.BindMergeScreen(nullptr, nullptr, nullptr, world.orders);
    world.Running();
    EXPECT_TRUE(vitrage.isEventActiveRx().Value());
    EXPECT_EQ(vitrage.currentVitrageConfig()->vitrageId, "pic_b");
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"main auto"}));
    vitrage.BindMergeScreen(nullptr, nullptr, nullptr, world.orders);
    auto reward = early->reward().Find<Orders::VitrageCurrencyOrderReward>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->amount(), 7);
    EXPECT_EQ(reward->group(), 1);
    auto later = world.AddOrder(100);
    EXPECT_NE(later->reward().Find<Orders::VitrageCurrencyOrderReward>(), nullptr) << "an order added later gets one";
    reward->Commit();
    // The reward of 7 arrives as four separate items, in the same order as the split above: two
    // singles, a level 3 and one more single.
    EXPECT_EQ(world.pending->Ids(), (std::vector<std::string>{"VitrageCurrency1", "VitrageCurrency1", "VitrageCurrency3", "VitrageCurrency1"}));

    // Unbound before the run ends, so the end finds no field and has to leave the clean-up marked
    // in the record.
    vitrage.UnbindMergeScreen();
    // A reward that does not belong to the event; it has to survive the clean-up and brings the
    // stack to 5.
    world.pending->stack.emplace_back(Rewards::ERewardType::General, "CoinCurrency1", 1);
    world.time.Suspend(72h);
    world.time.Frames(8);
    EXPECT_FALSE(vitrage.isEventActiveRx().Value());
    EXPECT_TRUE(vitrage.saveData().isCompleted);
    EXPECT_TRUE(vitrage.saveData().isRemovingExtraItemsRequired) << "no field bound: the clean-up waits";
    EXPECT_EQ(world.pending->stack.size(), 5u);
    EXPECT_TRUE(world.saves->Record().isRemovingExtraItemsRequired);
    // The pending stack is cleaned with a field; this test has only the pending rewards, so bind one that is initialised.
    struct Field final : MergeField::IMergeFieldService {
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
        rx::ReactiveProperty<bool> ready{false};
        rx::ReactiveProperty<MergeField::EEnergySpendMode> mode{};
    };
    auto field = std::make_shared<Field>();
    vitrage.BindMergeScreen(nullptr, field, nullptr, world.orders);
    EXPECT_EQ(world.pending->stack.size(), 5u) << "not before the field is initialised";
    // No frame is stepped after this, so the clean-up must run directly from the flag's change.
    field->ready.SetValue(true);
    EXPECT_EQ(world.pending->Ids(), (std::vector<std::string>{"CoinCurrency1"}));
    EXPECT_FALSE(vitrage.saveData().isRemovingExtraItemsRequired);
    EXPECT_EQ(world.AddOrder(100)->reward().Find<Orders::VitrageCurrencyOrderReward>(), nullptr) << "an ended run pays nothing more";
}

// Eleven missions: every piece once, the last piece last, the grand prize once.
TEST(VitrageMissions, ElevenDrawsSetEveryPieceOnceAndTheGrandPrizeIsPaidOnce) {
    VitrageWorld world;
    auto& vitrage = world.Start();
    world.Running();
    // A large balance up front, so the loop does not have to earn points between missions.
    vitrage.AddScore(10000);
    for (int i = 0; i < 11; ++i) world.CompleteMission();
    const auto& used = vitrage.usedPieces();
    ASSERT_EQ(used.size(), 11u);
    // The set drops duplicates, so a size of 11 proves that no piece was drawn twice.
    EXPECT_EQ(std::set<int32_t>(used.begin(), used.end()).size(), 11u);
    EXPECT_EQ(used.back(), 10) << "the last piece goes to the last mission";
    // The index stays on the last mission after it completes and does not move to 11.
    EXPECT_EQ(vitrage.currentMissionIndex().Value(), 10);
    // With no piece left to draw the result is -1, which callers must not use as an index.
    EXPECT_EQ(vitrage.GetNextRandomPiece(), -1);
    // Finding the text at position 0 is a starts-with check; it leaves the bonus flag at the end
    // of the entry open.
    EXPECT_EQ(world.analytics[world.analytics.size() - 1].rfind("mission 10", 0), 0u) << world.analytics.back();
    // The prize grant stays open until FinishAll, so the returned task must not be complete yet.
    auto end = vitrage.CompleteEvent(true);
    EXPECT_FALSE(end.IsCompleted()) << "the end flow waits for the grand prize";
    world.grants->FinishAll();
    world.time.Frames(2);
    EXPECT_TRUE(end.IsCompleted());
    EXPECT_EQ(world.grants->sources.back(), "vitrage_chest");
    // Taken after the prize was paid, so any further grant at the run's real end would change the
    // count.
    const size_t grants = world.grants->granted.size();
    world.time.Suspend(72h);
    world.time.Frames(8);
    EXPECT_EQ(world.grants->granted.size(), grants) << "the run's end repeats the clean-up, not the prize";
}

// Bonus time: 20 minutes on the first mission more than 8 hours after the last one ended.
TEST(VitrageMissions, ABonusOpensNineHoursAfterTheLastButNotEight) {
    VitrageWorld world;
    auto& vitrage = world.Start();
    world.Running();
    vitrage.AddScore(10000);
    // The run's bonus end is 4 hours before its start; a mission 8 hours after it (less the frames it takes) opens nothing.
    const auto untilEight = vitrage.saveData().bonusTimerEndDate + 8h - 1s - Core::ServerTime::UtcNow();
    world.time.Suspend(std::chrono::duration_cast<std::chrono::nanoseconds>(untilEight));
    world.CompleteMission();
    EXPECT_FALSE(vitrage.bonusTimer()->isRunningRx().Value()) << "8 hours exactly opens nothing";
    // Roughly 9 hours after the last bonus ended, which is past the limit.
    world.time.Suspend(1h);
    world.CompleteMission();
    ASSERT_TRUE(vitrage.bonusTimer()->isRunningRx().Value());
    // The bonus started inside CompleteMission, whose closing frames have since used 500 ms of the
    // 20 minutes.
    EXPECT_EQ(vitrage.bonusTimer()->endTime(), Core::ServerTime::UtcNow() + 20min - 500ms);
    world.CompleteMission();  // mission 3 (index 2) in the bonus
    EXPECT_EQ(world.grants->granted.back().size(), 3u) << "its rewards and its bonus";
    const std::vector<std::string> tail(world.analytics.end() - 4, world.analytics.end());
    // The mission that opens the bonus is itself reported without it: index 1 says false, the
    // bonus is announced for index 2, and only that mission says true.
    EXPECT_EQ(tail, (std::vector<std::string>{"mission 0 false", "mission 1 false", "bonus 2", "mission 2 true"}));
}

// A mission completes even without enough currency; the red dot follows the current target.
TEST(VitrageMissions, TheRedDotFollowsTheTargetAndAMissionCompletesEvenWhenUnpaid) {
    VitrageWorld world;
    auto& vitrage = world.Start();
    world.Running();
    EXPECT_FALSE(vitrage.IsRedDotActiveRx().Value());
    // Exactly the first target, so reaching it is enough to light the dot, and completing the
    // mission uses the points up.
    vitrage.AddScore(10);
    EXPECT_TRUE(vitrage.IsRedDotActiveRx().Value());
    world.CompleteMission();
    EXPECT_EQ(vitrage.currentPoints().Value(), 0);
    EXPECT_FALSE(vitrage.IsRedDotActiveRx().Value()) << "nothing left for the next target of 15";
    world.CompleteMission();
    EXPECT_EQ(vitrage.currentMissionIndex().Value(), 2) << "unpaid, it still completes";
    // Read back from the saved text, so the new index must have reached the save and not just the
    // live object.
    EXPECT_EQ(world.saves->Record().currentMissionIndex, 2) << "saved before the grant finished";
}

// Activation: the switch, the level, coming soon, the picture index wrap.
TEST(VitrageRun, GatesComingSoonAndThePictureWrap) {
    VitrageWorld world;
    auto& vitrage = world.Start();
    // Only the property is set here, without the late event; the event is not yet waiting for a
    // level.
    world.progress->level.SetValue(8);
    const auto ahead = world.RunOf("r1", world.t0 + 2h, world.t0 + 72h);
    world.Activate(&ahead);
    EXPECT_FALSE(vitrage.isComingSoonActiveRx().Value()) << "level 8 waits for 9";
    // The run was already offered at level 8, so the event must pick it up by itself when the
    // level arrives, without a second TryActivate.
    world.progress->LevelUp(9);
    world.time.Frames(4);
    EXPECT_TRUE(vitrage.isComingSoonActiveRx().Value());
    EXPECT_FALSE(vitrage.isEventActiveRx().Value());
    // The frames stepped so far already used a little time, so 2 more hours pass the start of the
    // run.
    world.time.Suspend(2h);
    world.time.Frames(8);
    EXPECT_TRUE(vitrage.isEventActiveRx().Value());
    // One entry only: showing coming soon opened no window of its own, and the start opened the
    // main one.
    EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"main auto"}));
    EXPECT_EQ(world.analytics.front(), "activated pic_b");

    const auto wrong = world.RunOf("r2", world.t0, world.t0 + 96h, "no_such_picture");
    world.Activate(&wrong);
    EXPECT_EQ(vitrage.saveData().eventId, "VitrageSpecialEvent_r1") << "an unknown picture starts nothing";

    auto record = vitrage.saveData();
    record.currentVitrageIndex = 7;
    // Writes the edited record over the saved text, which is how a test puts a chosen state in
    // front of the next Start.
    world.saves->disk = nlohmann::json(record).dump();
    auto& reloaded = world.Start();
    // Carries the id stored in the record, so it resumes that run and the saved picture index is
    // used: 7 modulo 3 is 1, "pic_b".
    const auto same = world.RunOf("r1", world.t0 + 2h, world.t0 + 72h);
    world.Activate(&same);
    ASSERT_NE(reloaded.currentVitrageConfig(), nullptr);
    EXPECT_EQ(reloaded.currentVitrageConfig()->vitrageId, "pic_b") << "index 7 of 3 pictures is the second";

    world.remote->switches["vitrage_special_event_enabled"] = false;
    // The switch changes nothing by itself in this test; it is this new activation that closes the
    // run.
    world.Activate(&same);
    EXPECT_FALSE(reloaded.isEventActiveRx().Value());
    EXPECT_TRUE(reloaded.saveData().isCompleted) << "switched off, the unfinished run is closed";
}

// Records of version 0 trust the shown amount, of version 1 the promised one; a legacy run takes the run's id.
TEST(VitrageRun, SaveVersionsAndALegacyRecord) {
    VitrageWorld world;
    // The event id is left unset, which marks the record as a legacy one, and the two point fields
    // differ so that the one that wins can be told apart.
    VitrageSaveData record;
    record.isInited = true;
    record.currentPoints = 5;
    record.promisedPoints = 9;
    record.vitrageFinishDate = world.t0 + 72h;
    world.saves->disk = nlohmann::json(record).dump();
    EXPECT_EQ(world.Start(0).saveData().promisedPoints, 5);
    // Expects 9 although the start before it had lowered the promised amount to 5, so loading
    // alone must not write the record back.
    EXPECT_EQ(world.Start(1).saveData().currentPoints, 9);
    // Ends at the finish date stored in the record, and the finish lies ahead, so the run can go
    // on.
    const auto run = world.RunOf("r1", world.t0 - 1h, world.t0 + 72h);
    world.Activate(&run);
    EXPECT_EQ(world.vitrage->saveData().eventId, "VitrageSpecialEvent_r1");
    EXPECT_TRUE(world.vitrage->isEventActiveRx().Value()) << "the legacy run resumes";
    EXPECT_EQ(world.vitrage->currentPoints().Value(), 9);
    EXPECT_TRUE(world.windows->journal.empty()) << "a resume opens nothing";
    const auto json = nlohmann::json(*world.vitrage->GetSave());
    // Compares JSON with JSON, so a field lost or altered on the way in or out shows up as a
    // difference.
    EXPECT_EQ(nlohmann::json(json.get<VitrageSaveData>()), json);
}

} // namespace

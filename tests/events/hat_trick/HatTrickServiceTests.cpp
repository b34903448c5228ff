// The hat trick over fakes of its neighbours: a stepped game clock, the real
// presentation queue, windows that open and close at once, a real field
// state, the staged order held by a small orders fake, and claim flights the
// test lands by hand.
#include "core/time/TimerTestFixture.h"
#include "merge_field/model/FieldFixture.h"
#include "shop/ShopTestFakes.h"
#include "rewards/currency/EnergyStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "support/LogLines.h"

#include "core/save/ISaveService.h"
#include "events/hat_trick/HatTrickOrderMatcher.h"
#include "events/hat_trick/HatTrickSpecialEvent.h"
#include "events/hat_trick/HatTrickWindowData.h"
#include "flow/calendar/CalendarEventData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "merge_field/model/FieldItem.h"
#include "merge_field/model/HexCell.h"
#include "merge_field/service/IMergeFieldService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "ui/windows/IWindowService.h"

#include "analytics/messages/special_event/HatTrickFinishedAnalyticMessage.h"
#include "analytics/messages/special_event/HatTrickStageCompletedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"

#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/task/CompletedTasks.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include "support/RecordDamage.h"
#include <utility>

namespace {

using namespace Orchardy::Scripts;
using namespace Orchardy::Scripts::Events::HatTrick;
using Core::DateTime;
using Flow::Calendar::CalendarEventData;
namespace Messages = Analytics::AnalyticMessages::SpecialEvent;
using namespace std::chrono_literals;

// The five durations all differ, which lets a deadline show which stage it belongs to. The second
// stage is the special one: three items, two of them equal, and no energy.
nlohmann::json Balance() {
    auto stage = [](int minutes, nlohmann::json items, int energy) {
        return nlohmann::json{{"durationMinutes", minutes}, {"items", items}, {"energy", energy}};
    };
    return {{"configs",
             {{{"configId", "ht"},
               {"coinFactor", 0.7},
               {"grandPrize", {{{"id", "GemCurrency1"}, {"type", "GemCurrency"}, {"amount", 25}}}},
               {"stages",
                {stage(10, {"Leaf1"}, 5), stage(20, {"Leaf1", "Leaf1", "Leaf2"}, 0), stage(30, {"Leaf2"}, 5),
                 stage(40, {"Leaf1"}, 5), stage(50, {"Leaf3"}, 5)}}}}}};
}

class Progress final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{15};
    rx::Subject<int> lateLevel;
};

// Keeps the latest save of the event as JSON text instead of an object, so whatever the conversion
// drops is really gone after a restart.
class RecordSaves final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent& object, Core::ESaveLoadReason) override {
        // Anything that is not the hat trick event is ignored, and each save replaces the one
        // before.
        if (auto* event = dynamic_cast<HatTrickSpecialEvent*>(&object)) disk = nlohmann::json(*event->GetSave()).dump();
    }
    void SaveAll(Core::ESaveLoadReason reason) override {
        // There is no target until the first Start, and saving everything before that does
        // nothing.
        if (target) Save(*target, reason);
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    // Parsing throws while nothing has been saved, so Start looks at disk before it calls this.
    HatTrickRunData Record() const { return nlohmann::json::parse(disk).get<HatTrickRunData>(); }
    std::string disk;
    HatTrickSpecialEvent* target = nullptr;
};

// Hands out real promises but pays nothing by itself. A grant stays open until the test calls
// FinishGrants, which leaves room to look at the save between registering and paying.
class Rewards final : public Orchardy::Scripts::Rewards::IRewardService {
public:
    using RewardData = Orchardy::Scripts::Rewards::RewardData;
    rx::Observable<std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>> onRewardRegistered() const override { return {}; }
    rx::Observable<std::shared_ptr<Orchardy::Scripts::Rewards::IRewardPromise>> onRewardToGrant() const override { return {}; }
    rx::Observable<Orchardy::Scripts::Rewards::PromiseList> onInnerRewardsToGrant() const override { return {}; }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise> Register(const RewardData& reward, std::optional<std::string> uid) override {
        auto promise = Orchardy::Scripts::Rewards::RewardPromise::Create(reward, std::move(uid));
        registered.push_back(promise);
        return promise;
    }
    bool TryUnwrapContainer(const RewardData&, std::vector<RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Orchardy::Scripts::Rewards::IRewardPromise&,
                             std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Orchardy::Scripts::Rewards::IRewardPromise&) override { return true; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Orchardy::Scripts::Rewards::PromiseList&, bool) override {}
    // Promises that are not in the Granting state are left as they are, so a reward that was
    // merely registered is not paid by this call.
    void FinishGrants() {
        for (const auto& promise : registered)
            if (promise->currentState() == Orchardy::Scripts::Rewards::EPromiseState::Granting) promise->ApplyGrant().Complete();
    }
    std::vector<std::shared_ptr<Orchardy::Scripts::Rewards::RewardPromise>> registered;
};

// Windows are shown and closed at once.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return {}; }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return {}; }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return _windows; }
    // Writes one journal entry per window, such as "over success auto": kind, outcome, then
    // source. Any type other than the main window's key is written as "over". The returned task is
    // already complete, so the caller does not wait.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData> data, std::string source) override {
        std::string name = type == Core::WindowKey<HatTrickMainWindowData>() ? "main" : "over";
        if (auto* over = dynamic_cast<HatTrickEventOverWindowData*>(data.get())) name += over->isSuccess ? " success" : " failure";
        journal.push_back(name + " " + source);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    std::vector<std::string> journal;

private:
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> _windows;
};

// Coins and energy of the stage orders.
class Wallet final : public Orchardy::Scripts::Rewards::ICurrencyService {
public:
    Orchardy::Scripts::Rewards::ICurrencyStorage& coinStorage() override { return coins; }
    Orchardy::Scripts::Rewards::IEnergyStorage& energyStorage() override { return energy; }
    // Gems share the coin storage, so gems promised through here would show up in the coin amounts
    // the tests read.
    Orchardy::Scripts::Rewards::ICurrencyStorage& gemsStorage() override { return coins; }
    std::shared_ptr<Orchardy::Scripts::Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Orchardy::Scripts::Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Orchardy::Scripts::Rewards::ICurrencyStorage>) override {}
    Orchardy::Scripts::Rewards::EnergyStorage energy{0, 100, 120, "EnergyCurrency"};
    Orchardy::Scripts::Rewards::CurrencyStorage coins{0, "CoinCurrency"};
};

// Keeps the external orders in a real reactive collection and counts completions. Completing an
// order does not take it out of the collection; that needs a separate RemoveExternalOrder.
class StageOrders final : public Orders::IOrdersService {
public:
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    const rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>>& externalOrdersRx() const override { return external; }
    std::shared_ptr<Orders::OrderData> CreateExternalOrder(const std::vector<std::string>& itemIds, const std::string& name) override {
        // The number goes up with every order, so an order created again for the same stage
        // differs from the earlier one in number but not in name.
        auto order = std::make_shared<Orders::OrderData>(next++, -1, Data::EStaticOrderDifficulty::Undefined, nullptr, name, -1, true);
        ids[order.get()] = itemIds;
        external.Add(order);
        return order;
    }
    void RemoveExternalOrder(const std::shared_ptr<Orders::OrderData>& order) override { external.Remove(order); }
    void CompleteExternalOrder(const std::shared_ptr<Orders::OrderData>& order) override {
        ++completed;
        // Only collectable rewards are committed; the cast yields null for other kinds and they
        // are passed over.
        for (const auto& [key, reward] : order->reward().rewardsRx())
            if (auto collectable = std::dynamic_pointer_cast<Orders::CollectableOrderReward>(reward)) collectable->Commit();
    }
    Orders::OrdersDictionary orders;
    rx::ReactiveCollection<std::shared_ptr<Orders::OrderData>> external;
    std::map<const Orders::OrderData*, std::vector<std::string>> ids;
    int completed = 0;
    int32_t next = 100;
};

// The field is ready from the start, so a binding has nothing to wait for. The action calls answer
// with a value-initialised status and change nothing.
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

// One player's device for a test. The usual order is Start, Activate, Bind and some frames.
// Everything but the event outlives a second Start, so calling it again acts as a relaunch with
// the same save, queue, wallet and field.
struct HatTrickWorld {
    const DateTime t0 = timetest::Utc(2027, 1, 5, 12);
    timetest::SteppedTime time{t0};
    rx::MessageBroker broker;
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<RecordSaves> saves = std::make_shared<RecordSaves>();
    std::shared_ptr<Rewards> rewards = std::make_shared<Rewards>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<Flow::Events::GameEventsOrchestrator> queue;
    std::shared_ptr<StageOrders> orders = std::make_shared<StageOrders>();
    std::shared_ptr<ReadyField> fieldService = std::make_shared<ReadyField>();
    // One of the eight cells is laid out as Removed, so code that walks the cells meets one that
    // cannot take an item.
    fieldtest::Field field{4, 2, fieldtest::OpenLayout(4, 2, {{{0, 0}, fieldtest::LayoutRow(0, 0, "Removed")}})};
    // Claimed items still in the air; each entry runs when the test calls Land, not when time
    // passes.
    std::vector<std::function<void()>> flights;
    std::shared_ptr<HatTrickSpecialEvent> event;
    std::vector<std::string> analytics;
    rx::CompositeDisposable subscriptions;

    // The switch and the balance text are in place before any event exists. Analytics are listened
    // to from here too, so the messages of the first activation are caught.
    HatTrickWorld() {
        remote->switches["hat_trick_special_event_enabled"] = true;
        remote->texts[HatTrickBalance::REMOTE_KEY] = Balance().dump();
        field.Defaults();
        // The queue runs on the stepped loop, which is why its work shows up only after the test
        // has stepped some frames.
        queue = std::make_shared<Flow::Events::GameEventsOrchestrator>(&time.loop);
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        // The three kinds of message go into one list as short texts, so a test can compare both
        // their content and their order.
        broker.Receive<Messages::HatTrickStageCompletedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("stage {} {}", m.stage(), m.timeLeftSec())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::HatTrickFinishedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("finished {} {}", *m.result(), m.stageReached())); })
            .AddTo(subscriptions);
        broker.Receive<Messages::SpecialEventActivatedAnalyticMessage>()
            .Subscribe([this](const auto& m) { analytics.push_back(fmt::format("activated {} {}", *m.configId(), m.timeLeft())); })
            .AddTo(subscriptions);
    }
    // The event is released first, while the queue, the broker and the loop it was given are all
    // still there.
    ~HatTrickWorld() {
        event.reset();
        queue->Dispose();
    }
    // Builds the event as a game launch would: defaults when nothing was saved, otherwise the
    // saved record. The old event is released before the new one is made, so a reference returned
    // by an earlier Start must not be used after the next one.
    HatTrickSpecialEvent& Start() {
        event.reset();
        HatTrickSpecialEvent::Dependencies d;
        d.remoteConfig = remote;
        d.playerProgress = progress;
        d.rewardService = rewards;
        d.saveService = saves;
        d.gameEventsOrchestrator = queue;
        d.windowService = windows;
        d.currencyService = wallet;
        // Answers with a container named by the id it is given, which is how that id reaches the
        // registered promise the first run test looks at.
        d.defineContainer = [](const std::string& id, const std::vector<Orchardy::Scripts::Rewards::RewardData>&) {
            return std::optional<Orchardy::Scripts::Rewards::RewardData>(Orchardy::Scripts::Rewards::RewardData(id, 1, "Container"));
        };
        // Nothing leaves the field when a claim starts. The item is removed and its arrival
        // reported when the flight lands, and the item is found by identity in whichever cell
        // holds it by then.
        d.collectItem = [this](std::shared_ptr<MergeField::FieldItem> item, platform::Rect, std::function<void()> arrived) {
            flights.push_back([this, item, arrived] {
                for (const auto& cell : field.state->cells())
                    if (cell && cell->itemReactive() == item) cell->itemReactive(nullptr);
                arrived();
            });
        };
        d.broker = &broker;
        d.loop = &time.loop;
        event = std::make_shared<HatTrickSpecialEvent>(std::move(d));
        saves->target = event.get();
        if (saves->disk.empty()) event->LoadDefaults();
        else event->LoadSave(saves->Record(), 1);
        return *event;
    }
    void Bind() { event->BindMergeScreen(field.state, fieldService, orders); }
    // A calendar entry whose first two dates are already past at t0. Without an end of its own it
    // lasts until 72 hours after t0, far beyond the 150 minutes of all five stages.
    CalendarEventData RunOf(std::string id, DateTime end = {}) const {
        return {"HatTrickSpecialEvent_" + id, "HatTrickSpecialEvent", "ht", t0 - 24h, t0 - 1h, end.IsZero() ? t0 + 72h : end};
    }
    // Activation goes on over later frames, so some are stepped before the caller looks at the
    // result.
    void Activate(const CalendarEventData* run) {
        event->TryActivate(run);
        time.Frames(4);
    }
    // Items on the open cells, in cell order.
    void Put(std::vector<std::string> ids) {
        size_t next = 0;
        for (const auto& cell : field.state->cells()) {
            if (next == ids.size()) break;
            // Occupied, blocked and missing cells are skipped, so a second Put adds to the first.
            // Ids left over when the field is full are dropped silently, while an id without a
            // descriptor throws.
            if (!cell || cell->hasItem() || cell->stateReactive() != MergeField::ECellState::Open) continue;
            cell->itemReactive(std::make_shared<MergeField::FieldItem>(field.data->itemDescriptors().descriptors().at(ids[next++]),
                                                                       cell->coordinates()));
        }
    }
    void Land() {
        // The list is moved out before it is run, because an arrival may start new flights, and
        // adding to the vector during the loop would invalidate it. Such new flights wait for the
        // next Land.
        auto landing = std::move(flights);
        flights.clear();
        for (auto& flight : landing) flight();
        time.Frames(2);
    }
    // Takes the current stage from empty field to completion; the ids must cover what that stage
    // asks for, or the claim has nothing complete to send.
    void DeliverStage(std::vector<std::string> ids) {
        Put(ids);
        event->ClaimStage({});
        Land();
    }
};

TEST(HatTrickRules, AFailedRunsEndFlowRunsOnlyWithinADayAndACompletedOneAlways) {
    // Works on a bare record without a world, as these rules depend on nothing but the data and
    // the moment passed in.
    HatTrickRunData data;
    data.state = EHatTrickRunState::Running;
    data.stageDeadline = timetest::Utc(2027, 1, 5, 12);
    HatTrickRun::Expire(data);
    EXPECT_EQ(data.finishDate, data.stageDeadline) << "failed at the deadline, not at the moment it was noticed";
    // The day is counted from the finish date: one second short of 24 hours still runs the end
    // flow and 25 hours does not. The exact 24 hour mark is not pinned down here.
    EXPECT_TRUE(HatTrickRun::ShouldRunEndFlow(data, data.stageDeadline + 24h - 1s));
    EXPECT_FALSE(HatTrickRun::ShouldRunEndFlow(data, data.stageDeadline + 25h));
    data.state = EHatTrickRunState::Completed;
    EXPECT_TRUE(HatTrickRun::ShouldRunEndFlow(data, data.stageDeadline + 24h * 30));
    // The pending flag outranks the rest: once it is cleared, even a completed run asked about at
    // its own deadline shows nothing more.
    data.isEndFlowPending = false;
    EXPECT_FALSE(HatTrickRun::ShouldRunEndFlow(data, data.stageDeadline));
    data.state = EHatTrickRunState::Running;
    EXPECT_TRUE(HatTrickRun::ToSavedRun(data)->isProtected) << "a live stage is protected to its deadline";
    EXPECT_EQ(HatTrickRun::ToSavedRun(data)->endDate, data.stageDeadline);
    data.state = EHatTrickRunState::None;
    EXPECT_FALSE(HatTrickRun::ToSavedRun(data).has_value());
    // By now the record carries dates and a cleared flag, so the comparison would notice a member
    // that does not survive being written and read.
    const auto json = nlohmann::json(data);
    EXPECT_EQ(json.get<HatTrickRunData>(), data);
}

// A, A and B: two equal ids need two items on open cells; bubbled items and blocked cells do not count.
TEST(HatTrickMatcher, EqualIdsNeedSeparateItemsOnOpenUnbubbledCells) {
    HatTrickWorld world;
    // The cells belong to the field state, so these pointers are good for as long as the world
    // lives.
    std::vector<MergeField::HexCell*> list;
    for (const auto& cell : world.field.state->cells()) list.push_back(cell.get());
    const std::vector<std::string> ids{"Leaf1", "Leaf1", "Leaf2"};
    world.Put({"Leaf1", "Leaf2"});
    EXPECT_FALSE(HatTrickOrderMatcher::IsComplete(HatTrickOrderMatcher::Match(list, ids))) << "the second Leaf1 is not on the field";
    world.Put({"Leaf1"});
    // The result follows the order of the ids: slots 0 and 1 both answer to Leaf1 and have to
    // point at different things.
    auto found = HatTrickOrderMatcher::Match(list, ids);
    ASSERT_TRUE(HatTrickOrderMatcher::IsComplete(found));
    EXPECT_NE(found[0], found[1]);
    // Bubbling one of the two Leaf1 brings back the shortage from the first check, with one usable
    // item for two slots.
    found[1]->CreateBubble(60);
    EXPECT_FALSE(HatTrickOrderMatcher::IsComplete(HatTrickOrderMatcher::Match(list, ids))) << "a bubbled item does not count";
    // An empty match counts as complete, so the matcher itself does not insist on items; a stage
    // without any has to be refused by the balance check.
    EXPECT_TRUE(HatTrickOrderMatcher::IsComplete({}));
}

// The calendar's run waits until the merge screen shows its window; five
// deliveries complete it, the grand prize is paid once, the end flow shows.
TEST(HatTrickRun, AStartedRunBeginsOnTheMergeScreenAndFiveDeliveriesPayTheGrandPrizeOnce) {
    HatTrickWorld world;
    auto& event = world.Start();
    const auto run = world.RunOf("r1");
    world.Activate(&run);
    EXPECT_EQ(event.stateRx().Value(), EHatTrickRunState::Pending) << "not on the merge screen: the stages wait";
    EXPECT_TRUE(world.windows->journal.empty());
    // Binding is the step the pending run was waiting for. The frames after it let the queue show
    // the window and start the first stage.
    world.Bind();
    world.time.Frames(4);
    ASSERT_EQ(event.stateRx().Value(), EHatTrickRunState::Running);
    const auto left = event.saveData().stageDeadline - Core::ServerTime::UtcNow();
    // Four frames make a second in this world. Had the clock started at activation, two seconds
    // would be gone by now, and the strict lower bound would fail.
    EXPECT_TRUE(left <= 10min && left > 10min - 2s) << "the first stage's clock starts with its window";
    // 9000 seconds are 150 minutes, the sum of the stages' 10, 20, 30, 40 and 50, and not the 72
    // hours left in the calendar.
    EXPECT_EQ(world.analytics.front(), "activated ht 9000");
    ASSERT_NE(event.stageOrderRx().Value(), nullptr);
    EXPECT_EQ(event.stageOrderRx().Value()->name(), "HatTrickSpecialEvent_0");
    EXPECT_NE(event.stageOrderRx().Value()->reward().Find<Orders::EnergyOrderReward>(), nullptr);
    EXPECT_FALSE(event.isStageReadyRx().Value());

    world.Put({"Leaf1"});
    // No frame is stepped after Put: readiness has to follow a change of the field at once.
    EXPECT_TRUE(event.isStageReadyRx().Value()) << "the field holds the stage's item";
    event.ClaimStage({});
    EXPECT_EQ(world.flights.size(), 1u);
    EXPECT_EQ(event.stateRx().Value(), EHatTrickRunState::Running) << "complete only after the last arrival";
    // The wait stays well inside the stage's ten minutes, so the run cannot fail here, and time
    // alone must not finish the claim either.
    world.time.Frames(4 * 30);  // 30 seconds in the air
    world.Land();
    EXPECT_EQ(event.saveData().stageIndex, 1);
    EXPECT_EQ(world.orders->completed, 1);
    // These amounts are promised, which is not the same as already added to the balance.
    EXPECT_EQ(world.wallet->energy.promisedAmount(), 5) << "the stage's energy";
    EXPECT_EQ(world.wallet->coins.promisedAmount(), 1) << "a price of nothing still pays a coin";
    EXPECT_EQ(event.stageOrderRx().Value()->name(), "HatTrickSpecialEvent_1");
    EXPECT_EQ(event.stageOrderRx().Value()->reward().Find<Orders::EnergyOrderReward>(), nullptr) << "no energy, no energy reward";

    // The deliveries follow the order of the stages in Balance(). Landing clears the delivered
    // items, so the Leaf1 of the fourth stage has to be put down anew.
    world.DeliverStage({"Leaf1", "Leaf1", "Leaf2"});
    world.DeliverStage({"Leaf2"});
    world.DeliverStage({"Leaf1"});
    world.DeliverStage({"Leaf3"});
    EXPECT_EQ(event.stateRx().Value(), EHatTrickRunState::Completed);
    const std::vector<std::string> tail(world.analytics.end() - 2, world.analytics.end());
    // The message ends in the seconds left, so only its beginning is compared. Analytics number
    // the stages from one, whereas stageIndex starts at zero.
    EXPECT_EQ(tail[0].rfind("stage 5 ", 0), 0u) << tail[0];
    EXPECT_EQ(tail[1], "finished success 5");
    // Completion alone is not enough: the prize is registered by work that needs further frames.
    world.time.Frames(4);
    ASSERT_EQ(world.rewards->registered.size(), 1u);
    EXPECT_EQ(world.rewards->registered[0]->data().id(), "HatTrickSpecialEvent_grand_prize_ht");
    EXPECT_TRUE(world.saves->Record().isGrandPrizeGranted) << "registered and saved before it is paid";
    // Ends the payout by hand; the closing window and the cleared pending flag are looked at only
    // after that.
    world.rewards->FinishGrants();
    world.time.Frames(4);
    EXPECT_EQ(world.windows->journal.back(), "over success auto");
    EXPECT_FALSE(event.saveData().isEndFlowPending);
    EXPECT_EQ(event.ClaimGrandPrize(), nullptr) << "paid once";
}

// Quit during stage 3, back after its deadline: failed at the deadline, with
// its window within a day and without one a day later.
TEST(HatTrickRun, AStageThatRanOutWhileTheGameWasClosedFailsTheRun) {
    // The two absences lie on either side of the 24 hour limit, and each gets a fresh world so
    // that no save carries over.
    for (const auto away : {23h, 25h}) {
        HatTrickWorld world;
        auto& event = world.Start();
        // The run itself ends long after the player is back, so the failure can come only from the
        // stage's own deadline.
        const auto run = world.RunOf("r1", world.t0 + 96h);
        world.Activate(&run);
        world.Bind();
        world.time.Frames(4);
        world.DeliverStage({"Leaf1"});
        world.DeliverStage({"Leaf1", "Leaf1", "Leaf2"});
        // Copied out because the Start below destroys the event this reference points to; from
        // there on the test goes through world.event.
        const DateTime deadline = event.saveData().stageDeadline;
        world.windows->journal.clear();
        world.analytics.clear();
        world.Start();
        // The jump is worked out from the current time, so the clock ends up exactly 23 or 25
        // hours past the deadline.
        world.time.Suspend(std::chrono::duration_cast<std::chrono::nanoseconds>(deadline + away - Core::ServerTime::UtcNow()));
        world.Activate(&run);
        world.time.Frames(4);
        EXPECT_EQ(world.event->stateRx().Value(), EHatTrickRunState::Failed);
        EXPECT_EQ(world.event->saveData().finishDate, deadline);
        // The last number counts completed stages: two were delivered before the quit, as against
        // five in the successful run.
        EXPECT_EQ(world.analytics, (std::vector<std::string>{"finished timeout 2"}));
        // The whole journal is compared, so this also proves that the main window is not opened
        // for a run that is already lost.
        if (away == 23h) EXPECT_EQ(world.windows->journal, (std::vector<std::string>{"over failure auto"}));
        else EXPECT_TRUE(world.windows->journal.empty()) << "a day after, no window";
    }
}

// Unbinding during the flights: the stage stays live and its order comes back on the next binding.
TEST(HatTrickRun, LeavingTheMergeScreenMidClaimKeepsTheStageLive) {
    HatTrickWorld world;
    auto& event = world.Start();
    const auto run = world.RunOf("r1");
    world.Activate(&run);
    world.Bind();
    world.time.Frames(4);
    world.Put({"Leaf1"});
    event.ClaimStage({});
    // The flight is still open at this point, so its callback will reach an event that no longer
    // has a merge screen.
    event.UnbindMergeScreen();
    EXPECT_EQ(event.stageOrderRx().Value(), nullptr);
    // The landing still takes the item off the field, so the stage would need a new Leaf1 to be
    // completed after the next binding.
    world.Land();
    EXPECT_EQ(event.saveData().stageIndex, 0) << "an arrival after the unbinding completes nothing";
    EXPECT_EQ(event.stateRx().Value(), EHatTrickRunState::Running);
    world.Bind();
    ASSERT_NE(event.stageOrderRx().Value(), nullptr);
    // The 0 at the end is the stage index, so the player gets the interrupted stage back and not
    // the next one.
    EXPECT_EQ(event.stageOrderRx().Value()->name(), "HatTrickSpecialEvent_0");
}

// The same run offered again after it finished starts nothing.
TEST(HatTrickRun, AFinishedRunIsNotPlayedTwice) {
    HatTrickWorld world;
    auto& event = world.Start();
    const auto run = world.RunOf("r1");
    world.Activate(&run);
    world.Bind();
    world.time.Frames(4);
    // One minute more than the first stage allows, so it runs out while the merge screen is still
    // bound.
    world.time.Suspend(11min);
    world.time.Frames(8);
    ASSERT_EQ(event.stateRx().Value(), EHatTrickRunState::Failed);
    // By the calendar this run is open for days yet, so the finished record with the same event id
    // is what must stop it.
    world.Activate(&run);
    EXPECT_EQ(event.stateRx().Value(), EHatTrickRunState::Failed);
    EXPECT_EQ(event.saveData().eventId, "HatTrickSpecialEvent_r1");
}


// A run's state is one of the five or the record is damage: read as None a
// live or won run would vanish with its grand prize.
TEST(HatTrickRules, ARunStateThatIsNoneOfTheStatesIsDamageNamedByItsMember) {
    // 4 is the last valid state, and 5 and -1 lie just outside the range at either end. An empty
    // second text means that the record must be read without damage.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"eventId":"hat_trick","state":4})", ""},
        {R"({"eventId":"hat_trick","state":5})", "state: 5 is no hat trick run state"},
        {R"({"eventId":"hat_trick","state":-1})", "state: -1 is no hat trick run state"},
    };
    for (const auto& [text, damage] : cases) {
        SCOPED_TRACE(text);
        HatTrickRunData data;
        EXPECT_EQ(testsupport::EnumDamageReading(text, data), damage);
        // The state is compared only for the accepted record; for the damaged ones the test makes
        // no claim about what is left in data.
        if (!*damage) {
            EXPECT_EQ(data.state, EHatTrickRunState::Failed);
        }
    }
}

} // namespace

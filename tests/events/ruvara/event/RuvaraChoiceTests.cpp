/*
 * Drives the choice event through one calendar run against in-memory services and checks when its
 * order is posted, expires, is claimed or takes a reward card. A test usually calls Make to build
 * and activate the event, sets the clock, then calls Enter to bind the merge screen, which is
 * where the order gets posted. The fakes share state with the event through shared pointers, so a
 * test changes a level, a flag or a source set and reads the outcome from the board, the save and
 * the recorded calls. Leave followed by Enter replays a return to the screen with the same event
 * and save.
 */
#include "events/ruvara/RuvaraChoiceOrdersRepository.h"
#include "events/ruvara/RuvaraChoiceSpecialEvent.h"

#include "analytics/messages/special_event/RuvaraChoiceOrderActivatedAnalyticMessage.h"
#include "analytics/messages/special_event/SpecialEventActivatedAnalyticMessage.h"
#include "core/save/ISaveService.h"
#include "core/time/TimerTestFixture.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "merge_field/discovery/IItemProgressService.h"
#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/rewards/OrderRewards.h"
#include "progress/IPlayerProgressService.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "support/StaticDataStub.h"
#include "support/TableFixture.h"
#include "RuvaraBoard.h"
#include "ui/windows/IWindowService.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Orchardy::Scripts;
using ruvaratest::Board;
using Events::Ruvara::RuvaraChoiceSpecialEvent;
using Events::Ruvara::RuvaraEventActivationWindowData;
using Orders::EOrderStatus;
using Orders::OrderData;

// All times fall on one day, so tests differ only by clock time. The result is dereferenced
// unchecked, so the parts must form a valid time.
Core::DateTime At(int hour, int minute = 0, int second = 0) { return *Core::DateTime::FromParts(2027, 2, 6, hour, minute, second); }

// Builds one table row as JSON, with numbers written as strings. The arguments are pasted in
// unescaped, so they must not contain quotes. The third reward's type is left empty on purpose,
// for the test that reads the cards.
std::string Variant(const std::string& id, const std::string& item, int expire = 3600) {
    return R"({"ConfigId":")" + id + R"(","CraftTime":"60","ExpireTime":")" + std::to_string(expire) + R"(","Item1":")" + item +
           R"(","Reward1_id":"EnergyCurrency1","Reward1_type":"EnergyCurrency","Reward1_amount":"20",)"
           R"("Reward2_id":"common_pack","Reward2_type":"StickerPack","Reward2_amount":"1",)"
           R"("Reward3_id":"FlowerItem2","Reward3_type":"","Reward3_amount":"1","ClientName":"RuvaraQueen","OverrideName":")" + id + "\"}";
}

// Row order matters here: orders are named by row position, so the fallback in the middle gives
// "ruvara_choice_1", while analytics indices skip it and the third row counts as 1. The fallback
// also lives 7200 seconds instead of 3600, which tells the two apart by lifetime.
struct Tables final : testsupport::StaticDataStub {
    const SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository& ruvaraChoiceOrders() const override { return *variants; }
    const MergeField::ItemDescriptorsRepository& itemDescriptors() const override { return *descriptors; }
    std::unique_ptr<SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository> variants =
        testsupport::LoadTable<SpecialEvents::Ruvara::RuvaraChoiceOrdersRepository>(
            "[" + Variant("ruvara_choice_config_1", "BreadItem4") + "," + Variant("ruvara_choice_config_fallback", "PlantItem3", 7200) +
            "," + Variant("ruvara_choice_config_2", "PlantItem4") + "]");
    // Each item the variants ask for needs a descriptor here, since its category is what the
    // Sources fake looks up to tell whether the player can produce it.
    std::unique_ptr<MergeField::ItemDescriptorsRepository> descriptors = testsupport::LoadTable<MergeField::ItemDescriptorsRepository>(
        R"([{"id":"BreadItem4","category":"BreadItem","type":"Item","lvl":"4"},{"id":"PlantItem3","category":"PlantItem","type":"Item","lvl":"3"},)"
        R"({"id":"PlantItem4","category":"PlantItem","type":"Item","lvl":"4"}])");
};

// Answers only the event's two keys from its fields and returns the caller's default for anything
// else. The fields are read on each call, so a test can flip them between two entries.
struct Config final : Core::IRemoteConfigService {
    bool GetBoolValue(const std::string& key, bool d) const override { return key == RuvaraChoiceSpecialEvent::ENABLED_KEY ? enabled : d; }
    int64_t GetLongValue(const std::string& key, int64_t d) const override { return key == RuvaraChoiceSpecialEvent::MIN_LEVEL_KEY ? minLevel : d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string&) const override { return std::nullopt; }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    bool enabled = true;
    int64_t minLevel = 15;
};

// The level and the late-update signal are independent here: setting the level does not fire
// lateLevel. A test that plays a level-up has to set the level first and then send the signal.
struct Progress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    const rx::IReadOnlyReactiveProperty<bool>& isChoreFulfilledRx() const override { return chore; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::ReactiveProperty<int> level{20};
    rx::ReactiveProperty<bool> chore{false};
    rx::Subject<int> lateLevel;
};

// The permanent-source answer is the one that varies, and it goes by category, not by item: with
// "PlantItem" in the set, both PlantItem3 and PlantItem4 count as producible. The other answers
// are fixed.
struct Sources final : MergeField::IItemProgressService {
    const std::map<std::string, const MergeField::ICategoryState*>& categoryStates() const override { return none; }
    rx::Observable<MergeField::ItemProgressStateChangeData> onItemStateChangeRx() const override { return {}; }
    bool IsAllowedToProduce(const MergeField::ItemDescriptor&, int32_t) const override { return true; }
    bool IsProducible(const MergeField::ItemDescriptor&) const override { return true; }
    bool IsSellable(const MergeField::ItemDescriptor&) const override { return true; }
    rx::Observable<MergeField::ItemCounts> ObserveItemCounts(const std::string&) override { return {}; }
    bool TryGetCategoryState(const std::string&, MergeField::ECategoryState&) const override { return false; }
    void UnlockItem(const MergeField::ItemDescriptor&) override {}
    void DiscoverItem(const MergeField::ItemDescriptor&) override {}
    bool HasPermanentSource(const MergeField::ItemDescriptor& descriptor) const override { return sourced.count(descriptor.categoryId) > 0; }
    std::set<std::string> sourced{"BreadItem", "PlantItem"};
    std::map<std::string, const MergeField::ICategoryState*> none;
};

// Keeps the activators without running them, so a window opens only when a test calls the stored
// activator itself. Callers get a null request back.
struct Queue final : Flow::Events::IGameEventsOrchestrator {
    void Enable() override {}
    void Disable() override {}
    bool isAnyEventInQueue() const override { return !queued.empty(); }
    task::Task<void> ShowAll() override { return task::CompletedTask(); }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueEvent(Flow::Events::EGameEventType type, Flow::Events::GameEventActivator activator,
                                                                  int order, std::optional<std::string>, std::optional<std::string>, bool,
                                                                  Flow::Events::GameEventActivator) override {
        // These checks run on every enqueue, so any test that enters the screen also verifies that
        // the event queues a window with order -1.
        EXPECT_EQ(type, Flow::Events::EGameEventType::Window);
        EXPECT_EQ(order, -1);
        queued.push_back(std::move(activator));
        return nullptr;
    }
    void HandlePreInitEvents() override {}
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::shared_ptr<Flow::Events::IAwaitableRequest> EnqueueNestedEvent(const std::shared_ptr<Flow::Events::IAwaitableRequest>&,
                                                                        Flow::Events::EGameEventType, Flow::Events::GameEventActivator,
                                                                        std::shared_ptr<Flow::Events::IAwaitableRequest>&) override {
        return nullptr;
    }
    std::vector<Flow::Events::GameEventActivator> queued;
};

struct Windows final : Core::IWindowService {
    rx::Observable<std::type_index> onWindowOpenRx() const override { return subject.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return subject.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData> data, std::string source) override {
        // The cast leaves a null entry if another kind of window data is passed, so both vectors
        // still grow together and share their indices.
        opened.push_back(std::dynamic_pointer_cast<RuvaraEventActivationWindowData>(data));
        sources.push_back(std::move(source));
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
    rx::Subject<std::type_index> subject;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    std::vector<std::shared_ptr<RuvaraEventActivationWindowData>> opened;
    std::vector<std::string> sources;
};

struct Saves final : Core::ISaveService {
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override {}
    // Records full saves only; a Save of a single object leaves no trace in reasons.
    void SaveAll(Core::ESaveLoadReason reason) override { reasons.push_back(reason); }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    std::vector<Core::ESaveLoadReason> reasons;
};

// The feature with its run from 10:00 to 22:00 and a merge screen to enter.
class RuvaraChoiceTest : public testing::Test {
protected:
    // The clock starts an hour before the run opens at 10:00, so Make activates the event ahead of
    // its start unless a test moves the clock first.
    RuvaraChoiceTest() : time(At(9, 0)) {}

    // Defaults are loaded before the run is activated. Each call builds a new event with a fresh
    // save, so a test that must keep the save across visits uses Leave and Enter instead of
    // calling this again.
    void Make() {
        RuvaraChoiceSpecialEvent::Dependencies d;
        d.remoteConfig = config;
        d.staticData = data;
        d.playerProgress = progress;
        d.windowService = windows;
        d.orchestrator = queue;
        d.saveService = saves;
        d.broker = &broker;
        d.loop = &time.loop;
        event = std::make_shared<RuvaraChoiceSpecialEvent>(std::move(d));
        event->LoadDefaults();
        run.eventId = "RuvaraChoiceSpecialEvent_2027-02-06-10-00";
        run.featureName = RuvaraChoiceSpecialEvent::FEATURE_NAME;
        run.configId = "ruvara_choice_config_1";
        run.startDate = At(10);
        run.comingSoonStart = At(10);
        run.endDate = At(22);
        event->TryActivate(&run);
    }
    // Hands over whatever board and sources the fixture holds at this moment, so a replaced board
    // or changed source set must be in place before the call, as must the clock.
    void Enter() {
        RuvaraChoiceSpecialEvent::MergeScreen screen;
        screen.ordersService = board;
        screen.itemProgress = sources;
        event->BindMergeScreen(std::move(screen));
    }
    void Leave() { event->UnbindMergeScreen(); }
    void SetNow(Core::DateTime at) { time.clocks.SetDevice(at); }
    // Counts by name prefix, so a leftover order placed by hand is included and not just the
    // event's own one.
    size_t ChoiceOrders() const {
        size_t count = 0;
        for (const auto& [id, order] : board->orders)
            if (order->name().starts_with("ruvara_choice_")) ++count;
        return count;
    }

    // The event receives plain pointers to the broker and to this loop. Members are destroyed in
    // reverse order, so the event, declared last, goes before them; keep it that way.
    timetest::SteppedTime time;
    rx::MessageBroker broker;
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<Tables> data = std::make_shared<Tables>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::shared_ptr<Saves> saves = std::make_shared<Saves>();
    std::shared_ptr<Board> board = std::make_shared<Board>();
    std::shared_ptr<Sources> sources = std::make_shared<Sources>();
    Flow::Calendar::CalendarEventData run;
    std::shared_ptr<RuvaraChoiceSpecialEvent> event;
};

// The start is inclusive and the end exclusive: 10:00:00 posts, 22:00:00 does not. Every case gets
// a new board and a new event, since an order already posted for this run would stop the next case
// from posting.
TEST_F(RuvaraChoiceTest, OnlyAnEntryInsideTheRunPostsItsOrder) {
    const struct {
        Core::DateTime at;
        bool posts;
    } cases[] = {{At(9, 59, 59), false}, {At(10), true}, {At(21, 59, 59), true}, {At(22), false}};
    for (const auto& c : cases) {
        board = std::make_shared<Board>();
        Make();
        SetNow(c.at);
        Enter();
        EXPECT_EQ(ChoiceOrders(), c.posts ? 1u : 0u) << c.at.ToIso8601();
        EXPECT_EQ(event->save().isOrderActive, c.posts);
        Leave();
    }
}

TEST_F(RuvaraChoiceTest, TheOrderPaysSevenTenthsAndQueuesItsWindowWithTheThreeCards) {
    Make();
    SetNow(At(12));
    Enter();
    auto order = event->LiveOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->name(), "ruvara_choice_0");
    EXPECT_EQ(order->clientId(), "RuvaraQueen");
    EXPECT_TRUE(order->isSpecial());
    EXPECT_EQ(order->reward().Get<Orders::CoinsOrderReward>(), 1) << "an order of no price still pays one coin";
    EXPECT_EQ(saves->reasons, std::vector<Core::ESaveLoadReason>{Core::ESaveLoadReason::None});
    ASSERT_EQ(queue->queued.size(), 1u);
    // Calling the activator is what opens the window, because the fake queue never does so.
    task::Task<void> opening = queue->queued[0]();
    ASSERT_EQ(windows->opened.size(), 1u);
    EXPECT_EQ(windows->sources[0], "ruvara_auto");
    const auto& cards = windows->opened[0]->choiceRewards;
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[2].type(), "General") << "an empty card type is granted as a general reward";
    EXPECT_EQ(windows->opened[0]->timer, event->lifetimeTimer());
}

// The configured minimum is 15. A signal at 14 changes nothing, which shows that the event checks
// the level and does not post on just any update.
TEST_F(RuvaraChoiceTest, APlayerBelowTheLevelGetsTheOrderWhenALevelUpReachesIt) {
    progress->level.SetValue(14);
    Make();
    SetNow(At(12));
    Enter();
    EXPECT_EQ(ChoiceOrders(), 0u);
    progress->lateLevel.OnNext(14);
    EXPECT_EQ(ChoiceOrders(), 0u);
    progress->level.SetValue(15);
    progress->lateLevel.OnNext(15);
    EXPECT_EQ(ChoiceOrders(), 1u) << "reaching the level on the merge screen posts the order at once";
}

TEST_F(RuvaraChoiceTest, AnUnstartedOrderExpiresOnceAndTheRunPostsNoOther) {
    Make();
    SetNow(At(12));
    Enter();
    ASSERT_EQ(ChoiceOrders(), 1u);
    // Two seconds past the variant's 3600 bring the time to 13:00:02, far from the run's end at
    // 22:00, so the order's lifetime alone explains the removal and the empty board after
    // re-entry.
    time.Seconds(3600 + 2);
    EXPECT_EQ(ChoiceOrders(), 0u) << "the lifetime's end removes an open order without payout";
    EXPECT_FALSE(event->save().isOrderActive);
    // The run's id stays in the save although its order is closed, so the save still shows that
    // this run has had its order.
    EXPECT_EQ(event->save().eventId, run.eventId);
    Leave();
    Enter();
    EXPECT_EQ(ChoiceOrders(), 0u) << "the same run never posts a second order";
}

TEST_F(RuvaraChoiceTest, AnOrderInThePotOutlivesItsLifetime) {
    Make();
    SetNow(At(12));
    Enter();
    auto order = event->LiveOrder();
    ASSERT_NE(order, nullptr);
    // The status changes before the lifetime ends; an order left unstarted would be removed by the
    // same wait.
    order->SetStatus(EOrderStatus::InProgress);
    time.Seconds(3600 + 2);
    Leave();
    Enter();
    EXPECT_EQ(event->LiveOrder(), order) << "a brewing order never expires by time";
    // Completed first, then off the board, the same sequence as Board::Claim.
    order->SetStatus(EOrderStatus::Completed);
    board->orders.Remove(order->id());
    EXPECT_FALSE(event->save().isOrderActive) << "its claim closes the order";
    EXPECT_EQ(saves->reasons.back(), Core::ESaveLoadReason::GrantReward);
}

TEST_F(RuvaraChoiceTest, StrayChoiceOrdersGoAtEntryAndSwitchingOffRemovesTheLiveOne) {
    Make();
    // Placed before the first entry, so the event finds it on the board without having created it.
    // Its name carries the counted prefix, so a total of one after entry means that it went and
    // the new order came.
    board->CreateCustomOrder({"PlantItem3"}, "RuvaraQueen", "ruvara_choice_3", 60, true);
    SetNow(At(12));
    Enter();
    ASSERT_EQ(ChoiceOrders(), 1u);
    EXPECT_EQ(event->LiveOrder()->name(), "ruvara_choice_0") << "the leftover of an older run was removed";
    Leave();
    // Flipped while the screen is unbound, so the following entry is what acts on it.
    config->enabled = false;
    Enter();
    EXPECT_EQ(ChoiceOrders(), 0u) << "switched off, the live order goes whatever its status";
    EXPECT_FALSE(event->save().isOrderActive);
}

TEST_F(RuvaraChoiceTest, AVariantThePlayerCannotProduceFallsBackAndCountsAsIndexMinusOne) {
    // Without "BreadItem" the run's own variant, which asks for BreadItem4, cannot be produced.
    // The fallback asks for PlantItem3, whose category is still sourced.
    sources->sourced = {"PlantItem"};
    Make();
    std::optional<Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage> activated;
    // Subscribed before the entry because the activation message goes out while the order is being
    // posted.
    auto watch = broker.Receive<Analytics::AnalyticMessages::SpecialEvent::SpecialEventActivatedAnalyticMessage>().Subscribe(
        [&activated](const auto& m) { activated.emplace(m); });
    SetNow(At(12));
    Enter();
    auto order = event->LiveOrder();
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->name(), "ruvara_choice_1") << "named after the fallback row's position";
    EXPECT_EQ(event->save().configId, "ruvara_choice_config_fallback");
    ASSERT_TRUE(activated.has_value());
    EXPECT_EQ(activated->configId(), "ruvara_choice_config_fallback");
    // At 12:00 the run has ten hours left, or 36000 seconds, so 7200 can only be the fallback
    // row's own lifetime.
    EXPECT_DOUBLE_EQ(activated->timeLeft(), 7200.0) << "the full lifetime, not the run's time left";
    EXPECT_EQ(event->AnalyticsIndexOf("ruvara_choice_config_fallback"), -1);
    EXPECT_EQ(event->AnalyticsIndexOf("ruvara_choice_config_2"), 1) << "the fallback row is not counted";
    // An unknown id gives the same -1 as the fallback, so the index alone cannot tell them apart.
    EXPECT_EQ(event->AnalyticsIndexOf("nothing"), -1);
}

TEST_F(RuvaraChoiceTest, APickAddsItsCardOnceAndReportsItsKind) {
    Make();
    std::vector<std::string> chosen;
    auto watch = broker.Receive<Analytics::AnalyticMessages::SpecialEvent::RuvaraChoiceOrderActivatedAnalyticMessage>().Subscribe(
        [&chosen](const auto& m) { chosen.push_back(m.chosenRewardType().value_or("")); });
    SetNow(At(12));
    Enter();
    auto order = event->LiveOrder();
    // Card indices start at zero, so this takes the sticker pack. The second pick asks for a
    // different card, which shows that the first choice stands and is neither replaced nor added
    // to, and that only one message is sent.
    event->PickReward(1, nullptr);
    event->PickReward(2, nullptr);
    ASSERT_EQ(order->extraRewards().size(), 1u);
    EXPECT_EQ(order->extraRewards()[0], Rewards::RewardData("common_pack", 1, "StickerPack"));
    EXPECT_EQ(chosen, std::vector<std::string>{"sticker_pack"});
    EXPECT_EQ(event->save().chosenRewardIndex, 1);
    Leave();
    // The first entry left its own activator here; without clearing it the check after re-entry
    // would fail.
    queue->queued.clear();
    Enter();
    EXPECT_TRUE(queue->queued.empty()) << "a picked order offers no window again";
}

TEST_F(RuvaraChoiceTest, APickAfterTheLifetimeIsIgnored) {
    Make();
    SetNow(At(12));
    Enter();
    auto order = event->LiveOrder();
    // A started order is not removed by time, so it is still there to be picked for and the test
    // reaches the pick's own lifetime check.
    order->SetStatus(EOrderStatus::InProgress);
    // One second past the end: posted at 12:00 with 3600 seconds, the order's lifetime runs out at
    // 13:00:00.
    SetNow(At(13, 0, 1));
    event->PickReward(0, nullptr);
    EXPECT_TRUE(order->extraRewards().empty());
    // An index of -1 means that no card has been chosen, since 0 is already the first card.
    EXPECT_EQ(event->save().chosenRewardIndex, -1);
}

} // namespace

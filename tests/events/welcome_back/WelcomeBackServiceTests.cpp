/*
 * Runs the welcome-back service against fakes and a stepped clock, from the start of the app to
 * the claim and the extra orders that follow. A test sets the days away, level and remote config,
 * starts the service, lets frames pass, and then reads what the fakes recorded about saves,
 * windows, rewards and claim messages. The fakes and the event queue belong to the fixture, so a
 * second service in the same test meets the state the first one left. A service that has won a
 * tier keeps its event in that queue until CompleteRewardsGranted is called and frames have run.
 */
#include "core/time/TimerTestFixture.h"

#include "analytics/messages/WelcomeBackBonusClaimedAnalyticMessage.h"
#include "core/login/ILoginService.h"
#include "core/save/PersistentRegistry.h"
#include "core/save/PersistentType.h"
#include "core/save/ISaveService.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "events/welcome_back/WelcomeBackService.h"
#include "events/welcome_back/WelcomeBackWindowData.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "orders/IOrdersService.h"
#include "orders/OrderMessages.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/service/IRewardService.h"
#include "rewards/service/RewardPromise.h"
#include "support/LogLines.h"
#include "ui/windows/IWindowService.h"

#include "platform/rx/MessageBroker.h"
#include "platform/rx/ReactiveDictionary.h"
#include "platform/rx/Subject.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Orders = Orchardy::Scripts::Orders;
using namespace Orchardy::Scripts::SpecialEvents::WelcomeBack;
using Claimed = Orchardy::Scripts::Analytics::AnalyticMessages::Global::WelcomeBackBonusClaimedAnalyticMessage;

struct Login final : Core::ILoginService {
    // One day is below the first tier's two, so a login left untouched wins nothing.
    rx::ReactiveProperty<int> days{1};
    rx::ReactiveProperty<Core::TimeSpan> since{Core::TimeSpan::zero()};
    rx::ReactiveProperty<Core::DateTime> at{};
    const rx::IReadOnlyReactiveProperty<int>& daysSinceLastLoginRx() const override { return days; }
    const rx::IReadOnlyReactiveProperty<Core::TimeSpan>& timeSinceLastLoginRx() const override { return since; }
    const rx::IReadOnlyReactiveProperty<Core::DateTime>& loginTimeRx() const override { return at; }
};

struct Progress final : Orchardy::Scripts::Progress::IPlayerProgressService {
    // Equal to the balance's minLevel, the lowest level that still gets a tier.
    rx::ReactiveProperty<int> level{8};
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
};

// Answers just the switch and the balance text. Any other key falls back to the caller's default
// or to no text, as if it were not set remotely.
struct Config final : Core::IRemoteConfigService {
    bool enabled = true;
    // Setting this to nullopt plays a missing key. The tiers start at 2, 4 and 7 days, and the
    // tests' expected tier numbers and amounts are taken from here.
    std::optional<std::string> balance = R"({"minLevel": 8, "tiers": [
        {"minDays": 2, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 100}]},
        {"minDays": 4, "rewards": [{"id": "CoinCurrency1", "type": "CoinCurrency", "amount": 200}, {"id": "GemCurrency1", "type": "GemCurrency", "amount": 5}]},
        {"minDays": 7, "rewards": [{"id": "GemCurrency1", "type": "GemCurrency", "amount": 20}]}]})";
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    bool GetBoolValue(const std::string& key, bool d) const override { return key == "welcome_back_enabled" ? enabled : d; }
    int64_t GetLongValue(const std::string&, int64_t d) const override { return d; }
    double GetDoubleValue(const std::string&, double d) const override { return d; }
    std::string GetStringValue(const std::string&, const std::string& d) const override { return d; }
    std::optional<std::string> GetRemoteText(const std::string& key) const override {
        return key == "welcome_back_balance" ? balance : std::nullopt;
    }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
};

// Records each registered reward and hands back a promise without granting anything. Its subjects
// are never fired, so no grant is reported back; a test ends the flow itself with
// CompleteRewardsGranted.
struct RewardsFake final : Rewards::IRewardService {
    std::vector<Rewards::RewardData> registered;
    rx::Subject<std::shared_ptr<Rewards::IRewardPromise>> none;
    rx::Subject<Rewards::PromiseList> noneList;
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardRegistered() const override { return none.AsObservable(); }
    rx::Observable<std::shared_ptr<Rewards::IRewardPromise>> onRewardToGrant() const override { return none.AsObservable(); }
    rx::Observable<Rewards::PromiseList> onInnerRewardsToGrant() const override { return noneList.AsObservable(); }
    bool isAnyMissedRewards() const override { return false; }
    std::shared_ptr<Rewards::RewardPromise> Register(const Rewards::RewardData& reward, std::optional<std::string>) override {
        registered.push_back(reward);
        // Numbered after the push, so the ids run uid1, uid2 and on, and stay distinct within a
        // test.
        return std::make_shared<Rewards::RewardPromise>(reward, "uid" + std::to_string(registered.size()));
    }
    bool TryUnwrapContainer(const Rewards::RewardData&, std::vector<Rewards::RewardData>&) override { return false; }
    bool TryGetInnerPromises(const Rewards::IRewardPromise&, std::vector<std::shared_ptr<Rewards::RewardPromise>>&) override {
        return false;
    }
    bool IsContainer(const Rewards::IRewardPromise&) override { return false; }
    task::Task<> GrantMissedRewards() override { return task::CompletedTask(); }
    void GrantInParallel(const Rewards::PromiseList&, bool) override {}
};

// Keeps the saves in call order as short texts. The prefix tells a save of one object from a save
// of everything, which matters because a claim must store the service and the reward promises
// together.
struct SaveFake final : Core::ISaveService {
    std::vector<std::string> calls;
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason reason) override {
        calls.push_back(reason == Core::ESaveLoadReason::GrantReward ? "save GrantReward" : "save other");
    }
    void SaveAll(Core::ESaveLoadReason reason) override {
        calls.push_back(reason == Core::ESaveLoadReason::GrantReward ? "all GrantReward" : "all other");
    }
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
};

// Notes the source of each opening and finishes at once. No window state is kept and no open or
// close event is fired, so nothing here can end the presentation on the service's behalf.
struct Windows final : Core::IWindowService {
    std::vector<std::string> opens;
    rx::Subject<std::type_index> events;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> states;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return events.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return events.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return states; }
    task::Task<void> OpenFor(std::type_index, std::shared_ptr<Core::WindowData>, std::string source) override {
        opens.push_back(source);
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index, std::string) override { return false; }
    task::Task<void> WaitUntilWindowClose(std::type_index, task::CancellationToken) override { return task::CompletedTask(); }
    void ClearCanvases() override {}
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override {}
};

// The orders service as the welcome-back orders reach it: an empty board that records creations.
struct Board final : Orders::IOrdersService {
    Orders::OrdersDictionary orders;
    std::vector<std::string> created;
    const Orders::OrdersDictionary& ordersRx() const override { return orders; }
    std::shared_ptr<Orders::OrderData> CreateCustomOrder(const std::vector<std::string>& items, const std::string&,
                                                         const std::string& name, int32_t, bool) override {
        // Reads the first item, so an order must be created with at least one.
        created.push_back(name + ":" + items.front());
        return nullptr;
    }
};

class WelcomeBackTest : public ::testing::Test {
protected:
    // Declared before the queue, which holds a pointer to this loop. Members are destroyed in
    // reverse order, so the loop outlives the queue.
    timetest::SteppedTime time{timetest::Utc(2025, 6, 1, 12)};
    rx::MessageBroker broker;
    std::shared_ptr<Login> login = std::make_shared<Login>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<Config> config = std::make_shared<Config>();
    std::shared_ptr<RewardsFake> rewards = std::make_shared<RewardsFake>();
    std::shared_ptr<SaveFake> save = std::make_shared<SaveFake>();
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&time.loop);
    std::vector<std::pair<int, int>> claims;
    // Declared after the broker and the claims list, so the subscription ends before either of
    // them is destroyed. Each pair is the tier followed by the days away.
    rx::Disposable claimed = broker.Receive<Claimed>().Subscribe([this](const Claimed& m) { claims.emplace_back(m.tier(), m.daysAway()); });

    WelcomeBackTest() {
        queue->Initialize();
        queue->Enable();
    }
    // Runs while every member is still alive, and after the services held as locals in the test
    // body are gone.
    ~WelcomeBackTest() override { queue->Dispose(); }

    // A start of the app: the service made and initialised, the start's presentations let go.
    // The collaborators of one start of the app.
    WelcomeBackService::Dependencies Deps() {
        WelcomeBackService::Dependencies d;
        d.login = login;
        d.playerProgress = progress;
        d.remoteConfig = config;
        d.gameEventsOrchestrator = queue;
        d.rewardService = rewards;
        d.saveService = save;
        d.windowService = windows;
        // The broker and the loop are passed as plain pointers to fixture members, so a service
        // must not outlive the fixture.
        d.broker = &broker;
        d.loop = &time.loop;
        return d;
    }

    std::unique_ptr<WelcomeBackService> Start(int daysAway) {
        // Must be set before Initialize, since the value found at the start decides the tier.
        login->days.SetValue(daysAway);
        auto service = std::make_unique<WelcomeBackService>(Deps());
        service->Initialize();
        // Later reports of this process decide nothing.
        login->days.SetValue(99);
        // Comes after Initialize so that an event queued by the service is already there. The
        // frames that follow give the queue time to present it.
        queue->HandlePreInitEvents();
        time.Frames(2);
        return service;
    }
};

TEST_F(WelcomeBackTest, DaysAwayPickATierThatIsSavedAtOnceAndShownUntilClaimed) {
    // Five days reach the tier from 4 but not the one from 7, hence tier 2.
    auto service = Start(5);
    EXPECT_EQ(service->pendingTierNumber(), 2);
    EXPECT_EQ(service->pendingDaysAway(), 5);
    // One save before any claim: the won tier has to survive the app being closed while the window
    // is open.
    EXPECT_EQ(save->calls, std::vector<std::string>{"save GrantReward"});
    EXPECT_EQ(windows->opens, std::vector<std::string>{"auto"});
    EXPECT_TRUE(queue->isAnyEventInQueue()) << "the event waits for the claim flow";

    const auto promises = service->Claim();
    ASSERT_EQ(promises.size(), 2u);
    // One promise is registered for each reward of the tier, here coins and gems. The check stops
    // the test before the second entry is read.
    ASSERT_EQ(rewards->registered.size(), 2u);
    EXPECT_EQ(rewards->registered[1].id(), "GemCurrency1");
    EXPECT_EQ(rewards->registered[1].count(), 5);
    EXPECT_EQ(claims, (std::vector<std::pair<int, int>>{{2, 5}}));
    // Zero stands for no pending tier. It is also what makes the second Claim below return an
    // empty list.
    EXPECT_EQ(service->pendingTierNumber(), 0);
    EXPECT_TRUE(service->isExtraOrdersOwed());
    EXPECT_EQ(save->calls.back(), "all GrantReward") << "the cleared tier and the promises go in one pass";
    EXPECT_TRUE(service->Claim().empty()) << "a tier pays once";

    // Claiming alone does not free the queue; the event leaves once the rewards are reported as
    // granted and some frames have run.
    service->CompleteRewardsGranted();
    time.Frames(3);
    EXPECT_FALSE(queue->isAnyEventInQueue());
}

TEST_F(WelcomeBackTest, NoTierOpensNoWindowAndLetsTheQueueGo) {
    // Each row fails one condition: one day is under the first tier, level 7 is under the minimum
    // of 8, the switch is off, or the balance text is missing.
    const struct {
        const char* name;
        int days, level;
        bool enabled;
        bool balance;
    } cases[] = {
        {"first start ever", 1, 8, true, true},
        {"level below the minimum", 30, 7, true, true},
        {"switched off", 30, 8, false, true},
        {"no balance", 30, 8, true, false},
    };
    for (const auto& c : cases) {
        progress->level.SetValue(c.level);
        config->enabled = c.enabled;
        // Once cleared, the text is not restored for later rows, so the row without a balance has
        // to stay last.
        config->balance = c.balance ? config->balance : std::nullopt;
        // The fakes are shared by all rows, so old records are emptied before each start.
        save->calls.clear();
        windows->opens.clear();
        auto service = Start(c.days);
        EXPECT_EQ(service->pendingTierNumber(), 0) << c.name;
        EXPECT_TRUE(save->calls.empty()) << c.name << ": nothing is remembered";
        EXPECT_TRUE(windows->opens.empty()) << c.name;
        time.Frames(3);
        EXPECT_FALSE(queue->isAnyEventInQueue()) << c.name;
    }
    // Counted over all four starts. The first three have a readable balance, so just the last one
    // logs, ending with the problem reported for a null config.
    EXPECT_EQ(testsupport::LogLinesWith("RemoteConfig key 'welcome_back_balance' is missing or broken: no Welcome Back Bonus. No config"), 1);
}

TEST_F(WelcomeBackTest, ASavedTierIsShownUnchangedAtALaterStartEvenWhenSwitchedOff) {
    // The registered type lists the service's saved fields with a reader and a writer for each.
    // The test uses these to carry the state from one service to another, with no save file.
    Core::PersistentRegistry registry;
    WelcomeBackService::RegisterPersistence(registry);
    const Core::PersistentType* type = registry.Find(std::type_index(typeid(WelcomeBackService)));
    ASSERT_NE(type, nullptr);
    // Lives outside the inner block because the first service is destroyed there, as when the app
    // closes.
    std::map<std::string, std::string> stored;
    {
        auto first = Start(5);
        ASSERT_EQ(first->pendingTierNumber(), 2);
        // The app closes with the window open: nothing was claimed.
        for (const auto& field : type->fields()) stored[field.name] = field.write(*first).value_or("null");
        // Called after the fields were copied, so the stored state is that of an unclaimed tier.
        // It lets the first event leave the shared queue, which would otherwise still hold it when
        // the second service starts.
        first->CompleteRewardsGranted();
        time.Frames(3);
    }
    EXPECT_EQ(stored.at("_pendingTier"), "2");
    EXPECT_EQ(stored.at("_pendingDaysAway"), "5");

    config->enabled = false;
    windows->opens.clear();
    auto next = std::make_unique<WelcomeBackService>(Deps());
    // The fields are restored before Initialize, so the service finds a pending tier when it
    // decides what to do.
    for (const auto& field : type->fields()) {
        std::string error;
        ASSERT_TRUE(field.read(*next, stored[field.name], error)) << error;
    }
    // Ten days would win tier 3 if the service evaluated them again, so a pending tier of 2 shows
    // that the saved one was kept.
    login->days.SetValue(10);
    next->Initialize();
    time.Frames(2);
    EXPECT_EQ(windows->opens, std::vector<std::string>{"auto"}) << "shown although switched off since";
    EXPECT_EQ(next->pendingTierNumber(), 2) << "not re-evaluated against ten days away";
    next->Claim();
    // The 5 comes from the restored field, not from the 10 days of the current login.
    EXPECT_EQ(claims, (std::vector<std::pair<int, int>>{{2, 5}})) << "reported with the days of the start that won it";
    next->CompleteRewardsGranted();
}

TEST_F(WelcomeBackTest, ATierThatNoLongerExistsIsDroppedAndANewOneResolved) {
    Core::PersistentRegistry registry;
    WelcomeBackService::RegisterPersistence(registry);
    const Core::PersistentType* type = registry.Find(std::type_index(typeid(WelcomeBackService)));
    auto service = std::make_unique<WelcomeBackService>(Deps());
    for (const auto& field : type->fields()) {
        std::string error;
        // Tier 9 is outside the three tiers of the balance. Fields other than the tier and the
        // days get false, so no extra orders are owed from before.
        field.read(*service, field.name == "_pendingTier" ? "9" : field.name == "_pendingDaysAway" ? "40" : "false", error);
    }
    // Two days win tier 1, which differs from the saved 9 and 40 in both values, so leftovers of
    // the old state would show.
    login->days.SetValue(2);
    service->Initialize();
    queue->HandlePreInitEvents();
    time.Frames(2);
    EXPECT_EQ(service->pendingTierNumber(), 1);
    EXPECT_EQ(service->pendingDaysAway(), 2);
    // The stale tier is cleared and saved first, then the new one is saved on its own, so two
    // single-object saves are expected.
    EXPECT_EQ(save->calls, (std::vector<std::string>{"save GrantReward", "save GrantReward"})) << "the drop and the new tier";
    service->CompleteRewardsGranted();
}

TEST_F(WelcomeBackTest, OwedOrdersAreAddedTheFrameAfterTheMergeScreensOrdersAnnounceThemselves) {
    auto service = Start(5);
    // The claim creates the debt of extra orders. Finishing the grant afterwards ends the event
    // but leaves the debt standing.
    service->Claim();
    service->CompleteRewardsGranted();
    time.Frames(3);
    ASSERT_TRUE(service->isExtraOrdersOwed()) << "no merge screen yet: the debt waits";

    auto board = std::make_shared<Board>();
    // The message carries the orders service, which is how the welcome-back service gets to the
    // board; Deps does not supply one.
    broker.Publish(Orders::OrderServiceLifecycleMessage{board});
    EXPECT_TRUE(service->isExtraOrdersOwed()) << "not in the frame of the announcement";
    // Drops the saves of the start and the claim, so the check below sees just the one made when
    // the debt is paid.
    save->calls.clear();
    time.Frames(2);
    EXPECT_FALSE(service->isExtraOrdersOwed());
    EXPECT_EQ(save->calls, std::vector<std::string>{"all GrantReward"});
    // A null service in the message announces that the board is gone. Nothing is owed by then, and
    // the frames after it must not create an order.
    broker.Publish(Orders::OrderServiceLifecycleMessage{nullptr});
    time.Frames(2);
    // Deps sets no source of static orders, so there is nothing to choose from. The debt is
    // cleared all the same and is not carried to the next board.
    EXPECT_TRUE(board->created.empty()) << "without static orders nothing is picked, and the debt is still paid";
}

} // namespace

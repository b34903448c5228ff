/*
 * Runs the local push service against simulated notifications, a hand-stepped frame loop and two
 * separate clocks, and checks what it schedules, cancels, reports and rewards. World wires the
 * fakes and starts the service from a first-run record. Tests then publish brewing and cooldown
 * messages and pause, resume or quit the loop, which makes the service schedule or cancel. The
 * order is fixed: load a record, initialize, step frames until the permission is answered, and
 * only then publish.
 */
#include "analytics/messages/PushNotificationClickedAnalyticMessage.h"
#include "cloud/notifications/LocalPushNotificationService.h"
#include "core/time/DateTimeJson.h"
#include "core/time/TimeSpan.h"
#include "merge_screen/tools/pots/OrderCraftingMessage.h"
#include "quests/FamiliarQuestGeneratorCooldownMessage.h"
#include "rewards/currency/CoinStorage.h"
#include "rewards/currency/CurrencyStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/service/IGrantRewardService.h"

#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/device/LocalNotifications.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/Scheduler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace Orchardy::Scripts;
using Notifications::LocalPushNotificationService;
using Notifications::LocalPushNotificationSaveData;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// Energy storage whose refill time is set by the test. It is full exactly when that time is 0, so
// the default leaves no energy notice to schedule.
class FakeEnergy final : public Rewards::CurrencyStorage, public Rewards::IEnergyStorage {
public:
    FakeEnergy() : CurrencyStorage(100, "EnergyCurrency") {}
    bool isFull() const override { return secondsBeforeFull == 0; }
    void AddWithMaxCheck(int32_t) override {}
    int32_t GetSecBeforeFull() const override { return secondsBeforeFull; }
    int32_t secondsBeforeFull = 0;
};

// Only the energy storage is varied by the tests. The gems getter hands out the coin storage, and
// lookups by name find nothing.
class FakeWallet final : public Rewards::ICurrencyService {
public:
    explicit FakeWallet(rx::MessageBroker& broker) : coins(0, "CoinCurrency", broker) {}
    Rewards::ICurrencyStorage& coinStorage() override { return coins; }
    Rewards::IEnergyStorage& energyStorage() override { return energy; }
    Rewards::ICurrencyStorage& gemsStorage() override { return coins; }
    std::shared_ptr<Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Rewards::ICurrencyStorage>) override {}
    Rewards::CoinStorage coins;
    FakeEnergy energy;
};

class FakeGrants final : public Rewards::IGrantRewardService {
public:
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    // Each call is kept as its own batch, so a test can tell one promise of a reward from two.
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>& rewards) override { promised.push_back(rewards); }
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>&, bool, std::optional<std::string>, bool) override {
        return task::CompletedTask();
    }
    std::vector<std::vector<Rewards::PendingRewardData>> promised;
};

// The device's clock and the game's server-anchored one run five hours apart,
// so a fire time taken from the wrong clock shows.
struct World {
    // Only the server clock moves with the argument. The device clock stays 5 hours before the
    // first run, so with 23 hours here the server reads 28 hours ahead of the device.
    explicit World(hours sinceFirstRun = hours(0)) {
        firstRun = Core::DateTime::FromUnixMilliseconds(1'800'000'000'000);
        server = firstRun + sinceFirstRun;
    }

    std::unique_ptr<LocalPushNotificationService> Start(std::optional<LocalPushNotificationSaveData> record = std::nullopt,
                                                        double random = 0.7) {
        // The server time is read through this at each call, so a later change of server is seen
        // by the running service. The random draw is copied and stays the same for the whole run.
        LocalPushNotificationService::Dependencies d{notifications, loop, &device, wallet, grants, &broker,
                                                     [random] { return random; }, [this] { return server; }};
        auto service = std::make_unique<LocalPushNotificationService>(std::move(d));
        if (record) service->LoadSave(*record, 1);
        else {
            // The record of the first run, made then.
            const Core::DateTime now = server;
            // LoadDefaults stamps the record with the server time of the call, so the server clock
            // is turned back for it and restored before Initialize. Otherwise every World would
            // look like a first run made just now.
            server = firstRun;
            service->LoadDefaults();
            server = now;
        }
        service->Initialize();
        // Messages published before the permission is answered are lost, so the service is handed
        // out only afterwards. The limit of 60 steps keeps an unanswered request from hanging the
        // test.
        for (int i = 0; i < 60 && notifications.permission() == platform::device::PermissionStatus::RequestPending; ++i)
            loop.Step(1, 0.1);
        loop.Step(1, 0.1);
        return service;
    }
    // Seconds from the device's now to each scheduled notification.
    struct Scheduled {
        std::string type, title, largeIcon;
        // Negative when the fire time has already passed on the device's clock.
        long long inSeconds;
        bool operator==(const Scheduled&) const = default;
    };
    // Checks in place what all notices share and returns only what differs between them. Fire
    // times are measured against the device clock, so one taken from the server clock would be off
    // by at least five hours.
    std::vector<Scheduled> ScheduledNow() const {
        std::vector<Scheduled> out;
        for (const auto& n : notifications.scheduled()) {
            EXPECT_EQ(n.channelId, "high_priority_channel");
            EXPECT_EQ(n.smallIcon, "icon_small");
            EXPECT_TRUE(n.bigTextStyle);
            EXPECT_FALSE(n.showInForeground);
            out.push_back({n.intentData, n.title, n.largeIcon,
                           std::chrono::duration_cast<seconds>(n.fireTime - device.UtcNow()).count()});
        }
        return out;
    }

    // Members are built in this order and destroyed in reverse: the loop, the device clock and the
    // folder must exist before the notifications that use them, and the broker before the wallet.
    testsupport::TempDir dir;
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ManualClock device{platform::UtcTime(std::chrono::milliseconds(1'800'000'000'000)) + hours(-5)};
    platform::device::LocalNotifications notifications{loop, device, dir / "notifications.json", 0.5};
    rx::MessageBroker broker;
    std::shared_ptr<FakeWallet> wallet = std::make_shared<FakeWallet>(broker);
    std::shared_ptr<FakeGrants> grants = std::make_shared<FakeGrants>();
    Core::DateTime firstRun{}, server{};
};

} // namespace

TEST(LocalPushNotifications, APauseSchedulesWhatTheMomentCalls) {
    using S = World::Scheduled;
    struct Case {
        const char* name;
        hours sinceFirstRun;
        // Seconds until the energy is full. 0 means full already, so no notice is due.
        int energySeconds;
        std::vector<minutes> brewingIn;
        std::optional<std::pair<minutes, int>> familiar; // cooldown end from now, stage
        // The draw handed to the service, which picks the text of the energy notice: 0.7 and 0.5
        // give different titles below.
        double random;
        std::vector<S> expected;
    };
    // At 23 hours after the first run this one lies 3600 s back, so it is due at 22 hours. It is
    // still scheduled although its time has passed.
    const S firstDayOne{"FirstRetentionDayOne", "1 new message", "icon_big_energy", -3600};
    // 1800 s ahead at 23 hours, so due 23 hours 30 minutes after the first run.
    const S dayOneV2{"RetentionDayOneV2", "🎁 FREE GIFT ⚡", "icon_big_energy", 1800};
    // From the third row on the time is 30 hours, past the day-one notices, so only the source
    // under test shows up. Of several brews the last to end counts. A familiar 11 minutes away is
    // announced and one 10 minutes away is not. The stage picks the icon and is held between 0 and
    // 3.
    const Case cases[] = {
        {"23 h after the first run: both day-one notices, the first already past", hours(23), 0, {}, {}, 0.7,
         {firstDayOne, dayOneV2}},
        {"24 h after: neither", hours(24), 0, {}, {}, 0.7, {}},
        {"energy refilling, a high draw", hours(30), 600, {}, {}, 0.7,
         {{"EnergyIsFull", "You're Fully Charged! ⚡", "icon_big", 600}}},
        {"energy refilling, a low draw", hours(30), 90, {}, {}, 0.5, {{"EnergyIsFull", "1 new message ⚡", "icon_big", 90}}},
        {"brews at 20 and 21 minutes: only the later", hours(30), 0, {minutes(20), minutes(21)}, {}, 0.7,
         {{"PotionIsReady", "⏳ Brewing complete!", "icon_big_cauldron", 21 * 60}}},
        {"familiar stage 5 clamps to 3", hours(30), 0, {}, std::pair{minutes(40), 5}, 0.7,
         {{"FamiliarQuestGeneratorReady", "🐾 Familiar Quest is waiting!", "icon_big_familiar_3", 40 * 60}}},
        {"familiar stage -1 clamps to 0", hours(30), 0, {}, std::pair{minutes(11), -1}, 0.7,
         {{"FamiliarQuestGeneratorReady", "🐾 Familiar Quest is waiting!", "icon_big_familiar_0", 11 * 60}}},
        {"familiar ready within 10 minutes: none", hours(30), 0, {}, std::pair{minutes(10), 2}, 0.7, {}},
    };
    for (const Case& c : cases) {
        World w(c.sinceFirstRun);
        w.wallet->energy.secondsBeforeFull = c.energySeconds;
        auto service = w.Start(std::nullopt, c.random);
        // The index serves as the order's id, so 20 and 21 minutes belong to two orders. With one
        // id the second start would replace the first and the row would prove nothing about
        // choosing the later.
        for (size_t i = 0; i < c.brewingIn.size(); ++i)
            w.broker.Publish(MergeScreen::Tools::OrderCraftingMessage{MergeScreen::Tools::OrderCraftingMessage::EStatus::Started,
                                                                      static_cast<int32_t>(i), w.server + c.brewingIn[i]});
        if (c.familiar) w.broker.Publish(Quests::FamiliarQuestGeneratorCooldownMessage{true, w.server + c.familiar->first, c.familiar->second});
        // The pause itself schedules: no frame is stepped between it and the check.
        w.loop.SetPaused(true);
        EXPECT_EQ(w.ScheduledNow(), c.expected) << c.name;
        // True even for rows that expect no notice. The flag says that the scheduling pass has
        // run, not that something was due.
        EXPECT_TRUE(service->isNotificationScheduled()) << c.name;
    }
}

TEST(LocalPushNotifications, SchedulesOnceUntilAResumeCancelsEverything) {
    World w(hours(2));
    w.wallet->energy.secondsBeforeFull = 300;
    auto service = w.Start();
    EXPECT_TRUE(w.notifications.channels().size() == 1 && w.notifications.channels()[0].id == "high_priority_channel");
    w.loop.SetPaused(true);
    // The energy notice at 300 s and both day-one notices, which at 2 hours after the first run
    // are still 20 hours and 21 hours 30 minutes away.
    ASSERT_EQ(w.notifications.scheduled().size(), 3u);
    w.loop.SetPaused(false);
    EXPECT_TRUE(w.notifications.scheduled().empty()) << "a resume cancels everything";
    EXPECT_FALSE(service->isNotificationScheduled());
    w.loop.SetPaused(true);
    EXPECT_EQ(w.notifications.scheduled().size(), 3u) << "pause, resume, pause schedules again";
    // A second pause, or a quit after a pause, adds nothing.
    w.loop.SetPaused(false);
    w.loop.SetPaused(true);
    // A quit schedules by itself when no pause came before it, as the next test shows. Here the
    // pause has already done so, and a second pass would double the three notices.
    w.loop.RequestQuit();
    EXPECT_EQ(w.notifications.scheduled().size(), 3u);
}

TEST(LocalPushNotifications, AQuitSchedulesAndACompletedBrewIsForgotten) {
    World w(hours(30));
    auto service = w.Start();
    using Message = MergeScreen::Tools::OrderCraftingMessage;
    w.broker.Publish(Message{Message::EStatus::Started, 4, w.server + minutes(50)});
    w.broker.Publish(Message{Message::EStatus::Started, 5, w.server + minutes(30)});
    // Order 5 is started twice. The second end, 60 minutes from now, replaces the one at 30 and
    // gives the 3600 s expected below.
    w.broker.Publish(Message{Message::EStatus::Started, 5, w.server + minutes(60)});
    // Completion is matched by the order's id alone, so the time can stay at its default.
    w.broker.Publish(Message{Message::EStatus::Completed, 4, {}});
    w.broker.Publish(Quests::FamiliarQuestGeneratorCooldownMessage{true, w.server + minutes(90), 1});
    // The end of the cooldown drops the one announced above. Were it kept, a familiar notice at 90
    // minutes would join the brewing one.
    w.broker.Publish(Quests::FamiliarQuestGeneratorCooldownMessage{false, {}, 1});
    // No pause comes first, so the quit alone has to schedule.
    w.loop.RequestQuit();
    EXPECT_EQ(w.ScheduledNow(), (std::vector<World::Scheduled>{
                                    {"PotionIsReady", "⏳ Brewing complete!", "icon_big_cauldron", 3600}}))
        << "the later start of an order replaces the earlier; a completed one and an ended cooldown are gone";
}

TEST(LocalPushNotifications, MessagesBeforeTheStartUpAreNotSeen) {
    World w(hours(30));
    using Message = MergeScreen::Tools::OrderCraftingMessage;
    // Wired by hand because World::Start steps frames until the permission is answered, and this
    // test has to publish before that.
    LocalPushNotificationService::Dependencies d{w.notifications, w.loop, &w.device, w.wallet, w.grants, &w.broker,
                                                 [] { return 0.7; }, [&w] { return w.server; }};
    LocalPushNotificationService service(std::move(d));
    service.LoadSave({w.firstRun}, 1);
    service.Initialize();
    // Sent right after Initialize with no frame in between, while the service is not yet
    // listening.
    w.broker.Publish(Message{Message::EStatus::Started, 1, w.server + minutes(50)});
    for (int i = 0; i < 20; ++i) w.loop.Step(1, 0.1);
    w.loop.SetPaused(true);
    // At 30 hours with full energy this brew was the only thing that could be scheduled, so an
    // empty list shows that its message went unseen.
    EXPECT_TRUE(w.notifications.scheduled().empty());
}

TEST(LocalPushNotifications, ALaunchFromADayOneNoticePromisesFiftyEnergyOnceAndEveryLaunchIsReported) {
    struct Case {
        const char* type;
        const char* title;
        bool gift;
    };
    const Case cases[] = {
        {"RetentionDayOneV2", "🎁 FREE GIFT ⚡", true},
        {"FirstRetentionDayOne", "1 new message", true},
        {"PotionIsReady", "⏳ Brewing complete!", false},
    };
    for (const Case& c : cases) {
        World w(hours(30));
        // The notice was shown and tapped in an earlier run of the device.
        {
            // A separate loop and tray stand for the earlier run. They write the same file as the
            // relaunch reads, and the scope ends them before it starts.
            platform::FrameLoop earlier;
            platform::device::LocalNotifications tray(earlier, w.device, w.dir / "notifications.json", 0);
            tray.RequestPermission();
            earlier.Step(2, 0.1);
            // The notice names this channel, so it is registered before anything is scheduled on
            // it.
            tray.RegisterChannel({"high_priority_channel", "n", "d", platform::device::Importance::High});
            platform::device::LocalNotification n;
            n.channelId = "high_priority_channel";
            n.title = c.title;
            n.intentData = c.type;
            // Already five seconds past on the device clock, so the next frames show the notice
            // without moving the clock.
            n.fireTime = w.device.UtcNow() - seconds(5);
            earlier.SetPaused(true);
            const int id = tray.Schedule(n);
            earlier.Step(2, 0.1);
            // Without a successful tap the relaunch would have nothing to report, so the test
            // stops here.
            ASSERT_TRUE(tray.Tap(id)) << c.type;
        }
        // The World's own notifications were built before the tap. A new object over the same file
        // picks up what the earlier run left there.
        platform::device::LocalNotifications relaunched{w.loop, w.device, w.dir / "notifications.json", 0.5};
        std::vector<Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage> clicks;
        // Subscribed before the service starts, so the click it reports during start-up cannot be
        // missed.
        auto sub = w.broker.Receive<Analytics::AnalyticMessages::Global::PushNotificationClickedAnalyticMessage>().Subscribe(
            [&](const auto& m) { clicks.push_back(m); });
        LocalPushNotificationService::Dependencies d{relaunched, w.loop, &w.device, w.wallet, w.grants, &w.broker,
                                                     [] { return 0.7; }, [&w] { return w.server; }};
        LocalPushNotificationService service(std::move(d));
        service.LoadSave({w.firstRun}, 1);
        // Loading the record does not look at the launch. The flag turns true only after
        // Initialize and the frames that follow.
        EXPECT_FALSE(service.IsAppOpenedFromNotification());
        service.Initialize();
        for (int i = 0; i < 20; ++i) w.loop.Step(1, 0.1);
        EXPECT_TRUE(service.IsAppOpenedFromNotification()) << c.type;
        ASSERT_EQ(clicks.size(), 1u) << c.type;
        EXPECT_EQ(clicks[0].type(), c.type);
        EXPECT_EQ(clicks[0].title(), c.title);
        EXPECT_TRUE(clicks[0].isLocal());
        // The tap is reported for all three types, but only the two day-one notices bring a gift:
        // one promise with a single reward of 50 energy.
        if (c.gift) {
            ASSERT_EQ(w.grants->promised.size(), 1u) << c.type;
            EXPECT_EQ(w.grants->promised[0],
                      std::vector<Rewards::PendingRewardData>{
                          Rewards::PendingRewardData(Rewards::ERewardType::EnergyCurrency, "EnergyCurrency1", 50)});
        } else {
            EXPECT_TRUE(w.grants->promised.empty()) << c.type;
        }
        // The callback writes to clicks, so the subscription ends while that vector still exists.
        sub.Dispose();
    }
}

TEST(LocalPushNotifications, TheRecordKeepsTheFirstRunInTheRecordsDateForm) {
    World w(hours(3));
    auto service = w.Start();
    const auto saved = service->GetSave();
    ASSERT_TRUE(saved);
    // The server clock is 3 hours past the first run by now, and the record still holds the first
    // run.
    EXPECT_EQ(saved->GameStartedDate, w.firstRun);
    const nlohmann::json json = *saved;
    nlohmann::json date;
    Core::to_json(date, w.firstRun);
    // Comparing the whole object shows that the date is the only member and has the form
    // Core::to_json gives it. The next check reads it back to an equal record.
    EXPECT_EQ(json, (nlohmann::json{{"GameStartedDate", date}}));
    EXPECT_EQ(json.get<LocalPushNotificationSaveData>(), *saved);
    // A new record holds the server time of its making.
    World later(hours(50));
    // Wallet, grants and the random source are left empty, since making a default record and
    // reading it back use only the server time.
    LocalPushNotificationService::Dependencies d{later.notifications, later.loop, &later.device, nullptr, nullptr, &later.broker,
                                                 {}, [&later] { return later.server; }};
    LocalPushNotificationService fresh(std::move(d));
    fresh.LoadDefaults();
    EXPECT_EQ(fresh.GetSave()->GameStartedDate, later.server);
}

TEST(FamiliarQuestGeneratorCooldownMessage, ValueEqualityTextAndSplit) {
    using Quests::FamiliarQuestGeneratorCooldownMessage;
    const auto end = Core::DateTime::FromUnixMilliseconds(1'800'000'000'000);
    const FamiliarQuestGeneratorCooldownMessage a{true, end, 2};
    FamiliarQuestGeneratorCooldownMessage copy = a;
    EXPECT_EQ(copy, a);
    // One differing member is enough to make two messages unequal.
    copy.stageIndex = 3;
    EXPECT_NE(copy, a);
    // Pins the order of the parts when a message is split. The text form below lists them in the
    // same order, with the flag written as True.
    const auto [started, cooldownEnd, stage] = a;
    EXPECT_TRUE(started);
    EXPECT_EQ(cooldownEnd, end);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(a.ToString(), "FamiliarQuestGeneratorCooldownMessage { isStarted = True, cooldownEnd = " + end.ToIso8601() +
                                ", stageIndex = 2 }");
}

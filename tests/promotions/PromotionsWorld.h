/*
 * Builds a world in which a promotion can be started, played, shut down and started again inside
 * one test. A Start method turns the current service's record into JSON, destroys the service,
 * builds a new one over the same fakes and loads the record back. The test then drives the fakes:
 * it raises the level, resolves purchases, closes windows. Time passes through Step, which applies
 * the collected reward promises after each frame. The server clock is static state that the
 * constructor installs and the destructor resets, so two worlds must not be alive at once.
 */
#pragma once
// The promotions over the real reward service and presentation queue, a
// stepped loop and a manual server clock that move together, and fakes of
// the purchases, windows, player, wallet and save. Each service's record
// round-trips through JSON at a restart, as a new process would read it.
#include "shop/ShopTestFakes.h"

#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Subject.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/PlayerProgressStateData.h"
#include "promotions/chain/ChainPromotionService.h"
#include "promotions/diamond_pack/DiamondPackOfferService.h"
#include "promotions/energy_offers/EnergyRushService.h"
#include "promotions/energy_offers/OutOfEnergyService.h"
#include "promotions/starter_pack/StarterPackService.h"
#include "promotions/black_friday/IBlackFridayPromotionService.h"
#include "rewards/currency/CurrencyStorage.h"
#include "rewards/currency/EnergyStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/IGrantRewardService.h"
#include "rewards/service/RewardTestSupport.h"
#include "shop/IAdMediationService.h"
#include "shop/OutOfGemsWindowData.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace promotest {

using namespace Orchardy::Scripts::Promotions;
namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Shop = Orchardy::Scripts::Shop;
namespace Calendar = Orchardy::Scripts::Flow::Calendar;
using Strings = std::vector<std::string>;

// Lets a test move the player's level, chores and day by hand. The streams carry just what the
// test sends; nothing is emitted by itself.
class PlayerFake final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    // A level-up as the game presents it: the level, then the late stream once its window is over.
    void LevelUp(int to) {
        level.SetValue(to);
        lateLevel.OnNext(to);
    }
    rx::Observable<std::string> onChoreCompleted() const override { return chores.AsObservable(); }
    const Orchardy::Scripts::Progress::IPlayerProgressStateData& progressData() const override { return days; }
    // A chore completed on `day`, as the day progress tells it.
    void CompleteChore(int day) {
        // The day is set before the chore is announced, so a subscriber that looks at the progress
        // data already finds the new day.
        days.dayRx.SetValue(day);
        chores.OnNext("chore");
    }
    // The price rule a promotion registers for coin chores, kept as player progress keeps it.
    void RegisterChorePrice(std::function<int(int)> price, std::function<float()> multiplier) override {
        // One slot each: a second registration replaces the first.
        chorePrice = std::move(price);
        chorePriceMultiplier = std::move(multiplier);
    }
    // Empty until a promotion registers its rule; calling it before that throws
    // std::bad_function_call.
    std::function<int(int)> chorePrice;
    std::function<float()> chorePriceMultiplier;
    // Level 1 is below the minimums in the balances here (4 for the starter pack, 3 for the
    // diamond pack), so a test has to raise it first.
    rx::ReactiveProperty<int> level{1};
    rx::Subject<int> lateLevel;
    rx::Subject<std::string> chores;
    Orchardy::Scripts::Progress::PlayerProgressStateData days{"day_1", 1, 0};
};

// Each request resolves as the test decides; sellers are kept as the purchase service keeps them.
class PurchasesFake final : public Shop::IPurchaseService {
public:
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return succeeded.AsObservable(); }
    // Raised by a successful Resolve. A test can also set the field directly to describe a player
    // who bought before.
    int purchasesCount() const override { return count; }
    // The number of days is ignored: the whole count is returned for any span.
    int GetPurchaseCountInLastDays(int) const override { return count; }
    // Notes the request as one line, for example "pact.base EnergyPact main_window auto", and
    // returns a task that stays open until Resolve.
    task::Task<bool> RealMoneyPurchase(std::string sku, Shop::PurchaseAnalyticData data) override {
        requests.push_back(sku + " " + data.placement + " " + data.windowName + " " + data.windowSource);
        // There is a single slot. A second request before Resolve replaces the first one's source,
        // and Resolve then answers the second.
        pending.emplace();
        return pending->task();
    }
    // An unknown SKU has an empty price, so a test that sells a new one adds it to `prices` first.
    std::string GetPrice(const std::string& sku) const override { return prices.contains(sku) ? prices.at(sku) : ""; }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    void RegisterDeliveryHandler(std::shared_ptr<Shop::IRealMoneyDeliveryHandler> handler) override {
        // The list shares ownership of the handler, so it keeps a handler in play after a restart
        // unless it is cleared.
        handlers.push_back(handler);
    }
    void RegisterSkuAliasProvider(std::shared_ptr<Shop::ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string&) override {}

    // Needs an open request, as `pending` is dereferenced unchecked. The count goes up before the
    // task completes, so code that continues from the purchase sees the new number.
    // onAnyPurchaseSucceeded is not raised here; a test that needs it sends on `succeeded` itself.
    void Resolve(bool bought) {
        if (bought) ++count;
        pending->TrySetResult(bought);
    }
    // As the purchase service routes an order that arrives outside a request.
    bool DeliverLate(const std::string& sku) {
        // The first handler that owns the SKU decides alone, even when its grant fails; later ones
        // are not asked. Without an owner the delivery is refused.
        for (const auto& handler : handlers)
            if (handler->OwnsSku(sku)) return handler->GrantLateDelivery(sku);
        return false;
    }

    int count = 0;
    rx::Subject<std::string> succeeded;
    std::optional<task::CompletionSource<bool>> pending;
    Strings requests;
    std::map<std::string, std::string> prices{{"starter.full", "USD 2.99"},  {"starter.last", "USD 1.99"},
                                              {"rush.energy", "USD 0.99"},   {"diamond.one", "USD 4.99"},
                                              {"diamond.two", "USD 9.99"}};
    std::vector<std::shared_ptr<Shop::IRealMoneyDeliveryHandler>> handlers;
};

// Opens at once and records the open; a window stays open until the test closes it.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return opened.AsObservable(); }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return closed.AsObservable(); }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return open; }
    // The window data is dropped and the returned task is already complete. The window is entered
    // in `open` before the event goes out, so a subscriber that checks the open windows finds it
    // there.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        journal.push_back(Name(type) + " " + source);
        open.Add(type, Core::EWindowState::Opened);
        opened.OnNext(type);
        return task::CompletedTask();
    }
    // Closing a window that is not open returns false and tells nobody. Otherwise the window
    // leaves `open` first, then the close event goes out, and last the tasks waiting for the close
    // complete.
    bool CloseFor(std::type_index type, std::string) override {
        if (!open.Remove(type)) return false;
        closed.OnNext(type);
        // The waiters are moved out and their entry erased before the first one is resumed. A
        // resumed task may wait for the same window type again, which would otherwise change the
        // list while it is being walked; now it starts a new entry for the next close.
        auto waiting = std::move(waiters[type]);
        waiters.erase(type);
        for (auto& source : waiting) source.TrySetResult();
        return true;
    }
    // Does not look whether the window is open: the task completes at the next successful CloseFor
    // of this type. The cancellation token is ignored, so a wait for a window that is not closed
    // again stays pending.
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken) override {
        task::CompletionSource<void> source;
        // The stored copy is what CloseFor completes, while the task handed out comes from the
        // local one; both stand for the same result.
        waiters[type].push_back(source);
        return source.task();
    }
    // Like CloseAll, empties the open windows without a close event and without completing the
    // waiters. A test that wants a flow to go on after a window uses Close or CloseFor.
    void ClearCanvases() override { open.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override { open.Clear(); }

    template <class T>
    bool IsOpen() const {
        return open.Contains(Core::WindowKey<T>());
    }
    // Returns false if the window was not open, so a test can also use it to check that it was.
    template <class T>
    bool Close() {
        return CloseFor(Core::WindowKey<T>(), "test");
    }
    // Short names for the journal, where an entry reads like "starter auto" for a window type and
    // its source. Types without a name of their own, such as the Energy Pact windows, appear as
    // "other".
    static std::string Name(std::type_index type) {
        if (type == Core::WindowKey<StarterPackWindowData>()) return "starter";
        if (type == Core::WindowKey<ChainPromotionWindowData>()) return "chain";
        if (type == Core::WindowKey<DiamondPackOfferWindowData>()) return "diamond";
        if (type == Core::WindowKey<EnergyRushWindowData>()) return "rush";
        if (type == Core::WindowKey<OutOfEnergyWindowData>()) return "out-of-energy";
        if (type == Core::WindowKey<Shop::OutOfGemsWindowData>()) return "out-of-gems";
        if (type == Core::WindowKey<BlackFridayPresentationWindowData>()) return "black-friday";
        if (type == Core::WindowKey<BlackFridayStampCardWindowData>()) return "stamp-card";
        return "other";
    }

    rx::Subject<std::type_index> opened, closed;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> open;
    // Several flows can wait for the same window type; one close completes them all, in the order
    // they began to wait.
    std::map<std::type_index, std::vector<task::CompletionSource<void>>> waiters;
    Strings journal;
};

// Uses the real storages for coins, gems and energy, so earning and spending go through their own
// rules and streams. Lookups by currency name find nothing and registrations are dropped: code
// under test has to use the three direct accessors.
class Wallet final : public Rewards::ICurrencyService {
public:
    Rewards::ICurrencyStorage& coinStorage() override { return coins; }
    Rewards::IEnergyStorage& energyStorage() override { return energy; }
    Rewards::ICurrencyStorage& gemsStorage() override { return gems; }
    std::shared_ptr<Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Rewards::ICurrencyStorage>) override {}
    Rewards::EnergyStorage energy{0, 100, 120, "EnergyCurrency"};
    Rewards::CurrencyStorage gems{0, "GemCurrency"};
    Rewards::CurrencyStorage coins{0, "CoinCurrency"};
};

// Keeps what the older grant flow was handed.
class Grants final : public Rewards::IGrantRewardService {
public:
    void PromiseRewards(const std::vector<Rewards::PendingRewardData>&) override {}
    // Entries hold id and count, as in "Energy 300 enqueued", unlike the world's own `granted`,
    // which has no count. The task returned is already complete, so a flow that awaits the grant
    // goes straight on.
    task::Task<void> GrantRewards(const std::vector<Rewards::PendingRewardData>& rewards, bool, std::optional<std::string>,
                                  bool withEnqueue) override {
        for (const auto& r : rewards) granted.push_back(r.id + " " + std::to_string(r.count) + (withEnqueue ? " enqueued" : ""));
        return task::CompletedTask();
    }
    void RegisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    void UnregisterAnchor(Rewards::IGrantRewardAnchor&) override {}
    Rewards::IGrantRewardAnchor* GetAnchorForReward(Rewards::ERewardType) const override { return nullptr; }
    Strings granted;
};

// Ads are loaded from the start and succeed at once unless the test turns `available` off.
class AdsFake final : public Shop::IAdMediationService {
public:
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    void RetryLoad(bool) override {}
    bool IsRewardAdAvailable() const override { return available; }
    bool TryShowRewardAd(const std::string& placement, Shop::AdPlacementStage, std::function<void()> onAdSucceed,
                         std::function<void()>) override {
        // Recorded before the check, so `shown` also holds the attempts made while no ad was
        // available.
        shown.push_back(placement);
        if (!available) return false;
        // The success callback runs inside this call, before true is returned. The second callback
        // is not called on either path.
        if (onAdSucceed) onAdSucceed();
        return true;
    }
    bool available = true;
    Strings shown;
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
};

// Counts the saves that a service asks for and stores nothing. The records that survive a restart
// go through GetSave in the Start methods instead, so a restart keeps the state even if no save
// was requested.
class SaveFake final : public Core::ISaveService {
public:
    void LoadAndRegister(const Core::Resolver&) override {}
    void SaveAllAndUnregister(const Core::Resolver&) override {}
    void Save(Core::IPersistent&, Core::ESaveLoadReason) override { ++saves; }
    void SaveAll(Core::ESaveLoadReason) override {}
    void DeleteSave(std::type_index) override {}
    bool isSaveDisabled() const override { return false; }
    void setSaveDisabled(bool) override {}
    rx::Observable<Core::ESaveLoadReason> onBeforeCommit() const override { return {}; }
    rx::Observable<Core::ESaveLoadReason> onSaved() const override { return {}; }
    int saves = 0;
};

// The full offer gives 150 gems and the last-chance offer 80, so the amount paid tells which of
// the two was granted. The SKUs are among the default prices of PurchasesFake.
inline const char* kStarterBalance = R"({"minPlayerLevel": 4, "durationHours": 24, "reshowAfterOutOfGemsMinutes": 30,
  "fullOffer": {"skuBase": "starter.full", "rewards": [{"id": "Gems", "type": "Instant", "amount": 150}, {"id": "Energy", "type": "Instant", "amount": 100}]},
  "lastChanceOffer": {"skuBase": "starter.last", "rewards": [{"id": "Gems", "type": "Instant", "amount": 80}]}})";
// The two offers pay different amounts of gems, 400 and 600, and the second adds coins, so a grant
// can be traced to its offer.
inline const char* kDiamondBalance = R"({"durationHours": 24, "offers": [
  {"skuBase": "diamond.one", "rewards": [{"id": "Gems", "type": "Instant", "amount": 400}]},
  {"skuBase": "diamond.two", "rewards": [{"id": "Gems", "type": "Instant", "amount": 600}, {"id": "Coins", "type": "Instant", "amount": 1000}]}]})";
inline const char* kRushBalance =
    R"({"minEnergyPriceInGems": 40, "windowSeconds": 60, "skuBase": "rush.energy", "rewards": [{"id": "Energy", "type": "Instant", "amount": 300}]})";

// 2026-12-27 10:00 UTC.
inline platform::UtcTime Morning() { return platform::UtcTime(std::chrono::seconds(1798365600)); }
// Goes through whole milliseconds; anything finer is cut off.
inline Core::DateTime At(platform::UtcTime t) {
    return Core::DateTime::FromUnixMilliseconds(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

// Owns everything a promotion is built on. The services hold raw pointers to the loop and the
// broker in here, so they must not outlive the world.
struct PromotionsWorld {
    // A quarter of a second is exact both in binary and in milliseconds, so by default the loop
    // and the clock stay in step: Step(1) runs four frames of 250 ms.
    static constexpr double kFrame = 0.25;

    PromotionsWorld() {
        // Comes first, so that whatever is built or started later reads its time from the manual
        // clock.
        Core::ServerTime::SetClocks(&clock, &clock);
        remote->texts[StarterPackBalanceData::REMOTE_KEY] = kStarterBalance;
        remote->texts[DiamondPackBalanceData::REMOTE_KEY] = kDiamondBalance;
        remote->texts[EnergyRushBalanceData::REMOTE_KEY] = kRushBalance;
        remote->switches[DiamondPackOfferService::ENABLED_KEY] = true;
        remote->numbers[DiamondPackOfferService::MIN_LEVEL_KEY] = 3;
        // The queue is brought up completely before a service gets it, since the Start methods
        // hand it over as it is.
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        // Both streams feed the same list. Promises are not applied on the spot but in
        // ApplyGrants, once the frame that made them is over.
        rig.service->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& p) { toApply.push_back(p); })
            .AddTo(subscriptions);
        rig.service->onInnerRewardsToGrant()
            .Subscribe([this](const Rewards::PromiseList& inner) { toApply.insert(toApply.end(), inner.begin(), inner.end()); })
            .AddTo(subscriptions);
    }
    ~PromotionsWorld() {
        // The services go while the queue is still working, and the queue is disposed of after
        // them. The server time is reset last because it points at `clock`, which is destroyed
        // with this object.
        starter.reset();
        diamond.reset();
        rush.reset();
        outOfEnergy.reset();
        queue->Dispose();
        Core::ServerTime::ResetForTests();
    }

    Core::DateTime Now() const { return Core::ServerTime::UtcNow(); }

    // Game time and the server clock move together.
    void Step(double seconds, double frame = kFrame) {
        // The small tolerance absorbs rounding. With a frame of 0.1, ten additions reach
        // 0.9999999999999999, and without it Step(1, 0.1) would run an eleventh frame.
        for (double t = 0; t < seconds - 1e-9; t += frame) {
            // The clock moves before the loop, so code in the frame already sees the new time. The
            // cast cuts the frame to whole milliseconds; a frame such as 1.0 / 60 would let the
            // clock fall behind the loop.
            clock.Advance(std::chrono::milliseconds(static_cast<int>(frame * 1000)));
            loop.RunFrame(frame);
            ApplyGrants();
        }
    }
    // A jump of the server clock while the game is closed.
    void Away(std::chrono::seconds span) { clock.Advance(span); }
    // Runs until the list is empty, so promises that are added while another is applied are
    // settled in the same frame.
    void ApplyGrants() {
        while (!toApply.empty()) {
            auto p = toApply.front();
            // Removed before ApplyGrant, which may append to the list and so invalidate a
            // reference or iterator into it; `p` keeps the promise alive.
            toApply.erase(toApply.begin());
            // Noted in the order of applying, for example "EnergyCurrency1 enqueued"; the suffix
            // tells a grant that was to be queued from a direct one.
            granted.push_back(p->data().id() + (p->isToEnqueue() ? " enqueued" : ""));
            p->ApplyGrant();
            // A reward that holds others is followed by its parts, which take over the parent's
            // enqueue setting.
            std::vector<std::shared_ptr<Rewards::RewardPromise>> inner;
            if (rig.service->TryGetInnerPromises(*p, inner))
                for (const auto& child : inner) child->Grant(p->isToEnqueue());
        }
    }

    template <class T, class TSave>
    static void Restore(T& service, const std::optional<nlohmann::json>& disk) {
        // An empty record means a first launch and loads the defaults. Otherwise the JSON is
        // converted back to the save type, so a field that its conversion leaves out is lost here
        // just as it would be on disk.
        if (disk) service.LoadSave(disk->get<TSave>(), 1);
        else service.LoadDefaults();
    }

    // A new process of the starter pack over its record on disk.
    StarterPackService& StartStarter() {
        // The record is read before the old service is destroyed, and the first start has none to
        // read. The reference returned by an earlier call is invalid afterwards.
        if (starter) starterDisk = nlohmann::json(*starter->GetSave());
        starter.reset();
        // Drops the handlers of the old service, and with them those of other promotions started
        // before; one that should still receive late deliveries has to be started after this call.
        purchases->handlers.clear();
        StarterPackService::Dependencies d;
        d.playerProgress = player;
        d.orchestrator = queue;
        d.windows = windows;
        d.purchases = purchases;
        d.currency = wallet;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.loop = &loop;
        d.broker = &rig.broker;
        starter = std::make_shared<StarterPackService>(std::move(d));
        // The record has to be loaded before Initialize, which starts the service on the state it
        // finds.
        Restore<StarterPackService, StarterPackSaveData>(*starter, starterDisk);
        starter->Initialize();
        // One second of frames, so that work the service put off to the loop at its start is done
        // when the test goes on.
        Step(1);
        return *starter;
    }

    // Unlike StartStarter, neither initializes nor steps: the pack waits for the test to hand it a
    // calendar run, made with Run, through TryActivate.
    DiamondPackOfferService& StartDiamond() {
        if (diamond) diamondDisk = nlohmann::json(*diamond->GetSave());
        diamond.reset();
        purchases->handlers.clear();
        DiamondPackOfferService::Dependencies d;
        d.orchestrator = queue;
        d.windows = windows;
        d.playerProgress = player;
        d.purchases = purchases;
        d.save = save;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.loop = &loop;
        d.broker = &rig.broker;
        diamond = std::make_shared<DiamondPackOfferService>(std::move(d));
        Restore<DiamondPackOfferService, DiamondPackOfferSaveData>(*diamond, diamondDisk);
        return *diamond;
    }

    // Restarts two services as a pair, because the rush is built on the out-of-energy service.
    // Both records are taken first, then the rush is released before the service it depends on,
    // and the two are rebuilt in the opposite order.
    OutOfEnergyService& StartOutOfEnergy() {
        if (outOfEnergy) energyDisk = nlohmann::json(*outOfEnergy->GetSave());
        if (rush) rushDisk = nlohmann::json(*rush->GetSave());
        rush.reset();
        outOfEnergy.reset();
        OutOfEnergyService::Dependencies d;
        d.currency = wallet;
        d.grants = grants;
        d.ads = ads;
        d.purchases = purchases;
        d.windows = windows;
        d.loop = &loop;
        outOfEnergy = std::make_shared<OutOfEnergyService>(std::move(d));
        Restore<OutOfEnergyService, OutOfEnergySaveData>(*outOfEnergy, energyDisk);
        // Loaded and initialized before the rush receives it, so the rush starts on a service that
        // is ready.
        outOfEnergy->Initialize();
        EnergyRushService::Dependencies r;
        r.purchases = purchases;
        r.windows = windows;
        r.orchestrator = queue;
        r.outOfEnergy = outOfEnergy;
        r.remoteConfig = remote;
        r.staticData = staticData;
        r.rewards = rig.service;
        r.broker = &rig.broker;
        rush = std::make_shared<EnergyRushService>(std::move(r));
        Restore<EnergyRushService, EnergyRushSaveData>(*rush, rushDisk);
        rush->Initialize();
        Step(1);
        return *outOfEnergy;
    }

    // A calendar run of the diamond pack.
    static Calendar::CalendarEventData Run(Core::DateTime start, std::chrono::hours length,
                                           std::string configId = DiamondPackOfferService::CONFIG_ID) {
        Calendar::CalendarEventData run;
        // The id comes from the start time alone: two runs with the same start get the same id,
        // whatever their length or config. Move the clock between runs that should count as
        // different.
        run.eventId = "DiamondPackPromotion_" + std::to_string(start.ticks);
        run.featureName = DiamondPackOfferService::FEATURE_NAME;
        run.configId = std::move(configId);
        // Equal to the start date, which leaves no time between the announcement and the run
        // itself.
        run.comingSoonStart = start;
        run.startDate = start;
        run.endDate = start + length;
        return run;
    }

    // The order of the members matters: the scheduler and the queue are built on the loop, and the
    // rig on the ledger, so these must be declared first.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ManualClock clock{Morning()};
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<shoptest::LoadingFake> staticData = std::make_shared<shoptest::LoadingFake>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&loop);
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<PlayerFake> player = std::make_shared<PlayerFake>();
    std::shared_ptr<PurchasesFake> purchases = std::make_shared<PurchasesFake>();
    std::shared_ptr<Wallet> wallet = std::make_shared<Wallet>();
    std::shared_ptr<Grants> grants = std::make_shared<Grants>();
    std::shared_ptr<AdsFake> ads = std::make_shared<AdsFake>();
    std::shared_ptr<SaveFake> save = std::make_shared<SaveFake>();
    std::shared_ptr<StarterPackService> starter;
    std::shared_ptr<DiamondPackOfferService> diamond;
    std::shared_ptr<OutOfEnergyService> outOfEnergy;
    std::shared_ptr<EnergyRushService> rush;
    // Hold the records between two starts of a service. Setting one before the first start lets a
    // test begin from a record of its own.
    std::optional<nlohmann::json> starterDisk, diamondDisk, energyDisk, rushDisk;
    // Promises that were handed out but not yet applied; empty again after each frame of Step.
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> toApply;
    Strings granted;
    // Declared last and so destroyed first: the subscribed lambdas write to `toApply` through
    // `this` and must be gone before that list is.
    rx::CompositeDisposable subscriptions;
};

} // namespace promotest

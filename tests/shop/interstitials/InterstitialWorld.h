/*
 * Gives interstitial tests a world they drive by hand: the test fires triggers into the fakes,
 * moves time with Step and reads back what the fakes recorded. Constructing InterstitialWorld
 * prepares the queue, the subscriptions and the ads, but Start must be called before anything that
 * uses the service. Each frame of Step moves the clock, runs the loop and then applies the rewards
 * waiting in toApply, which is how a grant reaches the ledger. The fakes, the queue, the ads and
 * the clock carry on across a second Start, while the service and its purchase handlers are
 * replaced.
 */
#pragma once
// The interstitial service over the ads stand-in, the real presentation queue
// and order-reward tracker, a stepped loop and a manual server clock that
// move together, fakes of the player's progress, the purchases, the save and
// analytics, and windows that record their opens and close when told to.
// "disk" is the service's record as JSON; a restart builds a new service from
// it, as a new process would.
#include "shop/ShopTestFakes.h"

#include "analytics/messages/purchase/InterstitialShownAnalyticMessage.h"
#include "analytics/messages/purchase/InterstitialSkippedAnalyticMessage.h"
#include "analytics/service/IAnalyticService.h"
#include "core/save/ISaveService.h"
#include "core/time/ServerTime.h"
#include "flow/events/GameEventsOrchestrator.h"
#include "orders/IOrdersService.h"
#include "orders/OrderMessages.h"
#include "orders/OrderRewardsPresentationTracker.h"
#include "platform/ads/LocalAdMediation.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Scheduler.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/EnergyStorage.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/service/RewardTestSupport.h"
#include "shop/NoAdsOfferWindowData.h"
#include "shop/ads/AdMediationService.h"
#include "shop/ads/InterstitialService.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/IRealMoneyDeliveryHandler.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include "support/TempDir.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adtest {

using namespace Orchardy::Scripts::Shop;
namespace Core = Orchardy::Scripts::Core;
namespace Rewards = Orchardy::Scripts::Rewards;
namespace Messages = Orchardy::Scripts::Analytics::AnalyticMessages::Purchase;

// Tests push values into the public members, and the service sees them through the read-only
// interface.
class PlayerFake final : public Orchardy::Scripts::Progress::IPlayerProgressService {
public:
    const rx::IReadOnlyReactiveProperty<int>& playerLevelRx() const override { return level; }
    rx::Observable<int> playerLevelLateUpdateProgressRx() const override { return lateLevel.AsObservable(); }
    rx::Observable<std::string> onChoreCompleted() const override { return chores.AsObservable(); }
    // A level-up as the game presents it: the level, then the late stream once its window is over.
    void LevelUp(int to) {
        // The level is set first, so a subscriber of the late stream that reads playerLevelRx
        // already finds the new level. Setting level directly, without this method, changes the
        // level but sends nothing on the late stream.
        level.SetValue(to);
        lateLevel.OnNext(to);
    }
    rx::ReactiveProperty<int> level{1};
    rx::Subject<int> lateLevel;
    rx::Subject<std::string> chores;
};

// Holds no orders at first; a test fills the dictionary or fires completed itself.
class OrdersFake final : public Orchardy::Scripts::Orders::IOrdersService {
public:
    const Orchardy::Scripts::Orders::OrdersDictionary& ordersRx() const override { return orders; }
    rx::Observable<int32_t> onOrderCompletedRx() const override { return completed.AsObservable(); }
    Orchardy::Scripts::Orders::OrdersDictionary orders;
    rx::Subject<int32_t> completed;
};

// Each request resolves as the test decides; sellers are kept as the purchase service keeps them.
class PurchasesFake final : public IPurchaseService {
public:
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return succeeded.AsObservable(); }
    int purchasesCount() const override { return 0; }
    int GetPurchaseCountInLastDays(int) const override { return 0; }
    task::Task<bool> RealMoneyPurchase(std::string sku, PurchaseAnalyticData data) override {
        // Kept as one line of SKU, placement, window name and source, for example
        // "fennwick.offer.noads NoAdsOffer NoAdsOfferWindow badge_click", so a test can compare a
        // whole request at once.
        requests.push_back(sku + " " + data.placement + " " + data.windowName + " " + data.windowSource);
        // A new request replaces the previous completion source, so Resolve answers the latest
        // request and an earlier one stays unanswered.
        pending.emplace();
        return pending->task();
    }
    // An unknown SKU gives an empty price, which is how a test plays a store that does not know
    // the product.
    std::string GetPrice(const std::string& sku) const override { return prices.contains(sku) ? prices.at(sku) : ""; }
    bool IsOfferPurchased(const std::string&) const override { return false; }
    void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler> handler) override { handlers.push_back(handler); }
    void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider>) override {}
    void ReportGrantFailed(const std::string&) override {}

    // Needs an earlier RealMoneyPurchase, since pending is empty until then. A success is
    // announced on the stream before the task completes, so its subscribers run ahead of the code
    // awaiting the purchase. The SKU goes to the stream alone; a failed purchase announces
    // nothing.
    void Resolve(bool bought, const std::string& sku = "fennwick.offer.noads") {
        if (bought) succeeded.OnNext(sku);
        pending->TrySetResult(bought);
    }
    // Plays an order that arrives with no request in this run. The first handler that owns the SKU
    // decides the result, and later handlers are not asked; false means that nobody owned it or
    // that its owner refused.
    bool DeliverLate(const std::string& sku) {
        for (const auto& handler : handlers)
            if (handler->OwnsSku(sku)) return handler->GrantLateDelivery(sku);
        return false;
    }

    rx::Subject<std::string> succeeded;
    std::optional<task::CompletionSource<bool>> pending;
    std::vector<std::string> requests;
    std::map<std::string, std::string> prices{{"fennwick.offer.noads", "USD 3.99"}};
    std::vector<std::shared_ptr<IRealMoneyDeliveryHandler>> handlers;
};

// Writes nothing and counts the calls to Save; SaveAll leaves the count alone.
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

// One object plays both the analytics service and its loading state, and Start passes it in both
// roles. It reports Loaded from the beginning, so nothing has to wait for analytics unless a test
// changes state.
class AnalyticsFake final : public Orchardy::Scripts::Analytics::IAnalyticService, public Core::ILoading {
public:
    rx::Disposable OnEventTrack(EventTrackHandler) override { return {}; }
    std::string userId() const override { return "player"; }
    void TrackEvent(std::string, Orchardy::Scripts::Analytics::AnalyticEventParams,
                    Orchardy::Scripts::Analytics::EAnalyticSenderType) override {}
    void TrackLevelUp(int) override {}
    void SetUserStringProperty(const std::string& key, const std::string& value) override {
        // Kept in call order with repeats, so a property set twice appears twice.
        properties.push_back(key + "=" + value);
    }
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return state; }
    rx::ReactiveProperty<Core::ELoadingState> state{Core::ELoadingState::Loaded};
    std::vector<std::string> properties;
};

// Offers energy alone. The coin and gem getters return references and have no null to give back,
// so they throw, and a test that strays into them fails at once instead of passing on a made-up
// balance.
class EnergyWallet final : public Rewards::ICurrencyService {
public:
    Rewards::ICurrencyStorage& coinStorage() override { throw std::logic_error("no coins here"); }
    Rewards::IEnergyStorage& energyStorage() override { return energy; }
    Rewards::ICurrencyStorage& gemsStorage() override { throw std::logic_error("no gems here"); }
    std::shared_ptr<Rewards::ICurrencyStorage> GetStorageByCurrencyName(const std::string&) override { return nullptr; }
    std::shared_ptr<Rewards::ICurrencyStorage> TryGetStorageByCurrencyName(const std::string&) override { return nullptr; }
    void RegisterGenericCurrencyStorage(const std::string&, std::shared_ptr<Rewards::ICurrencyStorage>) override {}
    Rewards::EnergyStorage energy{1000, 1000, 120, "EnergyCurrency"};
};

// Opens at once and records the open; a window stays open until the test (or autoClose) closes it.
class Windows final : public Core::IWindowService {
public:
    using Core::IWindowService::OpenFor;
    rx::Observable<std::type_index> onWindowOpenRx() const override { return {}; }
    rx::Observable<std::type_index> onWindowCloseRx() const override { return {}; }
    const rx::ReactiveDictionary<std::type_index, Core::EWindowState>& openWindowsRx() const override { return open; }
    // The open is complete when the call returns. With autoClose on, the window has also gone
    // through CloseFor by then, so a test that wants to look at an open window must turn autoClose
    // off or hold the closes.
    task::Task<void> OpenFor(std::type_index type, std::shared_ptr<Core::WindowData>, std::string source) override {
        const bool offer = type == Core::WindowKey<NoAdsOfferWindowData>();
        // The offer window is told apart by its type, so the journal reads "offer auto" for it and
        // "window" plus the source for others.
        journal.push_back(std::string(offer ? "offer " : "window ") + source);
        open.Add(type, Core::EWindowState::Opened);
        if (autoClose) CloseFor(type, "auto");
        return task::CompletedTask();
    }
    bool CloseFor(std::type_index type, std::string) override {
        // A held close is just noted: the window stays in open, its waiters stay pending, and the
        // return value still says whether it was open. This applies to autoClose as well.
        if (holdCloses) {
            heldCloses.push_back(type);
            return open.Contains(type);
        }
        const bool was = open.Remove(type);
        // The waiters are taken out of the map before they are completed, because code resumed by
        // TrySetResult may call WaitUntilWindowClose for the same type and would otherwise change
        // the list being walked.
        auto waiting = std::move(waiters[type]);
        waiters.erase(type);
        for (auto& source : waiting) source.TrySetResult();
        return was;
    }
    // The task completes at the next CloseFor of this type that is not held. Whether the window is
    // open is not checked, so the wait has to be asked for before the close.
    task::Task<void> WaitUntilWindowClose(std::type_index type, task::CancellationToken) override {
        task::CompletionSource<void> source;
        waiters[type].push_back(source);
        return source.task();
    }
    void ClearCanvases() override { open.Clear(); }
    platform::scene::Node* windowCanvas() override { return nullptr; }
    void CloseAll(std::string) override { open.Clear(); }
    // A close held as a window's disappearing would hold it.
    void ReleaseCloses() {
        // The flag goes down first, or CloseFor would queue every type again. The list is moved
        // out for the same reason: CloseFor appends to heldCloses while holding. Closes are
        // released in the order they were asked for, and a type held twice finds its window
        // already gone the second time.
        holdCloses = false;
        auto held = std::move(heldCloses);
        heldCloses.clear();
        for (const auto& type : held) CloseFor(type, "released");
    }
    bool IsOfferOpen() const { return open.Contains(Core::WindowKey<NoAdsOfferWindowData>()); }

    // On by default, so flows that await a window run through without help from the test.
    bool autoClose = true;
    bool holdCloses = false;
    std::vector<std::type_index> heldCloses;
    rx::ReactiveDictionary<std::type_index, Core::EWindowState> open;
    std::map<std::type_index, std::vector<task::CompletionSource<void>>> waiters;
    std::vector<std::string> journal;
};

inline const char* kNoAdsBalance =
    R"({"skuBase": "fennwick.offer.noads", "rewards": [{"id": "NoAdsGems", "type": "Instant", "amount": 150}]})";

// 2026-12-27 10:00 UTC.
inline platform::UtcTime Morning() { return platform::UtcTime(std::chrono::seconds(1798365600)); }

struct InterstitialWorld {
    // Seconds of one frame; Step turns it into 100 milliseconds for the clock, so both count the
    // same time.
    static constexpr double kFrame = 0.1;

    // Leaves service empty, so that a test can still change the remote texts, the player or the
    // prices before Start. The advert length is a parameter for tests that need a longer or
    // shorter advert.
    explicit InterstitialWorld(double advertSeconds = 1.0) {
        // Server time is static state and now points at this world's clock, which is why the
        // destructor has to reset it.
        Core::ServerTime::SetClocks(&clock, &clock);
        remote->texts["no_ads_offer_balance"] = kNoAdsBalance;
        queue->Initialize();
        queue->Enable();
        queue->HandlePreInitEvents();
        // Skips and shows go into one log, so a test can check their order as well as their
        // content.
        broker.Receive<Messages::InterstitialSkippedAnalyticMessage>()
            .Subscribe([this](const auto& m) { log.push_back("skip " + m.trigger() + " " + m.reason()); })
            .AddTo(subscriptions);
        broker.Receive<Messages::InterstitialShownAnalyticMessage>()
            .Subscribe([this](const auto& m) { log.push_back("shown " + m.trigger()); })
            .AddTo(subscriptions);
        // What the reward presentation does with what it is handed: apply it, a frame later.
        rig.service->onRewardToGrant()
            .Subscribe([this](const std::shared_ptr<Rewards::IRewardPromise>& p) { toApply.push_back(p); })
            .AddTo(subscriptions);
        // Inner rewards join the end of the same list, so they are applied after whatever was
        // handed over before them.
        rig.service->onInnerRewardsToGrant()
            .Subscribe([this](const Rewards::PromiseList& inner) { toApply.insert(toApply.end(), inner.begin(), inner.end()); })
            .AddTo(subscriptions);
        platform::ads::AdsSettings settings;
        settings.consentRequired = false;
        settings.advertSeconds = advertSeconds;
        settings.loadSeconds = 0.5;
        settings.retrySeconds = 1.0;
        // The placements carry the names of the triggers, one interstitial placement for each.
        for (const char* trigger : {"chore_completed", "order_claimed", "energy_spent"})
            settings.placements.push_back({trigger, platform::ads::AdType::Interstitial, "HouseNetwork", "unit", 0.01});
        settings.placements.push_back({"EnergyPlacement", platform::ads::AdType::Rewarded, "HouseNetwork", "unit", 0.01});
        // The consent file lives in this world's own temporary directory, so no test sees the
        // consent of another.
        sdk = std::make_shared<platform::ads::LocalAdMediation>(loop, settings, dir / "consent.json");
        AdMediationService::Dependencies d;
        d.sdk = sdk;
        d.remoteConfig = remote;
        d.deviceClock = &clock;
        d.loop = &loop;
        d.broker = &broker;
        ads = std::make_shared<AdMediationService>(std::move(d));
        // Twenty frames, well past the 0.5 seconds of loading, so the ads have had time to load
        // before the service exists.
        Step(2.0);
    }
    // The service goes before the ads it was given, and the queue is disposed after both. The
    // static server time is reset last, but still before the clock member it points at is
    // destroyed.
    ~InterstitialWorld() {
        service.reset();
        ads.reset();
        queue->Dispose();
        Core::ServerTime::ResetForTests();
    }

    // A new process over the record on disk (a new player without one).
    InterstitialService& Start() {
        // The old record passes through JSON, so a field that is not written or read back is lost
        // here as it would be in a real restart. On the first Start there is no service, and disk
        // stays empty unless the test has filled it.
        if (service) disk = nlohmann::json(*service->GetSave());
        service.reset();
        // The handlers of the old service would otherwise stay at the front of the list and answer
        // DeliverLate instead of the new one.
        purchases->handlers.clear();
        InterstitialService::Dependencies d;
        d.orchestrator = queue;
        d.windows = windows;
        d.playerProgress = player;
        d.purchases = purchases;
        d.save = save;
        d.ads = ads;
        d.analytics = analytics;
        d.analyticsLoading = analytics;
        d.orderRewards = orderRewards;
        d.remoteConfig = remote;
        d.staticData = staticData;
        d.rewards = rig.service;
        d.currency = wallet;
        d.loop = &loop;
        d.broker = &broker;
        service = std::make_shared<InterstitialService>(std::move(d));
        // The record or the defaults must be in place before Initialize, which starts the service
        // from them.
        if (disk) service->LoadSave(disk->get<InterstitialSaveData>(), 1);
        else service->LoadDefaults();
        service->Initialize();
        return *service;
    }

    // Game time and the server clock move together.
    void Step(double seconds) {
        // The small margin absorbs rounding: ten additions of 0.1 give 0.9999999999999999, so a
        // plain comparison would run an eleventh frame for Step(1.0). Part of a frame counts as a
        // whole one, so Step(0.25) runs three frames, and zero or less runs none.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            // The clock moves before the frame, so code run by the loop already reads the new
            // time. Grants come last, so a reward handed over during a frame is applied at that
            // frame's end.
            clock.Advance(std::chrono::milliseconds(static_cast<int>(kFrame * 1000)));
            loop.RunFrame(kFrame);
            ApplyGrants();
        }
    }
    void ApplyGrants() {
        // The promise is copied out and erased before it is applied, because ApplyGrant and the
        // children's Grant can reach the subscriptions that append to toApply. Rereading the front
        // each time also picks up those additions in the same call.
        while (!toApply.empty()) {
            auto p = toApply.front();
            toApply.erase(toApply.begin());
            granted.push_back(p->data().id() + (p->isToEnqueue() ? " enqueued" : ""));
            p->ApplyGrant();
            std::vector<std::shared_ptr<Rewards::RewardPromise>> inner;
            // A bundle pays through its inner promises, and each child inherits the bundle's
            // enqueue flag. The no-ads offer therefore leaves two entries in granted, the bundle
            // and then its gems, both marked enqueued.
            if (rig.service->TryGetInnerPromises(*p, inner))
                for (const auto& child : inner) child->Grant(p->isToEnqueue());
        }
    }
    // The condition is checked before each frame, so no time passes if it already holds. Reaching
    // the limit ends the wait silently, so the caller has to check the outcome itself.
    void StepUntil(const std::function<bool()>& done, double limitSeconds = 30) {
        for (double t = 0; t < limitSeconds && !done(); t += kFrame) Step(kFrame);
    }
    // A trigger's whole way: the enqueue's wait, the advert and the offer after it.
    void Settle() {
        // The limit is raised from 30 to 200 seconds because a trigger's enqueue can stay pending
        // for long. The five frames afterwards let what follows the enqueue finish.
        StepUntil([this] { return !service->isEnqueuePending(); }, 200);
        Step(0.5);
    }
    void Chore() { player->chores.OnNext("day_1_0"); }
    // Past the start-up grace with interstitials on.
    void PastGrace() { Step(121); }

    testsupport::TempDir dir;
    // The loop and the clock stand above the members that keep pointers to them: members are built
    // from the top down and destroyed from the bottom up, so both outlive their users.
    platform::FrameLoop loop;
    task::Scheduler scheduler{loop};
    platform::ManualClock clock{Morning()};
    rewardtest::Ledger ledger;
    rewardtest::ServiceRig rig{ledger};
    // A reference into rig, so it has to stay below it. Everything in this world publishes and
    // listens on this one broker.
    rx::MessageBroker& broker = rig.broker;
    std::shared_ptr<shoptest::RemoteConfigFake> remote = std::make_shared<shoptest::RemoteConfigFake>();
    std::shared_ptr<shoptest::LoadingFake> staticData = std::make_shared<shoptest::LoadingFake>();
    std::shared_ptr<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator> queue =
        std::make_shared<Orchardy::Scripts::Flow::Events::GameEventsOrchestrator>(&loop);
    std::shared_ptr<Windows> windows = std::make_shared<Windows>();
    std::shared_ptr<PlayerFake> player = std::make_shared<PlayerFake>();
    std::shared_ptr<PurchasesFake> purchases = std::make_shared<PurchasesFake>();
    std::shared_ptr<SaveFake> save = std::make_shared<SaveFake>();
    std::shared_ptr<AnalyticsFake> analytics = std::make_shared<AnalyticsFake>();
    std::shared_ptr<Orchardy::Scripts::Orders::OrderRewardsPresentationTracker> orderRewards =
        std::make_shared<Orchardy::Scripts::Orders::OrderRewardsPresentationTracker>(&loop);
    std::shared_ptr<EnergyWallet> wallet = std::make_shared<EnergyWallet>();
    std::shared_ptr<platform::ads::LocalAdMediation> sdk;
    std::shared_ptr<AdMediationService> ads;
    std::shared_ptr<InterstitialService> service;
    // Empty means a new player. A test may fill it before the first Start to begin from a chosen
    // record.
    std::optional<nlohmann::json> disk;
    rx::CompositeDisposable subscriptions;
    std::vector<std::string> log; // "skip <trigger> <reason>", "shown <trigger>"
    // Reward ids in the order they were applied, with " enqueued" added where the promise asked
    // for it.
    std::vector<std::string> granted;
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> toApply;
};

} // namespace adtest

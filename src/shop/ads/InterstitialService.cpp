/*
 * Decides when an interstitial may interrupt the player and sells the offer that removes them.
 * Triggers from orders, chores and spent energy go through EnqueueInterstitial to DeferredEnqueue,
 * which waits for a quiet moment and queues RunInterstitial as a game event. None of this starts
 * before TryActivate has seen both the save and the remote config loaded. The saved flags, the
 * earliest allowed time and the session counters are shared by all these steps, and
 * ApplyNoAdsPurchase shuts the triggers down.
 */
#include "shop/ads/InterstitialService.h"

#include "analytics/messages/purchase/InterstitialSkippedAnalyticMessage.h"
#include "analytics/service/IAnalyticService.h"
#include "core/loading/ILoading.h"
#include "core/save/ISaveService.h"
#include "core/save/PersistentRegistry.h"
#include "core/time/DateTimeJson.h"
#include "core/time/ServerTime.h"
#include "core/time/TimeSpan.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "flow/events/IGameEventsOrchestrator.h"
#include "orders/IOrdersService.h"
#include "orders/OrderMessages.h"
#include "orders/IOrderRewardsPresentationTracker.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/CompletionSource.h"
#include "platform/task/Waits.h"
#include "platform/task/WhenAny.h"
#include "progress/IPlayerProgressService.h"
#include "rewards/currency/ICurrencyService.h"
#include "rewards/currency/IEnergyStorage.h"
#include "rewards/service/RewardPromise.h"
#include "shop/NoAdsOfferWindowData.h"
#include "shop/ads/AdMediationService.h"
#include "shop/ads/NoAdsOfferBalance.h"
#include "shop/purchases/IPurchaseService.h"
#include "ui/badges/BadgeService.h"
#include "core/reporting/DebugExtension.h"
#include "ui/views/ViewKey.h"
#include "ui/windows/IWindowService.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace Orchardy::Scripts::Shop {

namespace {

// Leaves the target as it was when the key is missing or null, so an older save keeps the default
// for a field it lacks.
template <class T>
void ReadField(const nlohmann::json& json, const char* key, T& into) {
    if (const auto it = json.find(key); it != json.end() && !it->is_null()) it->get_to(into);
}

} // namespace

// Adds up spent energy and fires when the sum reaches the amount. With an amount of 125 and three
// spends of 50, the sums are 50, 100 and 150: the third fires, and the surplus of 25 is dropped.
// False with an empty skipReason means still collecting; false with a reason means the amount was
// reached but refused.
bool EnergyTriggerPolicy::TryFire(int spent, int64_t amount, int level, int64_t minLevel, int64_t sessionCap,
                                  std::string& skipReason) {
    skipReason.clear();
    if (spent <= 0) return false;
    spentSinceInterstitial += spent;
    if (spentSinceInterstitial < amount) return false;
    // Reset before the level and cap tests, so a refusal is reported once per full amount and not
    // again at every later spend.
    spentSinceInterstitial = 0;
    if (level < minLevel) {
        skipReason = "level";
        return false;
    }
    // Counts fires, not adverts shown. With a cap of 5, the sixth full amount of the session is
    // refused.
    if (firedInSession < sessionCap) {
        ++firedInSession;
        return true;
    }
    skipReason = "session_cap";
    return false;
}

void to_json(nlohmann::json& json, const InterstitialSaveData& save) {
    json = nlohmann::json{{"isInited", save.isInited},
                          {"isLegacyUser", save.isLegacyUser},
                          {"isNoAdsPurchased", save.isNoAdsPurchased},
                          {"firstInterstitialShown", save.firstInterstitialShown},
                          {"lastAutoOfferDayUtc", save.lastAutoOfferDayUtc},
                          {"reportedStatus", save.reportedStatus}};
}

void from_json(const nlohmann::json& json, InterstitialSaveData& save) {
    // Back to defaults first, so fields absent from the JSON do not keep values from an earlier
    // load.
    save = {};
    ReadField(json, "isInited", save.isInited);
    ReadField(json, "isLegacyUser", save.isLegacyUser);
    ReadField(json, "isNoAdsPurchased", save.isNoAdsPurchased);
    ReadField(json, "firstInterstitialShown", save.firstInterstitialShown);
    ReadField(json, "lastAutoOfferDayUtc", save.lastAutoOfferDayUtc);
    ReadField(json, "reportedStatus", save.reportedStatus);
}

void InterstitialService::RegisterPersistence(Core::PersistentRegistry& registry) {
    registry.Manual<InterstitialService>("InterstitialService");
}

InterstitialService::InterstitialService(Dependencies dependencies)
    : _d(std::move(dependencies)), _broker(_d.broker) {
    if (!_broker) throw std::invalid_argument("InterstitialService needs the game's message broker");
    _noAdsOfferBalance = std::make_shared<NoAdsOfferBalance>(
        _d.remoteConfig, _d.staticData, _d.rewards, [this] { ApplyNoAdsPurchase(); }, _broker);
    // Initialised before it is handed to the purchase service, which may use it as a delivery
    // handler from then on.
    _noAdsOfferBalance->Initialize();
    if (_d.purchases) _d.purchases->RegisterDeliveryHandler(_noAdsOfferBalance);
    if (_d.badges)
        _d.badges->Register(UI::EBadgeHolderType::TowerRight, kBadgeAddress, _isInterstitialEnabledRx.AsObservable(),
                            kBadgePriority)
            .AddTo(_lifetime);
    _broker->Receive<Orders::OrderServiceLifecycleMessage>()
        .Subscribe([this](const Orders::OrderServiceLifecycleMessage& message) {
            // Remembered even while interstitials are off, so SubscribeTriggers can follow the
            // current orders service when they are switched on later.
            _currentOrders = message.orderService;
            if (_isInterstitialEnabledRx.Value()) FollowOrders(message.orderService);
        })
        .AddTo(_ordersLifecycle);
}

InterstitialService::~InterstitialService() { Dispose(); }

void InterstitialService::Dispose() {
    // First of all, so that a waiting DeferredEnqueue sees the lifetime ended and its ClearPending
    // does not write to the service.
    _alive.Cancel();
    _statusSend.Dispose();
    _eventSubscriptions.Clear();
    _ordersSubscription.Clear();
    _ordersLifecycle.Clear();
    _lifetime.Clear();
}

std::optional<InterstitialSaveData> InterstitialService::GetSave() {
    // Before a load the fields hold only starting values, which must not pass for the player's
    // saved state.
    if (!_loaded) return std::nullopt;
    return _saveData;
}

void InterstitialService::LoadSave(const InterstitialSaveData& save, int) {
    _saveData = save;
    _loaded = true;
    TryActivate();
}

void InterstitialService::LoadDefaults() {
    _saveData = {};
    _loaded = true;
    TryActivate();
}

// The save and the config may finish loading in either order, so every load and every change of
// the config's state calls TryActivate, which acts once, when both are there.
void InterstitialService::Initialize() {
    if (_d.remoteConfig)
        _d.remoteConfig->loadingState()
            .Subscribe([this](Core::ELoadingState) { TryActivate(); })
            .AddTo(_lifetime);
    TryActivate();
}

int64_t InterstitialService::Long(const char* key, int64_t fallback) const {
    return _d.remoteConfig ? _d.remoteConfig->GetLongValue(key, fallback) : fallback;
}

int64_t InterstitialService::unlockLevel() const {
    // The config can raise the level but not bring it below the built-in minimum.
    return std::max(Long(UNLOCK_LEVEL_KEY, 4), _MIN_UNLOCK_PLAYER_LEVEL);
}

int InterstitialService::PlayerLevel() const {
    return _d.playerProgress ? _d.playerProgress->playerLevelRx().Value() : 0;
}

void InterstitialService::TryActivate() {
    if (_activated || !_loaded || !_d.remoteConfig ||
        _d.remoteConfig->loadingState().Value() != Core::ELoadingState::Loaded)
        return;
    _activated = true;
    // The session opens with a pause, 120 seconds unless the config says otherwise, before the
    // first interstitial is allowed.
    PostponeAds(Long(START_GRACE_KEY, 120));
    // Decided once per save. With an unlock level of 4, a player first seen at level 6 is a legacy
    // user and stays without interstitials, while one first seen at level 1 gets them on reaching
    // 4.
    if (!_saveData.isInited) {
        _saveData.isLegacyUser = PlayerLevel() >= unlockLevel();
        _saveData.isInited = true;
    }
    if (_d.remoteConfig->GetBoolValue(ENABLED_KEY, true) && !_saveData.isLegacyUser && !_saveData.isNoAdsPurchased)
        CheckLevel();
    else
        ReportStatus();
}

// Switches on at once or waits for the first sufficient level. The wait sits in
// _eventSubscriptions, so a no-ads purchase made meanwhile cancels it.
void InterstitialService::CheckLevel() {
    if (PlayerLevel() >= unlockLevel()) {
        ActivateInterstitials();
        return;
    }
    if (!_d.playerProgress) return;
    // The level that counts is the one after the level-up window's event, so
    // an advert never cuts into that presentation.
    _d.playerProgress->playerLevelLateUpdateProgressRx()
        .First([this](const int& level) { return level >= unlockLevel(); })
        .Subscribe([this](int) { ActivateInterstitials(); })
        .AddTo(_eventSubscriptions);
}

void InterstitialService::ActivateInterstitials() {
    _isInterstitialEnabledRx.SetValue(true);
    SubscribeTriggers();
    ReportStatus();
}

void InterstitialService::SubscribeTriggers() {
    // Drops the finished level wait and any earlier triggers, so no trigger is subscribed twice.
    _eventSubscriptions.Clear();
    // The orders service may be gone by now; FollowOrders takes a null and then only clears the
    // old subscription.
    FollowOrders(_currentOrders.lock());
    if (_d.playerProgress)
        _d.playerProgress->onChoreCompleted()
            .Subscribe([this](const std::string&) { EnqueueInterstitial(InterstitialTrigger::CHORE_COMPLETED); })
            .AddTo(_eventSubscriptions);
    // Any purchase, not only the no-ads offer, buys a pause: 300 seconds by default.
    if (_d.purchases)
        _d.purchases->onAnyPurchaseSucceeded()
            .Subscribe([this](const std::string&) { PostponeAds(Long(PURCHASE_GRACE_KEY, 300)); })
            .AddTo(_eventSubscriptions);
    // Pairs each amount with the one before it: 100 to 90 counts as 10 spent, while a refill is
    // ignored. The first value alone forms no pair.
    if (_d.currency)
        _d.currency->energyStorage()
            .amountRx()
            .AsObservable()
            .Pairwise()
            .Subscribe([this](const rx::Pair<int32_t>& pair) {
                if (pair.current < pair.previous) OnEnergySpent(pair.previous - pair.current);
            })
            .AddTo(_eventSubscriptions);
}

// Has its own subscription set, because the orders service can be replaced while the chore,
// purchase and energy triggers stay.
void InterstitialService::FollowOrders(const std::shared_ptr<Orders::IOrdersService>& orders) {
    _ordersSubscription.Clear();
    if (!orders) return;
    orders->onOrderCompletedRx()
        .Subscribe([this](int32_t) { EnqueueInterstitial(InterstitialTrigger::ORDER_CLAIMED); })
        .AddTo(_ordersSubscription);
}

void InterstitialService::OnEnergySpent(int spent) {
    std::string reason;
    const bool fire = _energyTrigger.TryFire(spent, Long(ENERGY_AMOUNT_KEY, 125), PlayerLevel(),
                                             Long(ENERGY_MIN_LEVEL_KEY, 9), Long(ENERGY_SESSION_CAP_KEY, 5), reason);
    // A reason means the amount was reached but refused, which is worth reporting; neither branch
    // runs while energy is still being collected.
    if (!reason.empty()) ReportSkip(InterstitialTrigger::ENERGY_SPENT, reason);
    else if (fire) EnqueueInterstitial(InterstitialTrigger::ENERGY_SPENT);
}

void InterstitialService::EnqueueInterstitial(const std::string& trigger) {
    // One request at a time: a trigger that arrives while another waits or plays is reported as
    // skipped, not queued behind it.
    if (_isInterstitialEnqueuePending) {
        ReportSkip(trigger, "enqueue_pending");
        return;
    }
    // Set before the coroutine starts, since ClearPending inside it is what resets the flag.
    _isInterstitialEnqueuePending = true;
    Core::DebugExtension::ForgetWithReport(DeferredEnqueue(this, _alive.Token(), trigger));
}

// Waits out a short delay, then the event queue, then the presentation of order rewards, so the
// advert does not cut into what the trigger set off. The order-rewards wait is given a timeout.
task::Task<void> InterstitialService::DeferredEnqueue(InterstitialService* self, task::Lifetime life,
                                                      std::string trigger) {
    // Cleared however the wait ends; a service gone by then is not touched.
    struct ClearPending {
        InterstitialService* self;
        task::Lifetime life;
        ~ClearPending() {
            if (!life.ended()) self->_isInterstitialEnqueuePending = false;
        }
    } clearPending{self, life};
    platform::FrameLoop* loop = self->_d.loop;
    co_await task::Delay(_ENQUEUE_DELAY_MS, life.token(), task::DelayType::Scaled, loop);
    if (self->_d.orchestrator) {
        auto busy = [self] { return self->_d.orchestrator->isAnyEventInQueue(); };
        co_await task::WaitWhile(busy, life.token(), loop);
    }
    if (self->_d.orderRewards)
        co_await self->_d.orderRewards->WaitUntilIdle(std::chrono::seconds(_ORDER_REWARDS_IDLE_TIMEOUT_SECONDS),
                                                      "Interstitial");
    // Checked before queuing, so an advert that cannot show takes no place among the game events.
    // RunInterstitial checks again, because time passes in the queue.
    if (const std::string reason = self->SkipReason(); !reason.empty()) {
        self->ReportSkip(trigger, reason);
        co_return;
    }
    if (!self->_d.orchestrator) co_return;
    auto activator = [self, life, trigger] { return RunInterstitial(self, life, trigger); };
    auto request = self->_d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Other, std::move(activator));
    // Waiting for the event keeps the pending flag set until the advert, and an offer opened after
    // it, are over.
    if (request) co_await request->task();
}

// Returns the first obstacle in this order, or an empty string when the advert may show; only that
// one reaches analytics.
std::string InterstitialService::SkipReason() const {
    if (_saveData.isNoAdsPurchased) return "no_ads";
    const Core::DateTime now = Core::ServerTime::UtcNow();
    if (now < _nextAllowedAdTimeUtc) return "grace";
    // Rewarded adverts also set lastAdShownTime, so they start the cooldown too. With 120 seconds,
    // an advert 100 seconds ago blocks and one exactly 120 seconds ago does not.
    if (_d.ads && Core::TotalSeconds(now - _d.ads->lastAdShownTime()) < static_cast<double>(Long(COOLDOWN_KEY, 120)))
        return "cooldown";
    // Also covers a missing advert service, so RunInterstitial may use ads without a test once the
    // reason is empty.
    if (!_d.ads || !_d.ads->IsInterstitialAvailable()) return "not_ready";
    return {};
}

task::Task<void> InterstitialService::RunInterstitial(InterstitialService* self, task::Lifetime life,
                                                      std::string trigger) {
    if (const std::string reason = self->SkipReason(); !reason.empty()) {
        self->ReportSkip(trigger, reason);
        co_return;
    }
    task::CompletionSource<bool> closed;
    // The callback owns a copy of the source, so a close that arrives after this coroutine has
    // ended still has something to complete. TrySetResult also accepts the close that a refused
    // show reports before returning false.
    auto onClosed = [closed]() mutable { closed.TrySetResult(true); };
    if (!self->_d.ads->TryShowInterstitial(trigger, onClosed)) {
        self->ReportSkip(trigger, "not_ready");
        co_return;
    }
    platform::FrameLoop* loop = self->_d.loop;
    // Without this limit, a close that never comes would hold the game's event queue and the
    // pending flag for good.
    auto watchdog = task::Delay(_AD_CLOSE_WATCHDOG_SECONDS * 1000, life.token(), task::DelayType::Scaled, loop);
    auto closedTask = closed.task();
    const int first = co_await task::WhenAny(closedTask, watchdog);
    // WhenAny gives the index of the task that finished first: 0 is the close, 1 the watchdog.
    // After the watchdog the advert is not counted and no offer opens.
    if (first != 0) {
        platform::Log::Warning("[Interstitial] ad-closed callback never arrived — watchdog released the event bus");
        co_return;
    }
    ++self->_interstitialsShownInSession;
    // Whichever trigger led to the advert, the energy count starts over, so spent energy does not
    // bring the next one right behind it.
    self->_energyTrigger.ResetSpent();
    bool openOffer = false;
    // The first interstitial in the life of the save opens the offer at once; later ones follow
    // the daily rule.
    if (!self->_saveData.firstInterstitialShown) {
        self->_saveData.firstInterstitialShown = true;
        openOffer = true;
    } else {
        openOffer = self->IsDailyAutoOfferDue();
    }
    if (!openOffer || !self->_d.windows) co_return;
    // Stored before the window opens and also for the first offer, so a later interstitial on the
    // same UTC day opens none.
    self->_saveData.lastAutoOfferDayUtc = Core::DateOf(Core::ServerTime::UtcNow());
    co_await ShowNoAdsOfferWindow(self->_d.windows, "auto");
}

// Needs enough interstitials this session, 10 by default, and no automatic offer yet this UTC day.
// If none opened today, the tenth opens it and the eleventh does not.
bool InterstitialService::IsDailyAutoOfferDue() const {
    return _interstitialsShownInSession >= Long(OFFER_THRESHOLD_KEY, 10) &&
           Core::DateOf(_saveData.lastAutoOfferDayUtc).ticks != Core::DateOf(Core::ServerTime::UtcNow()).ticks;
}

void InterstitialService::PostponeAds(int64_t seconds) {
    const Core::DateTime until = Core::ServerTime::UtcNow() + std::chrono::seconds(seconds);
    // A pause can only be extended. After a 300-second pause set at 12:00, a 120-second one set at
    // 12:01 would end at 12:03 and changes nothing.
    if (until > _nextAllowedAdTimeUtc) _nextAllowedAdTimeUtc = until;
}

void InterstitialService::ReportSkip(const std::string& trigger, const std::string& reason) {
    _broker->Publish(Analytics::AnalyticMessages::Purchase::InterstitialSkippedAnalyticMessage{trigger, reason});
}

void InterstitialService::ReportStatus() {
    std::string status;
    // Tested before the purchase, so a legacy user or one below the unlock level is reported as
    // disabled even after buying.
    if (_saveData.isLegacyUser || PlayerLevel() < unlockLevel()) status = "disabled";
    else if (_saveData.isNoAdsPurchased) status = "purchased";
    else status = _d.remoteConfig && _d.remoteConfig->GetBoolValue(ENABLED_KEY, true) ? "enabled" : "disabled";
    // Compared with the saved status, so an unchanged one is not sent again in later sessions.
    if (status == _saveData.reportedStatus) return;
    _saveData.reportedStatus = status;
    // Drops a send still waiting for analytics to load; SendStatus reads the saved status when it
    // runs, so one waiting send is enough.
    _statusSend.Dispose();
    if (!_d.analytics) return;
    if (!_d.analyticsLoading || _d.analyticsLoading->loadingState().Value() == Core::ELoadingState::Loaded) {
        SendStatus();
        return;
    }
    _statusSend = _d.analyticsLoading->loadingState()
                      .AsObservable()
                      .First([](const Core::ELoadingState& state) { return state == Core::ELoadingState::Loaded; })
                      .Subscribe([this](Core::ELoadingState) { SendStatus(); });
}

void InterstitialService::SendStatus() {
    if (_d.analytics) _d.analytics->SetUserStringProperty(_STATUS_PROPERTY_KEY, _saveData.reportedStatus);
}

// Can be reached twice for one purchase, through the offer balance's callback and from
// PurchaseAsync; the second run sets the same values again.
void InterstitialService::ApplyNoAdsPurchase() {
    if (!_loaded) return;
    _saveData.isNoAdsPurchased = true;
    // Saved at once and not left to a later save, as this flag stands for something the player
    // paid for.
    if (_d.save) _d.save->Save(*this, Core::ESaveLoadReason::None);
    _eventSubscriptions.Clear();
    _ordersSubscription.Clear();
    _isInterstitialEnabledRx.SetValue(false);
    ReportStatus();
}

std::optional<NoAdsOfferBalanceData> InterstitialService::GetNoAdsOffer() { return _noAdsOfferBalance->data(); }

bool InterstitialService::GrantNoAdsOffer() { return _noAdsOfferBalance->Grant(true); }

std::shared_ptr<Rewards::IRewardPromise> InterstitialService::RegisterNoAdsOfferBundle() {
    return _noAdsOfferBalance->Register();
}

task::Task<void> InterstitialService::ShowNoAdsOfferWindow(std::shared_ptr<Core::IWindowService> windows,
                                                           std::string openSource) {
    // Awaited from before the open, so a window closed at once is still seen.
    auto closed = windows->WaitUntilWindowClose(Core::WindowKey<NoAdsOfferWindowData>());
    NoAdsOfferWindowData data;
    Core::DebugExtension::ForgetWithReport(windows->OpenFor(std::move(data), std::move(openSource)));
    co_await std::move(closed);
}

void InterstitialService::ShowNoAdsOfferWindowEnqueue(std::string openSource) {
    if (!_d.orchestrator || !_d.windows) return;
    // The queued event holds the window service itself and not this object, so it does not depend
    // on this service still being there when its turn comes.
    auto windows = _d.windows;
    auto activator = [windows, openSource] { return ShowNoAdsOfferWindow(windows, openSource); };
    _d.orchestrator->EnqueueEvent(Flow::Events::EGameEventType::Window, std::move(activator));
}

task::Task<bool> InterstitialService::TryPurchaseNoAdsOffer(std::string windowName, std::string openSource) {
    return PurchaseAsync(this, _alive.Token(), std::move(windowName), std::move(openSource));
}

task::Task<bool> InterstitialService::PurchaseAsync(InterstitialService* self, [[maybe_unused]] task::Lifetime life,
                                                    std::string windowName,
                                                    std::string openSource) {
    const auto offer = self->GetNoAdsOffer();
    // Without an offer or a purchase service nothing is charged and the answer is false, the same
    // as for a purchase that did not go through.
    if (!offer || !self->_d.purchases) co_return false;
    PurchaseAnalyticData analytics{"NoAdsOffer", std::move(windowName), std::move(openSource)};
    const bool bought = co_await self->_d.purchases->RealMoneyPurchase(offer->skuBase, std::move(analytics));
    if (!bought) co_return false;
    self->ApplyNoAdsPurchase();
    co_return true;
}

} // namespace Orchardy::Scripts::Shop

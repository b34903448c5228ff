/*
 * Starts the ad SDK, shows rewarded and interstitial adverts through it, and turns its events into
 * callbacks, analytics messages and the time an advert was last on screen. Each advert type has
 * one slot holding the context of its current show; ShowAdvert fills the slot, and the SDK's
 * events find the placement and callbacks there and empty it when the show ends. Nothing can be
 * shown until the first initialisation result has arrived and SubscribeAdverts has run. Callbacks
 * and coroutines that may outlast the service carry its lifetime token.
 */
#include "shop/ads/AdMediationService.h"

#include "analytics/messages/purchase/AdvertisementRequestedAnalyticMessage.h"
#include "analytics/messages/purchase/AdvertisementShowFailedAnalyticMessage.h"
#include "analytics/messages/purchase/AdvertisementShownAnalyticMessage.h"
#include "analytics/messages/purchase/InterstitialShownAnalyticMessage.h"
#include "core/time/ServerTime.h"
#include "data/remote_config/IRemoteConfigService.h"
#include "platform/ads/IAdMediation.h"
#include "platform/analytics_sdk/ITelemetry.h"
#include "platform/core/Clock.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/task/Waits.h"
#include "shop/ErrorText.h"
#include "core/reporting/DebugExtension.h"

#include <stdexcept>

namespace Orchardy::Scripts::Shop {

namespace {

using platform::Log;
using platform::ads::AdType;
using namespace Analytics::AnalyticMessages::Purchase;
using Core::ELoadingState;

// Dependencies hold the clock as a raw pointer, so the default one is a function static whose
// address stays valid after the constructor returns.
const platform::SystemUtcClock& SystemClock() {
    static const platform::SystemUtcClock clock;
    return clock;
}

} // namespace

// The initialisers of _loop and _broker read _deps, which therefore has to stay declared before
// them in the class. A null broker throws here, so no service exists without one.
AdMediationService::AdMediationService(Dependencies dependencies)
    : _deps(std::move(dependencies)),
      _loop(_deps.loop ? _deps.loop : platform::FrameLoop::Current()),
      _broker([broker = _deps.broker]() -> rx::MessageBroker& {
          if (!broker) throw std::invalid_argument("AdMediationService needs the game's message broker");
          return *broker;
      }()),
      _retryGuard([this](std::exception_ptr error) { HandleRetryFailed(error); }) {
    if (!_deps.deviceClock) _deps.deviceClock = &SystemClock();
    // Started from the body and not from an initialiser: Initialize uses _loadingState,
    // _subscriptions and _alive, and the last two are built after _retryGuard.
    _retryGuard.TryRun([this] { Initialize(); });
}

AdMediationService::~AdMediationService() {
    // Cancelled first, so that an SDK callback still held by the SDK finds its token cancelled and
    // leaves the destroyed service alone.
    _alive.Cancel();
    _subscriptions.Dispose();
}

// ---- start-up ----

void AdMediationService::Initialize() {
    // Thrown before the state changes, so without an SDK the first attempt leaves the loading
    // state at None.
    if (!_deps.sdk) throw std::logic_error("no ad-mediation SDK is bound");
    _loadingState.SetValue(ELoadingState::Loading);
    platform::ads::InitOptions options;
    options.rewarded = true;
    options.interstitial = true;
    if (!_deps.attributionKey.empty()) options.mediationExtras[ATTRIBUTION_KEY_EXTRA] = _deps.attributionKey;
    // The SDK keeps both callbacks for an unknown time. Each holds its own copy of the token and
    // checks it before touching this.
    auto alive = _alive.Token();
    _deps.sdk->ShowConsentIfRequired([this, alive](platform::ads::ConsentStatus status) {
        if (!alive.IsCancellationRequested()) HandleConsent(status);
    });
    _deps.sdk->Initialize(options, [this, alive](const platform::ads::InitResult& result) {
        if (!alive.IsCancellationRequested()) HandleInitialized(result);
    });
}

void AdMediationService::HandleConsent(platform::ads::ConsentStatus status) {
    Log::Info("[Ads] Consent flow completed: {}", platform::ads::ToString(status));
    // A consent flow that ended for lack of a connection counts as a failed start: the state
    // becomes Loaded, but RetryLoad will still run another attempt.
    _initFailed = status == platform::ads::ConsentStatus::InternetError;
    _loadingState.SetValue(ELoadingState::Loaded);
}

void AdMediationService::HandleInitialized(const platform::ads::InitResult& result) {
    _initFailed = !result.error.empty();
    if (_initFailed)
        Log::Error("[Ads] SDK initialisation failed; the SDK keeps retrying in the background: {}", result.error);
    else
        Log::Info("[Ads] SDK initialized. Country: {}", result.countryCode);
    // Done even when the result carries an error, because the SDK goes on retrying by itself and
    // adverts may still arrive. The flag keeps a second result, after RetryLoad, from subscribing
    // twice and doubling every reward and message.
    if (!_adsSubscribed) SubscribeAdverts();
    _retryGuard.Complete();
    _loadingState.SetValue(ELoadingState::Loaded);
}

void AdMediationService::RetryLoad(bool releaseStalledAttempt) {
    // Loaded alone does not mean success, since a failed start also ends in Loaded; only Loaded
    // without _initFailed leaves nothing to retry.
    if (_loadingState.Value() == ELoadingState::Loaded && !_initFailed) return;
    if (releaseStalledAttempt) _retryGuard.ReleaseStalledAttempt();
    _retryGuard.TryRun([this] { Initialize(); });
}

void AdMediationService::HandleRetryFailed(std::exception_ptr error) {
    Log::Error("[Ads] Retry rejected by the SDK: {}", ErrorText(error));
}

void AdMediationService::SubscribeAdverts() {
    auto& sdk = *_deps.sdk;
    sdk.onLoaded()
        .Subscribe([this](AdType type) {
            // Only rewarded adverts announce their loading; the readiness of interstitials is
            // asked for through IsInterstitialAvailable.
            if (type == AdType::Rewarded) _onRewardAdLoadedRx.OnNext(rx::Unit{});
        })
        .AddTo(_subscriptions);
    sdk.onShown()
        .Subscribe([this](const platform::ads::AdEvent& e) {
            // The two types count as shown at different moments: an interstitial reports itself
            // here, a rewarded advert only once it is completed.
            if (e.type == AdType::Rewarded) _lastAdShownTime = Core::ServerTime::UtcNow();
            else OnInterstitialShown();
        })
        .AddTo(_subscriptions);
    sdk.onCompleted()
        .Subscribe([this](const platform::ads::AdEvent& e) {
            if (e.type == AdType::Rewarded) OnRewardedCompleted();
        })
        .AddTo(_subscriptions);
    sdk.onClosed()
        .Subscribe([this](const platform::ads::AdEvent& e) {
            if (e.type == AdType::Rewarded) OnRewardedClosed();
            else OnInterstitialClosed();
        })
        .AddTo(_subscriptions);
    sdk.onFailedToShow()
        .Subscribe([this](const platform::ads::AdFailure& f) { OnFailedToShow(f.type, f.error); })
        .AddTo(_subscriptions);
    sdk.onImpression()
        .Subscribe([this](const platform::ads::ImpressionData& d) {
            // The event names only the type, so it is matched to whatever context the slot holds
            // now; with an empty slot the pointer is null and ReportImpression drops the event.
            ReportImpression(d.type == AdType::Rewarded ? _rewardContext.get() : _interstitialContext.get(), d);
        })
        .AddTo(_subscriptions);
    _adsSubscribed = true;
}

// ---- queries ----

bool AdMediationService::isRewardAdEnabled() const {
    // Rewarded adverts are on by default: both a missing config service and a missing key give
    // true.
    return !_deps.remoteConfig || _deps.remoteConfig->GetBoolValue(REWARDED_AD_ENABLED_KEY, true);
}

bool AdMediationService::IsRewardAdAvailable() const {
    // The order of the tests matters: _adsSubscribed is set only after Initialize has found an
    // SDK, so it guards the dereference that follows.
    return isRewardAdEnabled() && _adsSubscribed && _deps.sdk->IsReady(AdType::Rewarded);
}

bool AdMediationService::IsInterstitialAvailable() const {
    return _adsSubscribed && _deps.sdk->IsReady(AdType::Interstitial);
}

double AdMediationService::ElapsedSeconds(const AdShowContext& context) const {
    // Both ends come from the device clock, so the duration does not mix it with the server time
    // used for _lastAdShownTime.
    return std::chrono::duration<double>(_deps.deviceClock->UtcNow() - context.requestedTime).count();
}

// ---- showing ----

bool AdMediationService::TryShowRewardAd(const std::string& placementType, Action onAdSucceed, Action onAdClosed) {
    return TryShowRewardAd(placementType, AdPlacementStage::none(), std::move(onAdSucceed), std::move(onAdClosed));
}

bool AdMediationService::TryShowRewardAd(const std::string& placementType, AdPlacementStage stage, Action onAdSucceed,
                                         Action onAdClosed) {
    // Switched off by config: the caller still gets onAdClosed, before false is returned, but no
    // failure message is published.
    if (!isRewardAdEnabled()) {
        if (onAdClosed) onAdClosed();
        return false;
    }
    if (ShowAdvert(AdType::Rewarded, placementType, stage, _rewardContext, std::move(onAdSucceed), std::move(onAdClosed)))
        return true;
    // Zero seconds, because no advert was requested and there is no start time to measure from.
    Publish(AdvertisementShowFailedAnalyticMessage(placementType, 0, "NotLoaded", stage));
    return false;
}

bool AdMediationService::TryShowInterstitial(const std::string& placementType, Action onAdClosed) {
    return ShowAdvert(AdType::Interstitial, placementType, AdPlacementStage::none(), _interstitialContext, {},
                      std::move(onAdClosed));
}

// Returns true once the SDK has been asked to show, which does not yet mean the advert appeared; a
// later failure comes through OnFailedToShow. On false, onClosed has already run, so a caller must
// not repeat its closing work.
bool AdMediationService::ShowAdvert(AdType type, const std::string& placement, AdPlacementStage stage,
                                    ContextSlot& slot, Action onSucceed, Action onClosed) {
    if (!_adsSubscribed || !_deps.sdk->IsReady(type)) {
        if (onClosed) onClosed();
        return false;
    }
    if (auto earlier = std::exchange(slot, nullptr)) {
        // An advert that never reported its end, or one closed that waits for
        // a late completion: it ends here, without its reward.
        if (earlier->closed) EndWithoutCompletion(*earlier);
        else if (earlier->onClosed) earlier->onClosed();
    }
    // The slot is filled before Show, so an event raised from inside that call already finds its
    // context.
    slot = std::make_shared<AdShowContext>(
        AdShowContext{placement, stage, std::move(onSucceed), std::move(onClosed), _deps.deviceClock->UtcNow()});
    _deps.sdk->Show(type, placement);
    Publish(AdvertisementRequestedAnalyticMessage(placement, stage));
    return true;
}

// ---- rewarded callbacks ----

void AdMediationService::OnRewardedCompleted() {
    // A copy of the pointer, which keeps the context alive after the slot is reset below. A
    // repeated completion stops at the completed flag, so one advert pays one reward.
    const auto context = _rewardContext;
    if (!context || context->completed) return;
    context->completed = true;
    Publish(AdvertisementShownAnalyticMessage(context->placement, ElapsedSeconds(*context), context->stage));
    // Closed already: nothing more will come for it.
    if (context->closed) _rewardContext.reset();
    // The reward runs a frame later, outside the SDK's callback, and its wait is tied to the
    // service's lifetime.
    if (context->onSucceed) Core::DebugExtension::ForgetWithReport(RunNextFrame(this, _alive.Token(), context->onSucceed));
}

// Some networks report the close before the completion of a watched advert:
// the player gets the close at once, and the reward when the completion
// follows within a second.
void AdMediationService::OnRewardedClosed() {
    _lastAdShownTime = Core::ServerTime::UtcNow();
    const auto context = _rewardContext;
    if (!context || context->closed) return;
    if (context->onClosed) context->onClosed();
    // The usual order, completion before close: the reward is already on its way and the slot can
    // be freed.
    if (context->completed) {
        _rewardContext.reset();
        return;
    }
    context->closed = true;
    Core::DebugExtension::ForgetWithReport(AwaitLateCompletion(this, _alive.Token(), context));
}

// Settles an advert that was closed first. With a completion 400 ms after the close,
// OnRewardedCompleted pays the reward and this finds completed set at 1000 ms; with none, the slot
// is freed and the show is reported as ended by the user.
task::Task<void> AdMediationService::AwaitLateCompletion(AdMediationService* self, task::CancellationToken alive,
                                                         std::shared_ptr<AdShowContext> context) {
    co_await task::Delay(LATE_COMPLETION_MS, alive, task::DelayType::Realtime, self->_loop);
    // Either a newer show, a failure or the completion has dealt with this context, and its
    // outcome is already published; going on would report it twice and could empty the slot of the
    // newer advert.
    if (self->_rewardContext != context || context->completed) co_return;
    self->_rewardContext.reset();
    self->EndWithoutCompletion(*context);
}

// Only publishes. It is meant for contexts whose onClosed has already run, and does not call it
// again.
void AdMediationService::EndWithoutCompletion(const AdShowContext& context) {
    Publish(AdvertisementShowFailedAnalyticMessage(context.placement, ElapsedSeconds(context), "UserAction", context.stage));
}

// Takes the action by value, so the coroutine owns it after the advert's context is gone.
task::Task<void> AdMediationService::RunNextFrame(AdMediationService* self, task::CancellationToken alive, Action action) {
    co_await task::NextFrame(alive, self->_loop);
    try {
        action();
    } catch (const std::exception& e) {
        Core::DebugExtension::ReportException(e);
    }
}

void AdMediationService::OnFailedToShow(AdType type, const std::string& error) {
    ContextSlot& slot = type == AdType::Rewarded ? _rewardContext : _interstitialContext;
    // Taken out of the slot first, so a close event that follows the failure finds no context and
    // cannot run onClosed again.
    const auto context = std::exchange(slot, nullptr);
    Log::Warning("[Ads] {} failed to show: {}", type == AdType::Rewarded ? "Rewarded" : "Interstitial", error);
    if (!context) return;
    if (context->onClosed && !context->closed) context->onClosed();
    Publish(AdvertisementShowFailedAnalyticMessage(context->placement, ElapsedSeconds(*context), "ShowFailed",
                                                   context->stage));
}

// ---- interstitial callbacks ----

void AdMediationService::OnInterstitialShown() {
    // Recorded when shown and again when closed, with or without a context, so a cooldown counts
    // from the end of the advert.
    _lastAdShownTime = Core::ServerTime::UtcNow();
    const auto context = _interstitialContext;
    if (!context) return;
    Publish(AdvertisementShownAnalyticMessage(context->placement, ElapsedSeconds(*context), context->stage));
    Publish(InterstitialShownAnalyticMessage(context->placement));
}

void AdMediationService::OnInterstitialClosed() {
    _lastAdShownTime = Core::ServerTime::UtcNow();
    // The slot is emptied before the callback, so a callback that shows the next interstitial does
    // not find this one still in place.
    const auto context = std::exchange(_interstitialContext, nullptr);
    if (context && context->onClosed) context->onClosed();
}

// ---- impressions ----

void AdMediationService::ReportImpression(AdShowContext* context, const platform::ads::ImpressionData& data) {
    if (!context || context->impressionReported) return;
    // Set before the telemetry check and the send, so an advert is reported at most once and a
    // failed report is not repeated.
    context->impressionReported = true;
    if (!_deps.telemetry) return;
    try {
        _deps.telemetry->LogEvent("ad_impression", {{"network", data.network},
                                                    {"revenue", data.revenue},
                                                    {"placement", context->placement},
                                                    {"source_unit_id", data.sourceUnitId}});
    } catch (const std::exception& e) {
        Log::Error("[Ads] ad impression report to the telemetry backend failed: {}", e.what());
    }
}

// Keeps an exception from a message's subscriber inside: ShowAdvert publishes after Show, and must
// still return true for an advert that is already running.
template <class Message>
void AdMediationService::Publish(const Message& message) {
    try {
        _broker.Publish(message);
    } catch (const std::exception& e) {
        Log::Error("[Ads] analytics message failed: {}", e.what());
    }
}

} // namespace Orchardy::Scripts::Shop

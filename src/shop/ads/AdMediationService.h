#pragma once
#include "analytics/messages/purchase/AdPlacementStage.h"
#include "core/boot/RetryGuard.h"
#include "core/time/DateTime.h"
#include "platform/ads/AdsTypes.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "shop/IAdMediationService.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
class IUtcClock;
} // namespace platform
namespace platform::ads {
class IAdMediation;
}
namespace platform::analytics_sdk {
class ITelemetry;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
}

namespace Orchardy::Scripts::Shop {

// The game's one way to the ad-mediation SDK: starts it with its consent
// flow, shows rewarded adverts for the features that pay for watching and
// interstitials for the interstitial service, remembers when an advert was
// last on screen, and reports requests, shows, failures and impressions.
// Features hold it directly. Main thread only.
class AdMediationService final : public IAdMediationService {
public:
    using Interfaces = di::Interfaces<IAdMediationService, Core::ILoading, Core::IRetryableLoading>;
    using Action = std::function<void()>;

    static constexpr const char* REWARDED_AD_ENABLED_KEY = "rewarded_ad_enabled";
    // Mediation extra carrying the attribution key to the SDK.
    static constexpr const char* ATTRIBUTION_KEY_EXTRA = "attribution_api_key";
    // How long a rewarded advert closed before its completion waits for a late "completed".
    static constexpr int LATE_COMPLETION_MS = 1000;

    struct Dependencies {
        std::shared_ptr<platform::ads::IAdMediation> sdk;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // The second analytics backend, for ad impressions; absent: not reported.
        std::shared_ptr<platform::analytics_sdk::ITelemetry> telemetry;
        // Handed to the SDK as a mediation extra; a secret, never logged.
        std::string attributionKey;
        // The device's clock, for the durations of adverts.
        const platform::IUtcClock* deviceClock = nullptr;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
    };

    explicit AdMediationService(Dependencies dependencies);
    ~AdMediationService() override;
    AdMediationService(const AdMediationService&) = delete;
    AdMediationService& operator=(const AdMediationService&) = delete;

    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }
    void RetryLoad(bool releaseStalledAttempt) override;

    Core::DateTime lastAdShownTime() const { return _lastAdShownTime; }
    rx::Observable<rx::Unit> onRewardAdLoadedRx() const { return _onRewardAdLoadedRx; }
    bool isRewardAdEnabled() const;
    bool initFailed() const { return _initFailed; }

    bool IsRewardAdAvailable() const override;
    bool TryShowRewardAd(const std::string& placementType, Action onAdSucceed, Action onAdClosed);
    bool TryShowRewardAd(const std::string& placementType, AdPlacementStage stage, Action onAdSucceed, Action onAdClosed) override;
    bool IsInterstitialAvailable() const;
    bool TryShowInterstitial(const std::string& placementType, Action onAdClosed);

private:
    struct AdShowContext {
        std::string placement;
        AdPlacementStage stage;
        Action onSucceed;
        Action onClosed;
        std::chrono::system_clock::time_point requestedTime;
        bool completed = false;
        bool impressionReported = false;
        // Closed by the SDK before its completion arrived; onClosed has run.
        bool closed = false;
    };
    using ContextSlot = std::shared_ptr<AdShowContext>;

    static task::Task<void> RunNextFrame(AdMediationService* self, task::CancellationToken alive, Action action);
    static task::Task<void> AwaitLateCompletion(AdMediationService* self, task::CancellationToken alive,
                                                std::shared_ptr<AdShowContext> context);

    void Initialize();
    void HandleConsent(platform::ads::ConsentStatus status);
    void HandleInitialized(const platform::ads::InitResult& result);
    void HandleRetryFailed(std::exception_ptr error);
    void SubscribeAdverts();
    bool ShowAdvert(platform::ads::AdType type, const std::string& placement, AdPlacementStage stage, ContextSlot& slot,
                    Action onSucceed, Action onClosed);
    void OnRewardedCompleted();
    void OnRewardedClosed();
    void OnFailedToShow(platform::ads::AdType type, const std::string& error);
    void OnInterstitialShown();
    void OnInterstitialClosed();
    void ReportImpression(AdShowContext* context, const platform::ads::ImpressionData& data);
    void EndWithoutCompletion(const AdShowContext& context);
    double ElapsedSeconds(const AdShowContext& context) const;
    template <class Message>
    void Publish(const Message& message);

    Dependencies _deps;
    platform::FrameLoop* _loop;
    rx::MessageBroker& _broker;
    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::None};
    Core::DateTime _lastAdShownTime;
    rx::Subject<rx::Unit> _onRewardAdLoadedRx;
    bool _adsSubscribed = false;
    ContextSlot _rewardContext;
    ContextSlot _interstitialContext;
    Core::RetryGuard _retryGuard;
    bool _initFailed = false;
    rx::CompositeDisposable _subscriptions;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Shop

#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"
#include "shop/IInterstitialService.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class FrameLoop;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Analytics {
class IAnalyticService;
}
namespace Orchardy::Scripts::Core {
class ILoading;
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Flow::Events {
class IGameEventsOrchestrator;
}
namespace Orchardy::Scripts::Orders {
class IOrdersService;
class IOrderRewardsPresentationTracker;
} // namespace Orchardy::Scripts::Orders
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::UI {
class BadgeService;
}

namespace Orchardy::Scripts::Shop {

class AdMediationService;
class IPurchaseService;
class NoAdsOfferBalance;

// The trigger names, which are also the interstitials' placements.
struct InterstitialTrigger {
    static constexpr const char* CHORE_COMPLETED = "chore_completed";
    static constexpr const char* ORDER_CLAIMED = "order_claimed";
    static constexpr const char* ENERGY_SPENT = "energy_spent";
};

// The energy trigger's counters; they start again at every launch.
class EnergyTriggerPolicy {
public:
    int spentSinceInterstitial = 0;
    int firedInSession = 0;

    // True when this spend fires; a reason when it reached the amount but may
    // not fire. What passes the amount is dropped, not carried over.
    bool TryFire(int spent, int64_t amount, int level, int64_t minLevel, int64_t sessionCap, std::string& skipReason);
    void ResetSpent() { spentSinceInterstitial = 0; }
};

// The record "InterstitialService".
struct InterstitialSaveData {
    bool isInited = false;
    // At or above the unlock level when the service first ran: never any interstitial.
    bool isLegacyUser = false;
    bool isNoAdsPurchased = false;
    bool firstInterstitialShown = false;
    Core::DateTime lastAutoOfferDayUtc{};
    std::string reportedStatus;
    bool operator==(const InterstitialSaveData&) const = default;
};
void to_json(nlohmann::json& json, const InterstitialSaveData& save);
void from_json(const nlohmann::json& json, InterstitialSaveData& save);

// Decides when a full-screen advert may interrupt play: after a chore, an
// order claimed or enough energy spent, past the No-Ads purchase, the grace
// after start-up and after purchases, the cooldown after any advert and the
// energy cap. A trigger that passes waits for an empty presentation queue and
// idle order rewards, then queues the advert as one event. Players who were
// already past the unlock level when it first ran never see one. It also
// owns the No-Ads offer that ends them.
class InterstitialService final : public IInterstitialService,
                                  public Core::ManualPersistent<InterstitialSaveData>,
                                  public di::IInitializable,
                                  public di::IDisposable {
public:
    static constexpr int64_t _MIN_UNLOCK_PLAYER_LEVEL = 2;
    static constexpr int _AD_CLOSE_WATCHDOG_SECONDS = 90;
    static constexpr int _ORDER_REWARDS_IDLE_TIMEOUT_SECONDS = 30;
    static constexpr int _ENQUEUE_DELAY_MS = 1000;
    static constexpr const char* _STATUS_PROPERTY_KEY = "interstitial_status";
    static constexpr const char* kBadgeAddress = "NoAdsOfferBadge";
    static constexpr int kBadgePriority = 1000;

    static constexpr const char* ENABLED_KEY = "interstitials_enabled_key";
    static constexpr const char* UNLOCK_LEVEL_KEY = "interstitials_unlock_player_level_key";
    static constexpr const char* COOLDOWN_KEY = "interstitials_cooldown_seconds_key";
    static constexpr const char* START_GRACE_KEY = "interstitials_session_start_grace_seconds_key";
    static constexpr const char* PURCHASE_GRACE_KEY = "interstitials_purchase_grace_seconds_key";
    static constexpr const char* OFFER_THRESHOLD_KEY = "interstitials_no_ads_offer_session_threshold_key";
    static constexpr const char* ENERGY_AMOUNT_KEY = "interstitials_energy_trigger_amount";
    static constexpr const char* ENERGY_MIN_LEVEL_KEY = "interstitials_energy_trigger_min_level";
    static constexpr const char* ENERGY_SESSION_CAP_KEY = "interstitials_energy_trigger_session_cap";

    struct Dependencies {
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<IPurchaseService> purchases;
        std::shared_ptr<Core::ISaveService> save;
        std::shared_ptr<AdMediationService> ads;
        // Absent: the status is not sent.
        std::shared_ptr<Analytics::IAnalyticService> analytics;
        std::shared_ptr<const Core::ILoading> analyticsLoading;
        // Absent: nothing to wait for.
        std::shared_ptr<Orders::IOrderRewardsPresentationTracker> orderRewards;
        // Absent: the tower has no No-Ads badge.
        std::shared_ptr<UI::BadgeService> badges;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<const Core::ILoading> staticData;
        std::shared_ptr<Rewards::IRewardService> rewards;
        // Absent: no energy trigger.
        std::shared_ptr<Rewards::ICurrencyService> currency;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit InterstitialService(Dependencies dependencies);
    ~InterstitialService() override;
    InterstitialService(const InterstitialService&) = delete;
    InterstitialService& operator=(const InterstitialService&) = delete;

    // IInterstitialService
    const rx::IReadOnlyReactiveProperty<bool>& isInterstitialEnabledRx() const override { return _isInterstitialEnabledRx; }
    std::optional<NoAdsOfferBalanceData> GetNoAdsOffer() override;
    bool GrantNoAdsOffer() override;
    std::shared_ptr<Rewards::IRewardPromise> RegisterNoAdsOfferBundle() override;
    void ShowNoAdsOfferWindowEnqueue(std::string openSource) override;
    task::Task<bool> TryPurchaseNoAdsOffer(std::string windowName, std::string openSource) override;

    void Initialize() override;
    void Dispose() override;

    std::optional<InterstitialSaveData> GetSave() override;
    void LoadSave(const InterstitialSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const InterstitialSaveData& saveData() const { return _saveData; }
    int interstitialsShownInSession() const { return _interstitialsShownInSession; }
    const EnergyTriggerPolicy& energyTrigger() const { return _energyTrigger; }
    bool isEnqueuePending() const { return _isInterstitialEnqueuePending; }
    Core::DateTime nextAllowedAdTimeUtc() const { return _nextAllowedAdTimeUtc; }
    NoAdsOfferBalance& noAdsOfferBalance() { return *_noAdsOfferBalance; }
    int64_t unlockLevel() const;

private:
    static task::Task<void> DeferredEnqueue(InterstitialService* self, task::Lifetime life, std::string trigger);
    static task::Task<void> RunInterstitial(InterstitialService* self, task::Lifetime life, std::string trigger);
    static task::Task<void> ShowNoAdsOfferWindow(std::shared_ptr<Core::IWindowService> windows, std::string openSource);
    static task::Task<bool> PurchaseAsync(InterstitialService* self, task::Lifetime life, std::string windowName,
                                          std::string openSource);

    void TryActivate();
    void CheckLevel();
    void ActivateInterstitials();
    void SubscribeTriggers();
    void FollowOrders(const std::shared_ptr<Orders::IOrdersService>& orders);
    void OnEnergySpent(int spent);
    void EnqueueInterstitial(const std::string& trigger);
    std::string SkipReason() const;
    bool IsDailyAutoOfferDue() const;
    void PostponeAds(int64_t seconds);
    void ReportSkip(const std::string& trigger, const std::string& reason);
    void ReportStatus();
    void SendStatus();
    void ApplyNoAdsPurchase();
    int PlayerLevel() const;
    int64_t Long(const char* key, int64_t fallback) const;

    Dependencies _d;
    rx::MessageBroker* _broker;
    rx::ReactiveProperty<bool> _isInterstitialEnabledRx{false};
    int _interstitialsShownInSession = 0;
    EnergyTriggerPolicy _energyTrigger;
    bool _isInterstitialEnqueuePending = false;
    Core::DateTime _nextAllowedAdTimeUtc{};
    InterstitialSaveData _saveData;
    bool _loaded = false;
    bool _activated = false;
    rx::CompositeDisposable _eventSubscriptions;
    rx::CompositeDisposable _ordersSubscription;
    // Follows the merge screen's orders service from the start, so a player
    // who reaches the unlock level on the merge screen has its orders counted.
    rx::CompositeDisposable _ordersLifecycle;
    std::weak_ptr<Orders::IOrdersService> _currentOrders;
    rx::CompositeDisposable _lifetime;
    rx::Disposable _statusSend;
    std::shared_ptr<NoAdsOfferBalance> _noAdsOfferBalance;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Shop

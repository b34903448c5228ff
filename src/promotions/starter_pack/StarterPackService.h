/*
 * Declares the starter pack's balance data, its saved record and the service that combines them.
 * FromJson yields either a valid set or none, so a half-filled balance does not get through it.
 * The record keeps what has to outlast a launch, namely the finish date and the two progress
 * flags, while showing times and gem amounts stay in memory. Views follow two read-only properties
 * and a timer pointer that may be null, and they ask the service for the offer, the purchase and
 * the grant.
 */
#pragma once
#include "core/save/IManualPersistent.h"
#include "core/time/DateTime.h"
#include "core/time/TimerV2.h"
#include "core/windows/WindowData.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "promotions/IStarterPackService.h"
#include "promotions/PromotionBalance.h"
#include "promotions/PromotionOfferData.h"
#include "promotions/PromotionServices.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>

namespace Orchardy::Scripts::Promotions {

// "starter_pack_balance".
struct StarterPackBalanceData {
    static constexpr const char* REMOTE_KEY = "starter_pack_balance";
    static constexpr const char* FEATURE = "Starter Pack";

    int32_t minPlayerLevel = 1;
    // Used once, at the first activation; a later change does not move a finish date that is
    // already saved.
    int32_t durationHours = 1;
    // Minimum time since the last queued showing before an out-of-gems window may bring the pack
    // back; 0 lets it return after practically every such window.
    int32_t reshowAfterOutOfGemsMinutes = 0;
    StarterPackOfferData fullOffer;
    StarterPackOfferData lastChanceOffer;

    static std::optional<StarterPackBalanceData> FromJson(const nlohmann::json& json);
    static bool IsValid(const std::optional<StarterPackBalanceData>& data);
    // The pointers lead into this object, so they are valid only while it stays where it is.
    std::vector<const PromotionOfferData*> Offers() const { return {&fullOffer, &lastChanceOffer}; }
};

using StarterPackBalance = PromotionBalance<StarterPackBalanceData>;

struct StarterPackWindowData : Core::WindowData {};

// The record "StarterPackService"; written by the next save of all records.
struct StarterPackSaveData {
    // Has a meaning only once isStarterPackInited is true; before that it is the default date.
    Core::DateTime starterPackFinishDate{};
    bool isStarterPackPurchased = false;
    // Separates "finish date not chosen yet" from "finish date passed", which the date alone could
    // not do.
    bool isStarterPackInited = false;
    bool operator==(const StarterPackSaveData&) const = default;
};
// nlohmann finds both conversions through the namespace of the struct, so they have to stay beside
// it.
void to_json(nlohmann::json& json, const StarterPackSaveData& save);
void from_json(const nlohmann::json& json, StarterPackSaveData& save);

// Starts the starter pack once the player reaches the balance's level: the
// full bundle until a finish fixed at that first activation (its window
// queued at every launch before it), the last-chance bundle afterwards, until
// it is bought. An unbought out-of-gems window brings the window back.
class StarterPackService final : public IStarterPackService,
                                 public Core::ManualPersistent<StarterPackSaveData>,
                                 public di::IInitializable {
public:
    static constexpr const char* kBadgeAddress = "StarterPackBadge";
    static constexpr int kBadgePriority = 980;

    // The loop and broker are borrowed pointers. The services for progress, windows, events,
    // purchases, currency and configuration may be null: the code checks each one and skips the
    // part that needs it.
    struct Dependencies {
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        std::shared_ptr<Flow::Events::IGameEventsOrchestrator> orchestrator;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Shop::IPurchaseService> purchases;
        std::shared_ptr<Rewards::ICurrencyService> currency;
        // Absent: no badge.
        std::shared_ptr<UI::BadgeService> badges;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        std::shared_ptr<const Core::ILoading> staticData;
        std::shared_ptr<Rewards::IRewardService> rewards;
        platform::FrameLoop* loop = nullptr;
        rx::MessageBroker* broker = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit StarterPackService(Dependencies dependencies);
    ~StarterPackService() override;
    StarterPackService(const StarterPackService&) = delete;
    StarterPackService& operator=(const StarterPackService&) = delete;

    const rx::IReadOnlyReactiveProperty<bool>& isStarterPackActive() const override { return _isStarterPackActive; }
    const rx::IReadOnlyReactiveProperty<bool>& isStarterPackSimplified() const override { return _isStarterPackSimplified; }
    // Null until the timed period has begun in this launch, and so null throughout a launch that
    // starts after the finish date. Once created, the object stays until the service is destroyed,
    // even after its end or a purchase.
    Core::TimerV2* timer() const override { return _timer.get(); }
    std::optional<StarterPackOfferData> GetStarterPackOffer() override;
    std::optional<StarterPackOfferData> GetFullOffer() override;
    bool GrantStarterPack(const StarterPackOfferData& offer, bool isEnqueue) override;
    std::shared_ptr<Rewards::RewardPromise> RegisterStarterPack(const StarterPackOfferData& offer) override;
    task::Task<bool> TryPurchaseStarterPack(std::string sku, Shop::PurchaseAnalyticData analyticData) override;
    void SubmitStarterPack() override;

    void ShowStarterPackWindowEnqueue(std::string source);

    void Initialize() override;

    std::optional<StarterPackSaveData> GetSave() override;
    void LoadSave(const StarterPackSaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    const StarterPackSaveData& saveData() const { return _save; }
    const std::shared_ptr<StarterPackBalance>& balance() const { return _balance; }
    Core::DateTime lastStarterPackAppearance() const { return _lastStarterPackAppearanceData; }

private:
    void TryStart();
    void Activate();
    void CheckActivation();
    void RunRegularPeriod();
    void RunSimplifiedPeriod();
    void WatchOutOfGems();
    static task::Task<void> ShowStarterPackWindow(std::weak_ptr<bool> alive, StarterPackService* self, std::string source);
    static task::Task<bool> Purchase(std::weak_ptr<bool> alive, StarterPackService* self, std::string sku,
                                     Shop::PurchaseAnalyticData analyticData);

    Dependencies _d;
    std::shared_ptr<StarterPackBalance> _balance;
    StarterPackSaveData _save;
    bool _loaded = false;
    bool _remoteLoaded = false;
    bool _started = false;
    // True through both periods, the timed and the simplified one; a purchase turns it false.
    rx::ReactiveProperty<bool> _isStarterPackActive{false};
    // Tells which bundle GetStarterPackOffer returns. It is not lowered by a purchase, so it has
    // to be read together with the active flag.
    rx::ReactiveProperty<bool> _isStarterPackSimplified{false};
    std::unique_ptr<Core::TimerV2> _timer;
    // Not part of the record: it starts at zero in each launch, which counts as "long ago" for the
    // reshow check.
    Core::DateTime _lastStarterPackAppearanceData{};
    bool _isWatchingOutOfGems = false;
    // Amount noted when the out-of-gems window opened, compared when it closes.
    int32_t _gemsAtOutOfGemsOpen = 0;
    // Waits for the required level and is disposed by its own handler once that level is reached.
    rx::Disposable _levelWait;
    // Kept apart from _subscriptions because a purchase has to end it alone while the others live
    // on.
    rx::Disposable _timerEnd;
    rx::CompositeDisposable _subscriptions;
    // Shared flag behind the weak references in coroutines and queued activators. As the last
    // member it is destroyed first, and the destructor has set it to false by then.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Orchardy::Scripts::Promotions

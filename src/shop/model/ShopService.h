#pragma once
#include "analytics/messages/purchase/AdPlacementStage.h"
#include "core/save/IManualPersistent.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "shop/IShopService.h"
#include "shop/ads/EAdPlacements.h"
#include "shop/model/DailySupplyBalance.h"
#include "shop/model/GemOfferData.h"
#include "shop/model/MagicBundlesBalance.h"
#include "shop/model/OutOfGemsBalance.h"
#include "shop/model/ShopSaveData.h"
#include "shop/model/ShopSectionsBalance.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
class Random;
} // namespace platform
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class IWindowService;
class PersistentRegistry;
class TimerV2;
} // namespace Orchardy::Scripts::Core
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::MergeField {
class IItemProgressServiceFacade;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Quests {
class IFamiliarQuestService;
}
namespace Orchardy::Scripts::Collections {
class IStickerCollectionService;
}

namespace Orchardy::Scripts::Shop {

class AdMediationService;
class FlashSalesHelper;
class IPurchaseService;

// The shop's model for the day: three daily supplies, three sticker packs,
// the flash sales, three boosters, the magic bundles' daily counters and the
// gem packs' first-purchase bonus. Renews the day at each UTC midnight and at
// a start on a later date, shows the rewarded adverts of advert-paid offers,
// keeps the shop button's badge and opens the out-of-gems window whenever a
// gem payment fails anywhere. Saved whole as "ShopService". Main thread only.
class ShopService final : public IShopService,
                          public Core::ManualPersistent<ShopSaveData>,
                          public di::IInitializable {
public:
    using Interfaces = di::Interfaces<IShopService, Core::ILoading>;
    using SaveData = ShopSaveData;
    using Action = std::function<void()>;

    static constexpr int _AD_WAIT_TIMEOUT_SEC = 5;
    static constexpr const char* _AD_COVER_SOURCE = "ShopService";
    // Index 0 is the free slot's and never shows an advert.
    static constexpr EAdPlacements _DAILY_SUPPLY_PLACEMENTS[] = {
        EAdPlacements::DailySupplyBoxPlacement1, EAdPlacements::DailySupplyBoxPlacement1,
        EAdPlacements::DailySupplyBoxPlacement2};
    static constexpr const char* SHOP_ENABLED_KEY = "shop_enabled";
    static constexpr const char* SHOP_MIN_LEVEL_KEY = "shop_min_level";
    static constexpr int SHOP_MIN_LEVEL_DEFAULT = 2;

    struct Dependencies {
        std::shared_ptr<Scripts::Data::IStaticDataService> staticData;
        std::shared_ptr<Rewards::ICurrencyService> currency;
        std::shared_ptr<Rewards::IRewardService> rewards;
        std::shared_ptr<Core::IWindowService> windows;
        // Absent: rewarded adverts count as switched off.
        std::shared_ptr<AdMediationService> ads;
        std::shared_ptr<IPurchaseService> purchases;
        // The purchase service as the shop waits for it; absent counts as loaded.
        std::shared_ptr<const Core::ILoading> purchasesLoading;
        // Absent until the quest lands: no quest item, no regeneration on its stages.
        std::shared_ptr<Quests::IFamiliarQuestService> familiarQuest;
        std::shared_ptr<MergeField::IItemProgressServiceFacade> itemProgress;
        std::shared_ptr<Progress::IPlayerProgressService> playerProgress;
        // Absent until the collection lands: loaded and inactive.
        std::shared_ptr<Collections::IStickerCollectionService> stickerCollection;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // The flash sales' draws.
        std::shared_ptr<platform::Random> random;
        // The current loop when null; its real time bounds the wait for an advert.
        platform::FrameLoop* loop = nullptr;
        // The game's; required.
        rx::MessageBroker* broker = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit ShopService(Dependencies dependencies);
    ~ShopService() override;
    ShopService(const ShopService&) = delete;
    ShopService& operator=(const ShopService&) = delete;

    // IShopService
    const rx::IReadOnlyReactiveProperty<bool>& isAvailableRx() const override { return _isAvailableRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isRedDotActive() const override { return _isRedDotActive; }
    const rx::IReadOnlyReactiveProperty<bool>& isRewardAdUnavailableRx() const override { return _isRewardAdUnavailableRx; }
    void TryPurchaseSupply(const SupplyOfferData& offer, Action onComplete, Action onSuccess) override;
    int GetAdsRequired(const SupplyOfferData& offer) const override;
    void TryPurchaseBooster(const GemOfferData& booster, Action onSuccess) override;
    std::shared_ptr<const std::vector<SupplyOfferData>> GetFlashSaleOffers() override;
    std::shared_ptr<const std::vector<SupplyOfferData>> GetDailySupplies() const override;
    std::shared_ptr<const std::vector<SupplyOfferData>> GetStickerPackOffers() const override;
    const std::vector<GemOfferData>& GetBoosterSupplies() override;
    void ResetFlashSales(const std::string& source) override;
    int flashSalesRefreshAdsRequired() override;
    int flashSalesRefreshAdsWatched() const override;
    void TryRefreshFlashSalesForAd(Action onComplete) override;
    const Core::IReadOnlyTimer* dailyResetTimer() const override;
    rx::Observable<rx::Unit> onFlashSalesReset() const override { return _onFlashSalesReset; }
    rx::Observable<SupplyOfferData> onSupplyPurchased() const override { return _onSupplyPurchased; }
    ShopBundleOfferData* GetShopBundleOfferData(const std::string& offerId) override;
    const Data::MagicBundleOfferData* GetMagicBundleOffer(const std::string& offerId) override;
    bool GrantMagicBundle(const Data::MagicBundleOfferData& offer) override;
    const std::vector<Data::OutOfGemsOfferData>& GetGemOffers() override;
    bool IsFirstPurchaseBonusAvailable(const Data::OutOfGemsOfferData& offer) const override;
    void MarkFirstPurchaseBonusUsed(const Data::OutOfGemsOfferData& offer) override;

    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }

    void Initialize() override;

    std::optional<SaveData> GetSave() override { return _saveData; }
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    // The late deliveries' hooks, handed to the bundle and gem-pack balances.
    void HandleMagicBundleLateDelivery(const Data::MagicBundleOfferData& offer);
    bool HasFirstPurchaseBonus(const Data::OutOfGemsOfferData& offer);

    const std::optional<SaveData>& record() const { return _saveData; }
    MagicBundlesBalance& magicBundles() { return *_magicBundlesBalance; }
    OutOfGemsBalance& gemPacks() { return *_outOfGemsBalance; }

private:
    // An offer found by identity in one of the shop's lists, holding that list alive.
    using OfferRef = std::shared_ptr<SupplyOfferData>;

    static task::Task<void> ShowRewardAdAsync(ShopService* self, task::CancellationToken alive, EAdPlacements placement,
                                              AdPlacementStage stage, Action onSucceed, Action onClosed);

    void CheckAvailability();
    void TryLoad();
    void Load();
    void RepairAndReset();
    void ResetDailySupplies();
    void RerollForAdvertSwitch();
    void ResetBundles();
    void ResetStickerPacks();
    void ResetDay();
    void StartDailyTimer();
    void SubscribeFamiliarQuest();
    void MigrateFirstPurchaseBonus();
    void PaySupply(const OfferRef& supply, const Action& onComplete, const Action& onSuccess);
    void OnSupplyAdvertWatched(const OfferRef& supply, const Action& onComplete, const Action& onSuccess);
    void OnRefreshAdvertWatched(const Action& onComplete);
    OfferRef FindOffer(const SupplyOfferData& offer) const;
    EAdPlacements PlacementOf(const SupplyOfferData& offer) const;
    bool IsRewardAdEnabled() const;
    bool IsStickerCollectionActive() const;
    bool IsLoaded(const Core::ILoading* service) const;
    void StartRewardAd(EAdPlacements placement, AdPlacementStage stage, Action onSucceed, Action onClosed);
    template <class Message>
    void Publish(const Message& message);

    Dependencies _deps;
    platform::FrameLoop* _loop;
    rx::MessageBroker& _broker;
    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::None};
    rx::ReactiveProperty<bool> _isAvailableRx{false};
    rx::ReactiveProperty<bool> _isRedDotActive{false};
    rx::ReactiveProperty<bool> _isRewardAdUnavailableRx{false};
    rx::Subject<rx::Unit> _onFlashSalesReset;
    rx::Subject<SupplyOfferData> _onSupplyPurchased;
    std::unique_ptr<ShopSectionsBalance> _shopSectionsBalance;
    std::unique_ptr<DailySupplyBalance> _dailySupplyBalance;
    std::shared_ptr<MagicBundlesBalance> _magicBundlesBalance;
    std::shared_ptr<OutOfGemsBalance> _outOfGemsBalance;
    std::unique_ptr<FlashSalesHelper> _flashSalesHelper;
    std::optional<Data::FlashSalesBalanceData> _flashSalesBalance;
    bool _flashSalesBalanceRead = false;
    std::optional<std::vector<GemOfferData>> _boosters;
    std::unique_ptr<Core::TimerV2> _dailyResetTimer;
    std::optional<SaveData> _saveData;
    bool _availabilityChecked = false;
    bool _loadStarted = false;
    rx::CompositeDisposable _subscriptions;
    rx::CompositeDisposable _levelSubscription;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Shop

#pragma once
#include "core/boot/RetryGuard.h"
#include "core/loading/ILoading.h"
#include "core/loading/IRetryableLoading.h"
#include "core/save/IManualPersistent.h"
#include "platform/di/IInitializable.h"
#include "platform/di/Interfaces.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/store/StoreTypes.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/CompletionSource.h"
#include "shop/purchases/IPurchaseService.h"
#include "shop/purchases/PurchaseServiceSaveData.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {
class FrameLoop;
}
namespace platform::store {
class IStore;
}
namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class IRemoteConfigService;
class ISaveService;
class IWindowService;
class PersistentRegistry;
} // namespace Orchardy::Scripts::Core

namespace Orchardy::Scripts::Shop {

class IPurchaseAttribution;

// Runs one real-money purchase at a time under the loader cover, records
// each grant in its save record and confirms a store order only after that
// record is saved, so an order lost on the way is delivered again and never
// granted twice. Orders arriving outside a request go to the feature that
// owns their SKU. Saved as "PurchaseService". Main thread only.
class PurchaseService final : public IPurchaseService,
                              public Core::ILoading,
                              public Core::IRetryableLoading,
                              public Core::ManualPersistent<PurchaseServiceSaveData>,
                              public di::IInitializable {
public:
    using Interfaces = di::Interfaces<IPurchaseService, Core::ILoading, Core::IRetryableLoading>;
    using SaveData = PurchaseServiceSaveData;

    static constexpr size_t _LEDGER_CAP = 20;
    static constexpr const char* _SOURCE = "PurchaseService";
    static constexpr const char* _FETCH_ALREADY_IN_PROGRESS = "already in progress";
    static constexpr int _PRODUCTS_FETCH_ATTEMPTS = 3;

    struct Dependencies {
        std::shared_ptr<platform::store::IStore> store;
        std::shared_ptr<Core::ISaveService> save;
        std::shared_ptr<const Core::ILoading> staticData;
        std::shared_ptr<Core::IWindowService> windows;
        std::shared_ptr<Core::IRemoteConfigService> remoteConfig;
        // Absent: granted purchases are not reported for attribution.
        std::shared_ptr<IPurchaseAttribution> attribution;
        // Replays of finished transactions are a store's way of answering
        // only on Apple's; elsewhere a duplicate is an ordinary failure.
        bool isAppleStore = false;
        // The current loop when null; its real time times the same-SKU waits.
        platform::FrameLoop* loop = nullptr;
        // The game's; required.
        rx::MessageBroker* broker = nullptr;
    };

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    explicit PurchaseService(Dependencies dependencies);
    ~PurchaseService() override;
    PurchaseService(const PurchaseService&) = delete;
    PurchaseService& operator=(const PurchaseService&) = delete;

    // IPurchaseService
    rx::Observable<std::string> onAnyPurchaseSucceeded() const override { return _onAnyPurchaseSucceeded; }
    int purchasesCount() const override;
    int GetPurchaseCountInLastDays(int days) const override;
    task::Task<bool> RealMoneyPurchase(std::string offerSku, PurchaseAnalyticData purchaseAnalyticData) override;
    std::string GetPrice(const std::string& productSku) const override;
    bool IsOfferPurchased(const std::string& offerSku) const override;
    void RegisterDeliveryHandler(std::shared_ptr<IRealMoneyDeliveryHandler> handler) override;
    void RegisterSkuAliasProvider(std::shared_ptr<ISkuAliasProvider> provider) override;
    // A seller whose grant failed after its request resolved true calls this
    // before the confirm: the purchase leaves the record unsaved and the order
    // stays pending, to be delivered late on the next start.
    void ReportGrantFailed(const std::string& storeSku) override;

    // ILoading, IRetryableLoading
    const rx::IReadOnlyReactiveProperty<Core::ELoadingState>& loadingState() const override { return _loadingState; }
    void RetryLoad(bool releaseStalledAttempt) override;

    std::optional<SaveData> GetSave() override { return _purchaseServiceSaveData; }
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

    void Initialize() override;

    bool initFailed() const { return _initFailed; }
    bool productsFetched() const { return _productsFetched; }
    const std::optional<SaveData>& record() const { return _purchaseServiceSaveData; }

    std::string ToStoreSku(const std::string& sku) const;
    std::string ToBaseSku(const std::string& storeSku) const;

private:
    // A granted request's order between the grant and its confirm.
    struct AwaitingConfirm {
        platform::store::Order order;
        std::string sku;
        // The record as it was before this grant, restored when the grant fails.
        SaveData recordBefore;
        bool grantFailed = false;
    };

    static task::Task<void> InitializeAsync(PurchaseService* self, task::CancellationToken alive);
    static task::Task<bool> RequestAsync(PurchaseService* self, task::CancellationToken alive, std::string sku);
    static task::Task<void> ConfirmAfterCommit(PurchaseService* self, task::CancellationToken alive,
                                               std::shared_ptr<AwaitingConfirm> awaiting);

    void SubscribeStore();
    void StartStore();
    void FetchProducts();
    void FailStart(const std::string& reason);
    void HandleRetryFailed(std::exception_ptr error);
    void HandleProductsFetched();
    void HandleProductsFetchFailed(const platform::store::ProductFetchFailure& failure);

    void HandlePending(const platform::store::Order& order);
    void GrantOutOfBand(const platform::store::Order& order, const std::string& sku, const std::string& baseSku,
                        IRealMoneyDeliveryHandler& handler);
    void HandleFailed(const platform::store::FailedOrder& failed);
    void HandleReplay(const std::string& sku);
    void HandleDeferred(const platform::store::Order& order);
    void HandleConfirmFailed(const platform::store::FailedOrder& failed);
    void RecordPurchase(const platform::store::Order& order, const std::string& sku);
    void ConfirmWithStore(const platform::store::Order& order, const std::string& sku);
    void ResolveRequest(bool result);
    bool IsRequestInFlight() const;
    double SecondsSinceConfirm(const std::string& sku) const;
    IRealMoneyDeliveryHandler* FindHandler(const std::string& baseSku) const;
    void PublishFailed(const std::string& sku, const PurchaseAnalyticData* context, std::string reason);
    void PublishSucceed(const std::string& sku, const PurchaseAnalyticData& context);
    template <class Message>
    void Publish(const Message& message);

    Dependencies _deps;
    platform::FrameLoop* _loop;
    rx::MessageBroker& _broker;
    rx::ReactiveProperty<Core::ELoadingState> _loadingState{Core::ELoadingState::None};
    rx::Subject<std::string> _onAnyPurchaseSucceeded;
    std::optional<std::vector<platform::store::ProductDefinition>> _productDefinitions;
    std::optional<PurchaseAnalyticData> _processingOfferAnalyticData;
    std::string _processingOfferSku;
    bool _productsFetched = false;
    std::optional<SaveData> _purchaseServiceSaveData;
    std::optional<task::CompletionSource<bool>> _purchaseTaskSource;
    std::shared_ptr<AwaitingConfirm> _orderAwaitingConfirm;
    // Granted requests whose confirm waits for the next frame.
    std::vector<std::shared_ptr<AwaitingConfirm>> _confirmsAwaiting;
    std::map<std::string, double> _lastConfirmTimeBySku;
    std::set<std::string> _replayMessagedSkus;
    std::set<std::string> _refusedDeliveryReported;
    std::vector<std::shared_ptr<IRealMoneyDeliveryHandler>> _deliveryHandlers;
    std::shared_ptr<ISkuAliasProvider> _skuAliasProvider;
    Core::RetryGuard _retryGuard;
    bool _initFailed = false;
    rx::CompositeDisposable _subscriptions;
    task::CancellationTokenSource _alive;
};

} // namespace Orchardy::Scripts::Shop

#pragma once
#include "core/save/IManualPersistent.h"
#include "orders/EMostPotentialOrderStatus.h"
#include "orders/EOrderStatus.h"
#include "orders/IOrdersService.h"
#include "orders/CollectOrderRewardHelperData.h"
#include "orders/IngredientData.h"
#include "orders/OrderPanelConfig.h"
#include "platform/rx/Subject.h"
#include "orders/OrdersServiceSaveData.h"
#include "platform/core/FrameLoop.h"
#include "platform/core/Random.h"
#include "platform/di/IDisposable.h"
#include "platform/di/IInitializable.h"
#include "platform/rx/CompositeDisposable.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Data {
struct StaticOrderV2;
enum class EStaticOrderDifficulty;
}

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::Core {
class PersistentRegistry;
}
namespace Orchardy::Scripts::Collections {
class IStickerCollectionService;
}
namespace Orchardy::Scripts::Data {
class IStaticDataService;
}
namespace Orchardy::Scripts::MergeField {
class MergeFieldConfig;
class IItemProgressService;
class IReadOnlyMergeFieldState;
} // namespace Orchardy::Scripts::MergeField
namespace Orchardy::Scripts::Shop {
class IShopService;
}
namespace Orchardy::Scripts::Progress {
class IPlayerProgressService;
}
namespace Orchardy::Scripts::Rewards {
class ICurrencyService;
class IRewardPromise;
class IRewardService;
} // namespace Orchardy::Scripts::Rewards
namespace Orchardy::Scripts::Core {
class ISaveService;
}

namespace Orchardy::Scripts::Orders {

class IItemStorageService;
class OrderServiceFacade;
class OrdersIngredientsStateResolver;
class RandomOrderGenerator;

// The customer orders of one merge screen: created from the level's static
// orders, then at random; every ordinary order promises its coins at once.
// Saved as "OrdersService".
class OrdersService final : public IOrdersService,
                            public std::enable_shared_from_this<OrdersService>,
                            public Core::ManualPersistent<OrdersServiceSaveData>,
                            public di::IInitializable,
                            public di::IDisposable {
public:
    using SaveData = OrdersServiceSaveData;

    struct Dependencies {
        std::shared_ptr<Rewards::ICurrencyService> currencyService;
        std::shared_ptr<const MergeField::MergeFieldConfig> mergeFieldConfig;
        std::shared_ptr<const Data::IStaticDataService> staticDataService;
        std::shared_ptr<MergeField::IItemProgressService> itemProgress;
        std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState;
        // Absent: no ingredient counts as stored.
        std::shared_ptr<const IItemStorageService> itemStorage;
        // Absent: no ingredient is for sale.
        std::shared_ptr<Shop::IShopService> shop;
        std::shared_ptr<OrderServiceFacade> facade;
        // Absent: no order is created automatically (logged).
        std::shared_ptr<const Progress::IPlayerProgressService> playerProgress;
        // Absent: no static order carries a sticker pack.
        std::shared_ptr<Collections::IStickerCollectionService> stickerCollection;
        rx::MessageBroker* broker = nullptr;
        std::shared_ptr<platform::Random> random;
        // Absent: extra rewards of a claim are not granted (logged).
        std::shared_ptr<Rewards::IRewardService> rewardService;
        // Absent: a claim is not saved at once.
        std::shared_ptr<Core::ISaveService> saveService;
        // The delays of the reward groups; a fresh configuration (one delay of 0) when none is given.
        std::shared_ptr<const OrderPanelConfig> panelConfig;
        // The loop whose frames resolve the orders' states; the current one when none is given.
        platform::FrameLoop* frameLoop = nullptr;
    };

    explicit OrdersService(Dependencies dependencies);
    ~OrdersService() override;
    OrdersService(const OrdersService&) = delete;
    OrdersService& operator=(const OrdersService&) = delete;

    static void RegisterPersistence(Core::PersistentRegistry& registry);

    // IOrdersService
    const OrdersDictionary& ordersRx() const override { return _ordersRx; }
    const rx::IReadOnlyReactiveProperty<bool>& isOutOfOrdersEnabledRx() const override { return _isOutOfOrdersEnabledRx; }
    const rx::ReactiveCollection<std::shared_ptr<OrderData>>& externalOrdersRx() const override { return _externalOrders; }
    const rx::IReadOnlyReactiveProperty<int32_t>& mostPotentialOrderRx() const override { return _mostPotentialOrderRx; }
    const rx::IReadOnlyReactiveProperty<int32_t>& preparedMatchedOrderRx() const override { return _preparedMatchedOrderRx; }
    EMostPotentialOrderStatus GetMostPotentialOrderStatus(std::optional<std::vector<int32_t>>& itemsToCompleteOrder) const override;
    // The board's order that matches `order` best (the last of equal scores); false on an empty board.
    bool ClosestMatch(const OrderData& order, int32_t& matchedOrderId) const;
    rx::Observable<CollectOrderRewardHelperData> onCollectRewardRx() const override { return _onCollectReward.AsObservable(); }
    rx::Observable<int32_t> onOrderCompletedRx() const override { return _onOrderCompleted.AsObservable(); }
    void CompleteOrder(int32_t orderId) override;
    void CompleteExternalOrder(const std::shared_ptr<OrderData>& order) override;
    void RemoveOrder(int32_t orderId) override;
    std::shared_ptr<OrderData> CreateCustomOrder(const std::vector<std::string>& requirements, const std::string& clientId,
                                                 const std::string& orderName, int32_t overrideCraftTime,
                                                 bool isSpecial) override;
    std::shared_ptr<OrderData> CreateExternalOrder(const std::vector<std::string>& itemIds, const std::string& name) override;
    void RemoveExternalOrder(const std::shared_ptr<OrderData>& order) override;

    // One random order for a random client (`overrideClientId` replaces it when given).
    void CreateRandomOrder(const std::string& overrideClientId = "");
    // `requirements` level-1 items of the plant chain.
    void CreateSimplestOrder(int32_t requirements, const std::string& overrideClientId = "");
    void GenerateRandomOrders(int32_t count, bool isSimplest, const std::string& clientId = "");
    // The creation rules: the level's static orders by difficulty, then random ones.
    void CreateNewOrdersIfNeed();
    int32_t orderCounter() const { return _orderCounter; }
    const std::vector<int32_t>& createdStaticOrders() const { return _createdStaticOrders; }

    // Resolves what changed since the last frame: ingredient states, then the order on the pot cells.
    void Update();

    // di hooks
    void Initialize() override;
    void Dispose() override;

    // persistence
    std::optional<SaveData> GetSave() override;
    void LoadSave(const SaveData& save, int saveVersion) override;
    void LoadDefaults() override;

private:
    std::shared_ptr<OrderData> CreateOrderData(int32_t orderId, int32_t staticOrderId, Data::EStaticOrderDifficulty difficulty,
                                               const std::vector<Rewards::RewardData>* extraRewards,
                                               const std::vector<std::string>& itemIds, const std::string& clientId,
                                               const std::string& name, int32_t overrideCraftTime, bool isSpecial) const;
    std::shared_ptr<OrderData> CreateOrderDataOfCategory(int32_t orderId, int32_t requirements, int32_t tier,
                                                         const std::string& categoryId, const std::string& clientId) const;
    void HandleNewOrder(const std::shared_ptr<OrderData>& order);
    void DiscoverItems(const OrderData& order);
    void AddCoinReward(const std::shared_ptr<OrderData>& order);
    void AdvanceOrderCounter();
    void AddNewOrder(const std::shared_ptr<OrderData>& order);
    void PublishCreated(const std::shared_ptr<OrderData>& order);

    void CreateNewOrdersIfNeedUnguarded();
    void CreateStaticOrdersIfNeeded(int32_t level);
    void CreateStaticOrdersByDifficultyIfNeeded(int32_t level, Data::EStaticOrderDifficulty difficulty,
                                                const std::vector<Data::StaticOrderV2>& candidates);
    void CreateRandomOrdersIfNeeded();
    std::string RandomClient() const;
    void UpdatePotentialOrder();
    std::vector<std::shared_ptr<Rewards::IRewardPromise>> RegisterExtraRewards(const OrderData& order);
    void GrantExtraRewards(const OrderData& order, const std::vector<std::shared_ptr<Rewards::IRewardPromise>>& promises);
    void GrantDelayed(std::shared_ptr<Rewards::IRewardPromise> promise, float delay);
    std::shared_ptr<OrderData> CraftPotentialOrder(std::vector<IngredientData> ingredients) const;
    void CheckIfAnyOrderIsPrepared(std::vector<IngredientData> ingredients);
    std::vector<std::shared_ptr<const OrderData>> OpenOrders() const;
    int32_t CountNonSpecial(EOrderStatus status) const;

    Dependencies _d;
    std::unique_ptr<RandomOrderGenerator> _randomOrders;
    OrdersDictionary _ordersRx;
    rx::ReactiveCollection<std::shared_ptr<OrderData>> _externalOrders;
    rx::ReactiveProperty<bool> _isOutOfOrdersEnabledRx{false};
    rx::ReactiveProperty<int32_t> _mostPotentialOrderRx{-1};
    rx::ReactiveProperty<int32_t> _preparedMatchedOrderRx{-1};
    rx::Subject<CollectOrderRewardHelperData> _onCollectReward;
    rx::Subject<int32_t> _onOrderCompleted;
    // Claimed orders still on the board while their flights land; the record leaves them out,
    // so a claim interrupted by a quit is never paid twice.
    std::set<int32_t> _paidOrders;
    std::unique_ptr<OrdersIngredientsStateResolver> _resolver;
    platform::FrameLoop::Handle _frame;
    rx::CompositeDisposable _disposables;
    int32_t _orderCounter = 0;
    std::vector<int32_t> _createdStaticOrders;
    bool _isInitialized = false;
    bool _isIngredientStateDirty = true;
    bool _isSpecialCellsDirty = true;
};

} // namespace Orchardy::Scripts::Orders

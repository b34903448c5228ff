#pragma once
#include "orders/EMostPotentialOrderStatus.h"
#include "orders/IOrdersService.h"
#include "platform/rx/ReactiveProperty.h"

#include <memory>
#include <optional>
#include <vector>

namespace rx {
class MessageBroker;
}
namespace Orchardy::Scripts::MergeField {
class IReadOnlyMergeFieldState;
}
namespace Orchardy::Scripts::Shop {
class IShopService;
}

namespace Orchardy::Scripts::Orders {

class IItemStorageService;

// Works out, for every open order, which ingredients the player already has
// on the field or in the storage, marks the field items that serve orders,
// and picks the complete order closest to being brewed.
class OrdersIngredientsStateResolver {
public:
    OrdersIngredientsStateResolver(const OrdersDictionary& orders, rx::ReactiveProperty<int32_t>& mostPotentialOrderRx,
                                   std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> fieldState,
                                   std::shared_ptr<const IItemStorageService> itemStorage,
                                   std::shared_ptr<Shop::IShopService> shop,
                                   const rx::ReactiveCollection<std::shared_ptr<OrderData>>& externalOrders,
                                   rx::MessageBroker& broker);

    void UpdateOrderIngredientsState();
    void SyncAllIngredientsWithShop();
    void SyncSingleOrderIngredientsWithShop(const OrderData& order);
    // Cell indexes in `itemsToCompleteOrder` (left empty when the status gives none).
    EMostPotentialOrderStatus GetMostPotentialOrderStatus(std::optional<std::vector<int32_t>>& itemsToCompleteOrder) const;

private:
    struct Looked {
        std::shared_ptr<OrderData> order;
        bool isExternal;
    };
    std::vector<Looked> EnumerateOpenOrders() const;

    const OrdersDictionary& _orders;
    rx::ReactiveProperty<int32_t>& _mostPotentialOrderRx;
    std::shared_ptr<const MergeField::IReadOnlyMergeFieldState> _fieldState;
    std::shared_ptr<const IItemStorageService> _itemStorage;
    std::shared_ptr<Shop::IShopService> _shop;
    const rx::ReactiveCollection<std::shared_ptr<OrderData>>& _externalOrders;
    rx::MessageBroker& _broker;
};

} // namespace Orchardy::Scripts::Orders

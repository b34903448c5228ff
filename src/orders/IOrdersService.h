#pragma once
#include "orders/EMostPotentialOrderStatus.h"
#include "orders/SlotReactiveDictionary.h"
#include "platform/rx/IReadOnlyReactiveProperty.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveCollection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orchardy::Scripts::Orders {

class OrderData;
struct CollectOrderRewardHelperData;

using OrdersDictionary = SlotReactiveDictionary<int32_t, std::shared_ptr<OrderData>>;

// The orders of the merge screen's board, by order id, and the orders other
// features create on it.
class IOrdersService {
public:
    virtual ~IOrdersService() = default;
    // Enumerated in board order: a new order takes the slot of the last removed one.
    virtual const OrdersDictionary& ordersRx() const = 0;
    // The complete order closest to being brewed, -1 for none; resolved in the frame after a change.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& mostPotentialOrderRx() const { Missing("mostPotentialOrderRx"); }
    // The open order the items on the three pot cells prepare, -1 for none.
    virtual const rx::IReadOnlyReactiveProperty<int32_t>& preparedMatchedOrderRx() const { Missing("preparedMatchedOrderRx"); }
    // One emission per claim that committed rewards; the panel flies them and removes the order.
    virtual rx::Observable<CollectOrderRewardHelperData> onCollectRewardRx() const { Missing("onCollectRewardRx"); }
    virtual const rx::IReadOnlyReactiveProperty<bool>& isOutOfOrdersEnabledRx() const { Missing("isOutOfOrdersEnabledRx"); }
    // The id of every completed order, external ones included.
    virtual rx::Observable<int32_t> onOrderCompletedRx() const { Missing("onOrderCompletedRx"); }
    virtual const rx::ReactiveCollection<std::shared_ptr<OrderData>>& externalOrdersRx() const { Missing("externalOrdersRx"); }
    // Pays a brewed order of the board: commits its rewards, grants its extras in step with their flights.
    virtual void CompleteOrder(int32_t orderId) { (void)orderId, Missing("CompleteOrder"); }
    // Unknown ids change nothing; order creation runs again either way.
    virtual void RemoveOrder(int32_t orderId) { (void)orderId, Missing("RemoveOrder"); }
    virtual std::shared_ptr<OrderData> CreateCustomOrder(const std::vector<std::string>& requirements,
                                                         const std::string& clientId, const std::string& orderName,
                                                         int32_t overrideCraftTime, bool isSpecial) {
        (void)requirements, (void)clientId, (void)orderName, (void)overrideCraftTime, (void)isSpecial;
        Missing("CreateCustomOrder");
    }
    // An order of the staged event, held outside the board and never saved.
    virtual std::shared_ptr<OrderData> CreateExternalOrder(const std::vector<std::string>& itemIds, const std::string& name) {
        (void)itemIds, (void)name;
        Missing("CreateExternalOrder");
    }
    virtual void RemoveExternalOrder(const std::shared_ptr<OrderData>& order) { (void)order, Missing("RemoveExternalOrder"); }
    // Pays an external order; the staged event presents the rewards and removes the order itself.
    virtual void CompleteExternalOrder(const std::shared_ptr<OrderData>& order) { (void)order, Missing("CompleteExternalOrder"); }
    // Where the most potential order's items are: cell indexes in `itemsToCompleteOrder` for a wrong placement.
    virtual EMostPotentialOrderStatus GetMostPotentialOrderStatus(std::optional<std::vector<int32_t>>& itemsToCompleteOrder) const {
        (void)itemsToCompleteOrder;
        Missing("GetMostPotentialOrderStatus");
    }

protected:
    // Members past the first have a body that throws, so a test double
    // provides only what its test reads; the orders service overrides them all.
    [[noreturn]] static void Missing(const char* member) {
        throw std::logic_error(std::string("these orders have no '") + member + "'");
    }
};

} // namespace Orchardy::Scripts::Orders

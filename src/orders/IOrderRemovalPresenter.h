#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Orders {

class OrderData;
// The order's card on the orders panel.
class OrderView;

// An effect that plays on an order's card before the card is removed (an event
// feature marking its order, say). The panel waits for every one of them.
class IOrderRemovalPresenter {
public:
    virtual ~IOrderRemovalPresenter() = default;
    // `view` is the card of `order`; the panel keeps it alive until the task ends.
    virtual task::Task<void> PlayBeforeRemoval(const OrderData& order, OrderView* view) = 0;
};

} // namespace Orchardy::Scripts::Orders

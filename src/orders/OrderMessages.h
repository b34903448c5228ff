#pragma once
#include <memory>

namespace Orchardy::Scripts::Orders {

class IOrdersService;

// Published when an order card's claim button is pressed.
struct CompleteOrderButtonClickedMessage {};
// Published after every resolution of the ingredient states.
struct OrderIngredientsStateChangedMessage {};

// Lets app-wide features reach the scene's orders while the merge screen
// lives: the service itself when it starts, none when it goes.
struct OrderServiceLifecycleMessage {
    std::shared_ptr<IOrdersService> orderService;
    bool operator==(const OrderServiceLifecycleMessage&) const = default;
};

} // namespace Orchardy::Scripts::Orders

#pragma once
#include "platform/task/Task.h"

#include <memory>

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Orders {

class OrderData;
class OrderView;

// Makes the orders panel's cards and takes them back.
class IOrderViewFactory {
public:
    virtual ~IOrderViewFactory() = default;
    // Where new cards go.
    virtual void SetParent(platform::scene::Node* parent) = 0;
    // A card set up for the order; null when none could be made. The client's
    // avatar may arrive after the card.
    virtual task::Task<OrderView*> Create(std::shared_ptr<OrderData> order) = 0;
    // Lets the card's avatar go and destroys the card.
    virtual void Recycle(OrderView* view) = 0;
};

} // namespace Orchardy::Scripts::Orders

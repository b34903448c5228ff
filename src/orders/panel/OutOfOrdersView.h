#pragma once
#include "ui/views/InnerView.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::Orders {

class IOrdersService;

// The notice on the orders panel while the board has run out of orders and
// no order is open on it.
class OutOfOrdersView final : public Core::InnerView<> {
public:
    OutOfOrdersView() = default;
    explicit OutOfOrdersView(platform::scene::ComponentSettings&) {}

    void Construct(const IOrdersService* ordersService) { _ordersService = ordersService; }
    using InnerView::Setup;
    void Setup() override;
    void SetViewState();

private:
    const IOrdersService* _ordersService = nullptr;
};

} // namespace Orchardy::Scripts::Orders

#include "orders/panel/OutOfOrdersView.h"

#include "orders/IOrdersService.h"

#include "platform/scene/Node.h"

namespace Orchardy::Scripts::Orders {

void OutOfOrdersView::Setup() {
    InnerView::Setup();
    if (!_ordersService) {
        node().SetActive(false);
        return;
    }
    collector().Add(_ordersService->isOutOfOrdersEnabledRx().Subscribe([this](const bool&) { SetViewState(); }));
    // The service's flag outlives its static orders: random orders may already be open.
    collector().Add(_ordersService->ordersRx().ObserveCountChanged().Subscribe([this](const size_t&) { SetViewState(); }));
    SetViewState();
}

void OutOfOrdersView::SetViewState() {
    node().SetActive(_ordersService && _ordersService->isOutOfOrdersEnabledRx().Value() &&
                     _ordersService->ordersRx().Count() == 0);
}

} // namespace Orchardy::Scripts::Orders

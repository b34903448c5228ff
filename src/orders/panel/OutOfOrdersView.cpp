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
    SetViewState();
}

void OutOfOrdersView::SetViewState() {
    node().SetActive(_ordersService && _ordersService->isOutOfOrdersEnabledRx().Value());
}

} // namespace Orchardy::Scripts::Orders

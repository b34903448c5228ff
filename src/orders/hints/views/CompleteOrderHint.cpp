/*
 * Finds the most recently completed order, scrolls the orders panel to its card and keeps the
 * click pointer over that card's button. TryShow starts Showing without waiting for it. Once the
 * scroll ends, Showing stores _orderId, and from then on Update re-places the pointer until Hide
 * resets the id to -1.
 */
#include "orders/hints/views/CompleteOrderHint.h"

#include "orders/IOrdersService.h"
#include "orders/OrderData.h"
#include "orders/hints/views/ClickHintEffect.h"
#include "orders/panel/IOrdersPanelView.h"
#include "core/reporting/DebugExtension.h"

#include "platform/tween/TweenTask.h"

#include <algorithm>
#include <vector>

namespace Orchardy::Scripts::Orders {

bool CompleteOrderHint::TryShow() {
    if (!_ordersService) return false;
    std::vector<std::shared_ptr<OrderData>> orders;
    for (const auto& [id, order] : _ordersService->ordersRx())
        if (order) orders.push_back(order);
    // Newest status change first, so the search below meets the latest completed order: with
    // completed orders stamped 10 and 20 and an open one at 30, it picks 20.
    std::stable_sort(orders.begin(), orders.end(), [](const auto& a, const auto& b) {
        return a->statusUpdateTimestamp() > b->statusUpdateTimestamp();
    });
    const auto completed = std::find_if(orders.begin(), orders.end(),
                                        [](const auto& order) { return order->status() == EOrderStatus::Completed; });
    if (completed == orders.end()) return false;
    Core::DebugExtension::ForgetWithReport(Showing(destroyCancellationToken(), (*completed)->id()));
    return true;
}

task::Task<void> CompleteOrderHint::Showing(task::Lifetime life, int32_t orderId) {
    IOrderView* view = nullptr;
    if (!_ordersPanel || !_ordersPanel->TryGetOrderView(orderId, view) || !view) co_return;
    if (_snapTween.IsActive()) _snapTween.Kill(true);
    _snapTween = _ordersPanel->SnapTo(*view);
    if (_snapTween.IsActive()) co_await platform::tween::AsTask(_snapTween, life.token());
    _orderId = orderId;
    Place();
}

// Looks the card up anew on each call, as the panel may have changed since; if the card or its
// button is missing, the pointer is left as it was.
void CompleteOrderHint::Place() {
    IOrderView* view = nullptr;
    if (!_clickHintVfx || !_ordersPanel || !_ordersPanel->TryGetOrderView(_orderId, view) || !view) return;
    platform::ui::RectTransform* button = view->completeButton();
    if (!button) return;
    const platform::Vector2 at = PlacementOver(*button);
    if (_clickHintVfx->isPlaying())
        _clickHintVfx->MoveTo(at);
    else
        _clickHintVfx->PlayAt(at);
}

void CompleteOrderHint::Update() {
    if (_orderId >= 0) Place();
}

void CompleteOrderHint::Hide() {
    if (_snapTween.IsActive()) _snapTween.Kill(true);
    // Without this reset the next Update would call Place and start the stopped pointer again.
    _orderId = -1;
    if (_clickHintVfx) _clickHintVfx->Stop();
}

} // namespace Orchardy::Scripts::Orders

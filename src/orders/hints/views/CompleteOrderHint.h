#pragma once
#include "orders/hints/views/HintView.h"

#include "platform/task/Lifetime.h"
#include "platform/task/Task.h"
#include "platform/tween/Tween.h"

#include <cstdint>

namespace Orchardy::Scripts::Orders {

class IOrdersPanelView;
class IOrdersService;

// Points at the claim button of the order whose status turned Completed
// last, after bringing its card into view. It counts as shown even when the
// panel has no card for that order.
class CompleteOrderHint : public HintView {
public:
    using HintView::HintView;

    void Construct(IOrdersService* ordersService) { _ordersService = ordersService; }
    void SetOrdersPanel(IOrdersPanelView* panel) { _ordersPanel = panel; }

    bool TryShow() override;
    void Hide() override;

    // The order pointed at; -1 while no card is.
    int32_t orderId() const { return _orderId; }

protected:
    void Update() override;

private:
    task::Task<void> Showing(task::Lifetime life, int32_t orderId);
    void Place();

    IOrdersService* _ordersService = nullptr;
    IOrdersPanelView* _ordersPanel = nullptr;
    int32_t _orderId = -1;
    platform::tween::Tween _snapTween;
};

} // namespace Orchardy::Scripts::Orders

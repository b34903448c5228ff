/*
 * Subscribes to the order service on activation and reports 1 per completed order, ignoring the
 * delivered number.
 */
#include "quests/weekly_goals/CompleteOrdersTaskController.h"

#include "orders/IOrdersService.h"

namespace Orchardy::Scripts::Quests {

void CompleteOrdersTaskController::OnActivate() {
    if (!_orders) return;
    _orders->onOrderCompletedRx().Subscribe([this](int32_t) { Report(1); }).AddTo(subscriptions());
}

} // namespace Orchardy::Scripts::Quests

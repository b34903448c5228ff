/*
 * Answers the two questions of its base class: the hint is wanted when the chore is fulfilled and
 * the current day is at most 1, and its target is the panel's chores card.
 */
#include "orders/hints/views/OpenChoresHint.h"

#include "orders/panel/IOrdersPanelView.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"

namespace Orchardy::Scripts::Orders {

bool OpenChoresHint::IsWanted() const {
    return _playerProgress->isChoreFulfilledRx().Value() && _playerProgress->progressData().currentDay() <= 1;
}

platform::ui::RectTransform* OpenChoresHint::Target() const { return _ordersPanel->choreCard(); }

} // namespace Orchardy::Scripts::Orders

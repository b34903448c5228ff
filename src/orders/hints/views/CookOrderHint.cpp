/*
 * Checks that a prepared order is matched, finds the view of the active pot and plays the click
 * pointer over it.
 */
#include "orders/hints/views/CookOrderHint.h"

#include "merge_screen/tools/IPotView.h"
#include "merge_screen/tools/pots/IPotTableService.h"
#include "merge_screen/tools/pots/PotData.h"
#include "orders/IOrdersService.h"
#include "orders/hints/views/ClickHintEffect.h"

#include "platform/scene/Node.h"

namespace Orchardy::Scripts::Orders {

bool CookOrderHint::TryShow() {
    // The value -1 stands for no matched order.
    if (!_ordersService || _ordersService->preparedMatchedOrderRx().Value() == -1) return false;
    if (!_potTableService || !_potTableRenderer || !_clickHintVfx) return false;
    const auto& pot = _potTableService->activePotRx().Value();
    MergeScreen::Tools::IPotView* view = pot ? _potTableRenderer->Item(pot->posIndex()) : nullptr;
    if (!view) return false;
    // The point is worked out once, here; this class has no Update of its own to move the pointer
    // later.
    _clickHintVfx->PlayAt(WorldToScreen(view->transform().position()));
    return true;
}

void CookOrderHint::Hide() {
    if (_clickHintVfx) _clickHintVfx->Stop();
}

} // namespace Orchardy::Scripts::Orders

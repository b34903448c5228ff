/*
 * Supplies the two answers that its base class asks for, whether the hint is wanted now and which
 * rectangle to point at.
 */
#include "orders/hints/views/TakeRewardHint.h"

#include "merge_screen/views/MergeFieldRewardView.h"
#include "orders/panel/IOrdersPanelView.h"
#include "progress/IPlayerProgressService.h"
#include "progress/days/IPlayerProgressStateData.h"
#include "rewards/service/IPendingRewardService.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Orders {

bool TakeRewardHint::IsWanted() const {
    // The service is tested first because the last condition calls it. Day 2 still passes, day 3
    // does not.
    return _pendingRewardService && _playerProgress->progressData().currentDay() <= 2 &&
           !_pendingRewardService->mergeFieldPendingRewards().empty();
}

platform::ui::RectTransform* TakeRewardHint::Target() const {
    MergeScreen::MergeFieldRewardView* box = _ordersPanel->mergeFieldRewardView();
    // Null when the panel has no reward box or the box's node has no RectTransform.
    return box ? box->node().GetComponent<platform::ui::RectTransform>() : nullptr;
}

} // namespace Orchardy::Scripts::Orders

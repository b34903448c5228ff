/*
 * Reports 1 for each purchase the shop service announces as succeeded, without looking at the
 * delivered string.
 */
#include "quests/weekly_goals/MakePurchasesTaskController.h"

#include "shop/purchases/IPurchaseService.h"

namespace Orchardy::Scripts::Quests {

void MakePurchasesTaskController::OnActivate() {
    if (!_purchases) return;
    _purchases->onAnyPurchaseSucceeded().Subscribe([this](const std::string&) { Report(1); }).AddTo(subscriptions());
}

} // namespace Orchardy::Scripts::Quests

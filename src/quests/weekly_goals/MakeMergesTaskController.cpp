/*
 * Subscribes to the merge field's merged-items stream on activation and reports 1 per event,
 * whatever it carries.
 */
#include "quests/weekly_goals/MakeMergesTaskController.h"

#include "merge_field/service/MergeFieldService.h"

namespace Orchardy::Scripts::Quests {

void MakeMergesTaskController::OnActivate() {
    if (!_field) return;
    _field->streams().cellItemsMergedRx.AsObservable().Subscribe([this](const auto&) { Report(1); }).AddTo(subscriptions());
}

} // namespace Orchardy::Scripts::Quests

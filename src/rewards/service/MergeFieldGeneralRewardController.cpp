/*
 * Places the granted items on the field one at a time and puts the remainder on the pending-reward
 * stack as one record. Paying happens before the grant is applied and completion is requested
 * after it. The shared gateway carries both the way to the field and a flag that tells other
 * features where the latest grant ended up.
 */
#include "rewards/service/MergeFieldGeneralRewardController.h"

#include "data/static_data/IStaticDataService.h"
#include "merge_field/ItemDescriptorsRepository.h"
#include "platform/core/Log.h"
#include "platform/di/Resolver.h"
#include "rewards/records/LegacyRewardDataConverter.h"
#include "rewards/service/IPendingRewardService.h"
#include "rewards/service/MergeFieldPlacementGateway.h"
#include "rewards/service/RewardPromise.h"

namespace Orchardy::Scripts::Rewards {

MergeFieldGeneralRewardController::MergeFieldGeneralRewardController(
    std::shared_ptr<MergeFieldPlacementGateway> gateway, std::shared_ptr<IPendingRewardService> pendingRewards,
    std::shared_ptr<Data::IStaticDataService> staticData)
    : _gateway(std::move(gateway)), _pendingRewardService(std::move(pendingRewards)),
      _staticDataService(std::move(staticData)) {}

std::shared_ptr<MergeFieldGeneralRewardController> MergeFieldGeneralRewardController::Create(
    di::Resolver& resolver, IRewardService& service, std::shared_ptr<RewardPromise> promise) {
    auto controller = std::make_shared<MergeFieldGeneralRewardController>(
        resolver.Resolve<MergeFieldPlacementGateway>(), resolver.Resolve<IPendingRewardService>(),
        resolver.Resolve<Data::IStaticDataService>());
    controller->Construct(service, std::move(promise));
    return controller;
}

void MergeFieldGeneralRewardController::OnBeforeGrantApply() {
    // Cleared ahead of the early returns, so an unknown id or an empty count cannot leave the
    // previous grant's answer standing.
    if (_gateway) _gateway->lastGrantWentToPending = false;
    const std::string& id = _promise->data().id();
    const int count = _promise->data().count();
    // An unknown id drops the whole count before it reaches the field or the stack. The promise is
    // not skipped here, so it goes on to the after-grant hook.
    if (!IsKnownItem(id)) {
        platform::Log::Error("[MergeFieldGeneralRewardController] Unknown item id '{}' x{} — dropped (check the "
                             "generator/order sheet rows).",
                             id, count);
        return;
    }
    // Without this, a count of -1 would differ from the 0 items placed and would send a negative
    // record to the stack.
    if (count < 1) return;

    const int placed = PlaceOnField(id, count);
    if (placed == count) return;
    // With a count of 5 and 3 placed, one record with count 2 goes to the stack, which splits it
    // into single items. It is rebuilt as "General" because that is the type the stack knows field
    // items by.
    _pendingRewardService->AddReward(LegacyRewardDataConverter::ToLegacy(RewardData(id, count - placed, "General")));
    if (_gateway) _gateway->lastGrantWentToPending = true;
}

void MergeFieldGeneralRewardController::OnAfterGrantApply() { _promise->Complete(); }

bool MergeFieldGeneralRewardController::IsKnownItem(const std::string& id) const {
    return _staticDataService->itemDescriptors().descriptors().contains(id);
}

// The first refusal ends placing: the field has no room for the rest either.
int MergeFieldGeneralRewardController::PlaceOnField(const std::string& id, int count) const {
    if (!_gateway) return 0;
    int placed = 0;
    while (placed < count && _gateway->TryPlace(id)) ++placed;
    return placed;
}

} // namespace Orchardy::Scripts::Rewards

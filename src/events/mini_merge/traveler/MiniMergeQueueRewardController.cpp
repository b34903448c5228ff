/*
 * Puts a rewarded item onto the active traveler run's waiting stack. Create() resolves the event
 * directory and passes the service and promise on through Construct(); the two grant hooks then do
 * the work. The first queues or drops the item, and the second completes the promise itself if the
 * item was dropped, with _isDropped carrying the outcome between them.
 */
#include "events/mini_merge/traveler/MiniMergeQueueRewardController.h"

#include "events/mini_merge/directory/MiniMergeEventDirectory.h"
#include "events/mini_merge/traveler/MiniMergeTravelerEvent.h"
#include "rewards/service/RewardPromise.h"

#include "platform/core/Log.h"
#include "platform/di/Resolver.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

MiniMergeQueueRewardController::MiniMergeQueueRewardController(std::shared_ptr<MiniMergeEventDirectory> directory)
    : _directory(std::move(directory)) {}

std::shared_ptr<MiniMergeQueueRewardController> MiniMergeQueueRewardController::Create(di::Resolver& resolver,
                                                                                        Rewards::IRewardService& service,
                                                                                        std::shared_ptr<Rewards::RewardPromise> promise) {
    auto controller = std::make_shared<MiniMergeQueueRewardController>(resolver.Resolve<MiniMergeEventDirectory>());
    controller->Construct(service, std::move(promise));
    return controller;
}

void MiniMergeQueueRewardController::OnBeforeGrantApply() {
    const Rewards::RewardData& reward = _promise->data();
    // A null directory, no active event and an event of another kind all give null here and lead
    // to the same drop.
    auto* traveler = _directory ? dynamic_cast<MiniMergeTravelerEvent*>(_directory->active()) : nullptr;
    if (traveler) {
        traveler->EnqueueItem(reward.id(), reward.count());
        return;
    }
    platform::Log::Warning("[MiniMergeQueueRewardController] No active MiniMergeTravelerEvent to receive item '{}' x{} — dropped (event "
                           "ended; its stash already paid the board value).",
                           reward.id(), reward.count());
    // Read by OnAfterGrantApply(); for a queued item the flag stays false and the promise is left
    // open there.
    _isDropped = true;
}

void MiniMergeQueueRewardController::OnAfterGrantApply() {
    // The item's flight is the orders panel's; a dropped item has nothing to show.
    if (_isDropped) _promise->Complete();
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge

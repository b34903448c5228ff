/*
 * Turns one tower room reward into the story step that unlocks the room. The base class picks the
 * rewards, calls MakeStep for each, runs the returned step and settles the reward afterwards; only
 * the content of the step is decided here.
 */
#include "rewards/flights/CollectRoomUnlockRewardAnimationController.h"

#include "core/save/ISaveService.h"
#include "platform/di/Resolver.h"
#include "rewards/grant/TowerRoomUnlockStepData.h"
#include "rewards/service/IRewardPromise.h"
#include "story/service/IStoryService.h"

namespace Orchardy::Scripts::Rewards {

std::shared_ptr<CollectRoomUnlockRewardAnimationController> CollectRoomUnlockRewardAnimationController::Create(
    di::Resolver& resolver) {
    // Optional here: the save (no preferences store).
    return std::make_shared<CollectRoomUnlockRewardAnimationController>(resolver.Resolve<Story::IStoryService>(),
                                                                        resolver.TryResolve<Core::ISaveService>());
}

CollectRoomUnlockRewardAnimationController::CollectRoomUnlockRewardAnimationController(
    std::shared_ptr<Story::IStoryService> storyService, std::shared_ptr<Core::ISaveService> saveService)
    : CollectStoryStepRewardAnimationController(std::move(storyService), std::move(saveService)) {}

std::shared_ptr<CollectStoryStepRewardAnimationController::StepData>
CollectRoomUnlockRewardAnimationController::MakeStep(const Promises& rewards) const {
    // The base keeps its one step per reward for this kind, so the list holds a single promise. An
    // empty list would break front().
    const std::string& roomId = rewards.front()->data().id();
    auto step = std::make_shared<Story::StepControllers::Data::TowerRoomUnlockStepData>();
    // A room id of "attic" gives the step id "RoomUnlock_attic", while roomId keeps the bare
    // "attic".
    step->id = "RoomUnlock_" + roomId;
    step->roomId = roomId;
    PlayInTower(*step);
    return step;
}

} // namespace Orchardy::Scripts::Rewards

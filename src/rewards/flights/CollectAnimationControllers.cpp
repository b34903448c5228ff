/*
 * Binds the collect-animation types to the controller classes that play them. Currency, XP and
 * general rewards have their own entries beside the room unlock, cleanup, renovation and story
 * ones. Only the class is passed, as a template argument, so no controller is built in this code.
 */
#include "rewards/flights/CollectAnimationControllers.h"

#include "rewards/flights/CollectCleanupRewardAnimationController.h"
#include "rewards/flights/CollectRenovationRewardAnimationController.h"
#include "rewards/flights/CollectRewardAnimationController.h"
#include "rewards/flights/CollectRoomUnlockRewardAnimationController.h"
#include "rewards/flights/CollectStoryMessengerRewardAnimationController.h"
#include "rewards/flights/CollectXpAnimationController.h"
#include "rewards/flights/CurrencyCollectAnimationController.h"
#include "rewards/presentation/CollectAnimationSettings.h"

namespace Orchardy::Scripts::Rewards {

void CollectAnimationControllers::Register(RewardGrantedAnimationControllerFactory& factory) {
    factory.Register<CollectRewardAnimationController>(CollectAnimationType::GENERAL);
    // The same class serves GENERAL and FALLBACK, so a reward played under the fallback key gets
    // the general flight. A change to that controller affects both keys.
    factory.Register<CollectRewardAnimationController>(CollectAnimationType::FALLBACK);
    factory.Register<CurrencyCollectAnimationController>(CollectAnimationType::CURRENCY);
    factory.Register<CollectXpAnimationController>(CollectAnimationType::XP);
    factory.Register<CollectRoomUnlockRewardAnimationController>(CollectAnimationType::ROOM_UNLOCK);
    factory.Register<CollectCleanupRewardAnimationController>(CollectAnimationType::CLEANUP);
    factory.Register<CollectRenovationRewardAnimationController>(CollectAnimationType::RENOVATION);
    factory.Register<CollectStoryMessengerRewardAnimationController>(CollectAnimationType::STORY);
}

} // namespace Orchardy::Scripts::Rewards

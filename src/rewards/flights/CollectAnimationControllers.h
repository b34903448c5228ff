#pragma once
#include "rewards/presentation/RewardGrantedAnimationControllerFactory.h"

namespace Orchardy::Scripts::Rewards {

// Puts the flight and story-step controllers under their collect-animation
// keys; the composition root calls it once when it builds the factory.
struct CollectAnimationControllers {
    static void Register(RewardGrantedAnimationControllerFactory& factory);
};

} // namespace Orchardy::Scripts::Rewards

#pragma once
#include "rewards/presentation/ICollectRewardAnimationController.h"
#include "rewards/service/AbstractFactory.h"

namespace Orchardy::Scripts::Rewards {

// Collect-animation controllers by the key of the presenters' collect settings
// ("currency", "xp", ...); the flights register their keys.
using RewardGrantedAnimationControllerFactory = AbstractFactory<ICollectRewardAnimationController>;
using IRewardGrantedAnimationControllerFactory = IAbstractFactory<ICollectRewardAnimationController>;

} // namespace Orchardy::Scripts::Rewards

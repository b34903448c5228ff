#pragma once
#include "rewards/presentation/info/IRewardInfoController.h"
#include "rewards/service/AbstractFactory.h"

namespace Orchardy::Scripts::Rewards {

// Info controllers by the presentation entries' `infoType`; a new one per
// reward cell, so each cell's open flag is its own.
using RewardInfoControllerFactory = AbstractFactory<IRewardInfoController>;
using IRewardInfoControllerFactory = IAbstractFactory<IRewardInfoController>;

} // namespace Orchardy::Scripts::Rewards

#pragma once
#include "rewards/presentation/info/RewardInfoControllerFactory.h"

namespace Orchardy::Scripts::Rewards {

// Puts the info controllers under their `infoType` keys ("container_tooltip",
// "item_details", "default_tooltip"); the composition root calls it once
// when it builds the factory.
struct RewardInfoControllers {
    static void Register(RewardInfoControllerFactory& factory);
};

} // namespace Orchardy::Scripts::Rewards

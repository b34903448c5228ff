#pragma once
#include "rewards/service/RewardService.h"

namespace Orchardy::Scripts::Rewards {

// Binds the reward controllers of the rewards subsystem under their type keys.
// Subsystems with controllers of their own (the mini-merge queue) register
// their keys beside these.
class DefaultRewardControllers final {
public:
    static void Register(RewardControllerFactory& factory);
};

} // namespace Orchardy::Scripts::Rewards

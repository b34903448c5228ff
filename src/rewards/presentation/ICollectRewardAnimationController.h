#pragma once
#include "platform/task/Task.h"

namespace Orchardy::Scripts::Rewards {

struct CollectRewardsGroupAnimationData;

// Flies a group of rewards; when the task ends every promise of the group
// is completed or skipped.
class ICollectRewardAnimationController {
public:
    virtual ~ICollectRewardAnimationController() = default;
    virtual task::Task<void> Play(CollectRewardsGroupAnimationData data) = 0;
};

} // namespace Orchardy::Scripts::Rewards

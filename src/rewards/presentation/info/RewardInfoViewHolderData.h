#pragma once
#include "rewards/records/RewardData.h"

#include <memory>

namespace Orchardy::Scripts::Rewards {

class IRewardInfoController;
class IRewardPresenter;

// What an info button explains and who explains it.
struct RewardInfoViewHolderData {
    RewardData rewardData;
    std::shared_ptr<IRewardPresenter> presenter;
    std::shared_ptr<IRewardInfoController> infoController;
};

} // namespace Orchardy::Scripts::Rewards

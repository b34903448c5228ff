/*
 * Ties three infoType keys to the controller classes that serve them; RewardInfoType::NONE gets no
 * controller here.
 */
#include "rewards/presentation/info/RewardInfoControllers.h"

#include "rewards/presentation/info/ContainerRewardInfoController.h"
#include "rewards/presentation/info/DefaultTooltipController.h"
#include "rewards/presentation/info/MergeItemInfoController.h"
#include "rewards/presentation/info/RewardInfoType.h"

namespace Orchardy::Scripts::Rewards {

void RewardInfoControllers::Register(RewardInfoControllerFactory& factory) {
    factory.Register<ContainerRewardInfoController>(RewardInfoType::CONTAINER_TOOLTIP);
    // Unlike a tooltip controller, this one opens windows and ignores the parent and target rects.
    factory.Register<MergeItemInfoController>(RewardInfoType::ITEM_DETAILS);
    factory.Register<DefaultTooltipController>(RewardInfoType::DEFAULT_TOOLTIP);
}

} // namespace Orchardy::Scripts::Rewards

/*
 * Binds the reward view classes to the names under which the component registry knows them. The
 * concrete headers are included here alone, so a caller needs just the registry and this one
 * function.
 */
#include "rewards/presentation/RewardViewComponents.h"

#include "rewards/presentation/ContainerContentsRewardView.h"
#include "rewards/presentation/CustomPrefabCustomRewardViewExample.h"
#include "rewards/presentation/DefaultRewardWindow.h"
#include "rewards/presentation/OnGrantRewardViewHolder.h"
#include "rewards/presentation/PendingRewardCollectorView.h"
#include "rewards/presentation/RewardCollectorView.h"
#include "rewards/presentation/RewardView.h"
#include "rewards/presentation/SimpleCustomRewardView.h"
#include "rewards/presentation/SummaryView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Rewards {

// A new reward component needs its include above and a line here. The names are plain strings that
// the compiler does not check against their users, so renaming a class must not change its string
// by accident.
void RegisterRewardViewComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<RewardView>("RewardView");
    // Base and derived holders are registered separately, each under its own name.
    registry.Register<RewardViewHolder>("RewardViewHolder");
    registry.Register<OnGrantRewardViewHolder>("OnGrantRewardViewHolder");
    registry.Register<RewardCollectorView>("RewardCollectorView");
    registry.Register<PendingRewardCollectorView>("PendingRewardCollectorView");
    registry.Register<SummaryView>("SummaryView");
    registry.Register<DefaultRewardWindow>("DefaultRewardWindow");
    registry.Register<SimpleCustomRewardView>("SimpleCustomRewardView");
    registry.Register<CustomPrefabCustomRewardViewExample>("CustomPrefabCustomRewardViewExample");
    registry.Register<ContainerContentsRewardView>("ContainerContentsRewardView");
}

} // namespace Orchardy::Scripts::Rewards

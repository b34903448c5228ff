/*
 * Ties three component names to the C++ classes behind them, so the registry can build the window,
 * its summary and its anchors by name; the summary is registered under a longer name than its
 * class carries.
 */
#include "rewards/grant/GrantRewardWindowComponents.h"

#include "rewards/grant/GrantRewardAnchorView.h"
#include "rewards/grant/GrantRewardWindow.h"
#include "rewards/grant/SummaryView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Rewards {

void RegisterGrantRewardWindowComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<GrantRewardWindow>("GrantRewardWindow");
    registry.Register<Grant::SummaryView>("GrantRewardSummaryView");
    registry.Register<GrantRewardAnchorView>("GrantRewardAnchorView");
}

} // namespace Orchardy::Scripts::Rewards

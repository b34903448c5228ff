/*
 * Registers the reward widgets under their string names and reports whether all the registrations
 * succeeded.
 */
#include "ui/rewards/RewardWidgetComponents.h"

#include "ui/rewards/AnimatedLockView.h"
#include "ui/rewards/DragSafeButton.h"
#include "ui/rewards/OneShotAnimation.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::UI {

bool RegisterRewardWidgetComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<RedNotifier>("RedNotifier");
    // The call stands to the left of && so that it still runs after an earlier failure.
    ok = registry.Register<DragSafeButton>("DragSafeButton") && ok;
    ok = registry.Register<AnimatedLockView>("AnimatedLockView") && ok;
    ok = registry.Register<OneShotAnimation>("OneShotAnimation") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::UI

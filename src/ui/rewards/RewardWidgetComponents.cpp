#include "ui/rewards/RewardWidgetComponents.h"

#include "ui/rewards/DragSafeButton.h"
#include "ui/rewards/RedNotifier.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::UI {

bool RegisterRewardWidgetComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<RedNotifier>("RedNotifier");
    ok = registry.Register<DragSafeButton>("DragSafeButton") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::UI

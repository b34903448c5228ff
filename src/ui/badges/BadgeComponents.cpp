/*
 * Makes the badge holder, its layout and the plain badge available to templates.
 */
#include "ui/badges/BadgeComponents.h"

#include "ui/badges/BadgeHolderLayout.h"
#include "ui/badges/BadgeHolderView.h"
#include "ui/badges/BadgeView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::UI {

void RegisterBadgeComponents(platform::scene::ComponentRegistry& components) {
    // Templates refer to these strings, so a renamed one must change there too.
    components.Register<BadgeHolderView>("BadgeHolderView");
    components.Register<BadgeHolderLayout>("BadgeHolderLayout");
    components.Register<BadgeView>("BadgeView");
}

} // namespace Orchardy::Scripts::UI

/*
 * Registers three layout components under the names templates use.
 */
#include "ui/layout/LayoutComponents.h"

#include "ui/layout/GridLayoutElement.h"
#include "ui/layout/TooltipView.h"
#include "ui/layout/UiPassThroughClick.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterLayoutComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<GridLayoutElement>("GridLayoutElement");
    // Register runs before ok is tested, so one taken name does not keep the later components from
    // being registered.
    ok = registry.Register<UiPassThroughClick>("UiPassThroughClick") && ok;
    ok = registry.Register<TooltipView>("TooltipView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core

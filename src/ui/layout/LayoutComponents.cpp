#include "ui/layout/LayoutComponents.h"

#include "ui/layout/GridLayoutElement.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterLayoutComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<GridLayoutElement>("GridLayoutElement");
}

} // namespace Orchardy::Scripts::Core

#include "ui/widgets/WidgetComponents.h"

#include "ui/widgets/TimerView.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterWidgetComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<TimerView>("TimerView");
}

} // namespace Orchardy::Scripts::Core

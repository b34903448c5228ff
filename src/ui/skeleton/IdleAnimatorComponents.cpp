/*
 * Ties the template name "RandomIdleAnimator" to its class, so that the registry can create the
 * component from templates.
 */
#include "ui/skeleton/IdleAnimatorComponents.h"

#include "ui/skeleton/RandomIdleAnimator.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::UI {

void RegisterIdleAnimatorComponents(platform::scene::ComponentRegistry& components) {
    components.Register<RandomIdleAnimator>("RandomIdleAnimator");
}

} // namespace Orchardy::Scripts::UI

/*
 * Registers two looping animations and joins their results into one.
 */
#include "ui/animations/AnimationComponents.h"

#include "ui/animations/RtPunchTwiceAnimation.h"
#include "ui/animations/TRotateAnimation.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Core {

bool RegisterAnimationComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<RtPunchTwiceAnimation>("RtPunchTwiceAnimation");
    // The call stands before "&& ok" so that it runs even when the first name failed.
    ok = registry.Register<TRotateAnimation>("TRotateAnimation") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Core

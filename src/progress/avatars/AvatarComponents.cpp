/*
 * Registers the avatar animators and the chore type icons with the scene's component registry
 * under their template names, and reports whether every registration succeeded.
 */
#include "progress/avatars/AvatarComponents.h"

#include "progress/avatars/AvatarAnimator.h"
#include "progress/avatars/MessengerAvatarAnimator.h"
#include "progress/windows/ChoreTypePresenters.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Progress {

bool RegisterAvatarComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<AvatarAnimator>("AvatarAnimator");
    // Register stands left of && so that it still runs after an earlier failure.
    ok = registry.Register<ChoreTypePresenters>("ChoreTypePresenters") && ok;
    return registry.Register<MessengerAvatarAnimator>("MessengerAvatarAnimator") && ok;
}

} // namespace Orchardy::Scripts::Progress

#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Progress {

// "AvatarAnimator" and "MessengerAvatarAnimator", for the avatar templates.
bool RegisterAvatarComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Progress

#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Progress {

// "AvatarAnimator" and "MessengerAvatarAnimator", for the avatar templates, and
// "ChoreTypePresenters", the chore type icons of the tower's chore bubble.
bool RegisterAvatarComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Progress

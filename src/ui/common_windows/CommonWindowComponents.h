#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "ConfirmationWindow" and "LoaderCoverWindow". The chances window
// draws common reward views, so RegisterCommonRewardViewComponents adds it.
// False when a name was taken.
bool RegisterCommonWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core

#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Core {

// Adds "ConfirmationWindow", "LoaderCoverWindow", "ProbabilityWindow" and
// "ProbabilityRewardView". False when a name was taken.
bool RegisterCommonWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Core

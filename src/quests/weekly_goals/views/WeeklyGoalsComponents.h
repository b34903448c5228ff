#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Quests {

// The weekly goals' view components, for the templates that name them.
bool RegisterWeeklyGoalsComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Quests

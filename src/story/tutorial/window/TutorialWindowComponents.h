#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Story {

// "TutorialWindow" for view templates.
bool RegisterTutorialWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Story

#include "story/tutorial/window/TutorialWindowComponents.h"

#include "story/tutorial/window/TutorialWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Story {

bool RegisterTutorialWindowComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<TutorialWindow>("TutorialWindow");
}

} // namespace Orchardy::Scripts::Story

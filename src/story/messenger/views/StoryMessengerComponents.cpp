/*
 * Registers the messenger's window and its two views with a component registry under their class
 * names, and returns true only if all three registrations succeed.
 */
#include "story/messenger/views/StoryMessengerComponents.h"

#include "story/messenger/views/StoryMessengerImageView.h"
#include "story/messenger/views/StoryMessengerView.h"
#include "story/messenger/views/StoryMessengerWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Story::Messenger {

bool RegisterStoryMessengerComponents(platform::scene::ComponentRegistry& registry) {
    bool ok = registry.Register<StoryMessengerWindow>("StoryMessengerWindow");
    // The call stands left of &&, so it runs even when an earlier one failed.
    ok = registry.Register<StoryMessengerView>("StoryMessengerView") && ok;
    ok = registry.Register<StoryMessengerImageView>("StoryMessengerImageView") && ok;
    return ok;
}

} // namespace Orchardy::Scripts::Story::Messenger

#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Story::Messenger {

// Adds "StoryMessengerWindow" and its line views "StoryMessengerView" and
// "StoryMessengerImageView". False when a name was taken.
bool RegisterStoryMessengerComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Story::Messenger

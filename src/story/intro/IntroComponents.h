/*
 * Declares the one function that adds the intro window to a component registry.
 */
#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Story::Intro {

// "IntroComicsWindow".
bool RegisterIntroComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Story::Intro

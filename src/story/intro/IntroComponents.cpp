/*
 * Makes the intro comic window known to a component registry under its class name and passes back
 * the registry's answer.
 */
#include "story/intro/IntroComponents.h"

#include "story/intro/IntroComicsWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Story::Intro {

bool RegisterIntroComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<IntroComicsWindow>("IntroComicsWindow");
}

} // namespace Orchardy::Scripts::Story::Intro

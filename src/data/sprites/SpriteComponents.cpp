/*
 * Makes the currency icon component available by name through a component registry, and passes the
 * registry's answer back to the caller.
 */
#include "data/sprites/SpriteComponents.h"

#include "data/sprites/CurrencyIconsFromAtlas.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Data::Sprites {

bool RegisterSpriteComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<CurrencyIconsFromAtlas>("CurrencyIconsFromAtlas");
}

} // namespace Orchardy::Scripts::Data::Sprites

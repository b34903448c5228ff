#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Data::Sprites {

// Adds "CurrencyIconsFromAtlas" to the registry view templates are read
// with. False when the name was taken.
bool RegisterSpriteComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Data::Sprites

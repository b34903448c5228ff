#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Collections {

// The album and set windows, their cards and page, the tower badge, and the stars shop with its offers and badge.
void RegisterAlbumComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Collections

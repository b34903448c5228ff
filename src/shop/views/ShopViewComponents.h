#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Shop {

// The shop window, its sections and cards, the out-of-gems window and the top
// panel's shop button, under their class names.
void RegisterShopViewComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Shop

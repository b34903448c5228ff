#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Orders {

// "ItemStorageWindow", "ItemStorageSlotView": the window made by the window factory.
void RegisterItemStorageWindowComponents(platform::scene::ComponentRegistry& registry);
// "ItemStorageButton", "TowerButton": the merge screen's own objects beside the field.
void RegisterItemStorageButtonComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Orders

/*
 * Binds four component classes to string names in the scene registry, split into two functions so
 * that the shelf window's pair can be registered without the merge screen's pair; each name equals
 * its class name exactly.
 */
#include "orders/storage/ItemStorageComponents.h"

#include "orders/storage/ItemStorageButton.h"
#include "orders/storage/ItemStorageSlotView.h"
#include "orders/storage/ItemStorageWindow.h"
#include "orders/storage/TowerButton.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Orders {

void RegisterItemStorageWindowComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<ItemStorageWindow>("ItemStorageWindow");
    registry.Register<ItemStorageSlotView>("ItemStorageSlotView");
}

void RegisterItemStorageButtonComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<ItemStorageButton>("ItemStorageButton");
    registry.Register<TowerButton>("TowerButton");
}

} // namespace Orchardy::Scripts::Orders

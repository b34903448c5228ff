/*
 * Enters the component types of the item, chest and quest box details windows into a component
 * registry, each under a fixed name.
 */
#include "orders/windows/DetailsWindowComponents.h"

#include "orders/windows/ChestDropDetailsWindow.h"
#include "orders/windows/DropVariantSlotView.h"
#include "orders/windows/DropVariantsSectionView.h"
#include "orders/windows/ItemCategoryDetailsWindow.h"
#include "orders/windows/ItemCommentSectionView.h"
#include "orders/windows/ItemProgressSectionView.h"
#include "orders/windows/ItemSlotPurchaseButtonView.h"
#include "orders/windows/ProducedBySectionView.h"
#include "orders/windows/ProducesSectionView.h"
#include "orders/windows/QuestBoxDetailsWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Orders {

// Each name is a string of its own, not derived from the class, so renaming a class leaves its key
// unchanged, while editing a string breaks lookups by the old name. A type added to this list also
// needs its header included above.
void RegisterDetailsWindowComponents(platform::scene::ComponentRegistry& registry) {
    registry.Register<ItemCategoryDetailsWindow>("ItemCategoryDetailsWindow");
    registry.Register<ItemProgressSectionView>("ItemProgressSectionView");
    registry.Register<ItemCommentSectionView>("ItemCommentSectionView");
    registry.Register<ProducedBySectionView>("ProducedBySectionView");
    registry.Register<ProducesSectionView>("ProducesSectionView");
    registry.Register<ItemSlotPurchaseButtonView>("ItemSlotPurchaseButtonView");
    registry.Register<ChestDropDetailsWindow>("ChestDropDetailsWindow");
    registry.Register<DropVariantsSectionView>("DropVariantsSectionView");
    registry.Register<DropVariantSlotView>("DropVariantSlotView");
    registry.Register<QuestBoxDetailsWindow>("QuestBoxDetailsWindow");
}

} // namespace Orchardy::Scripts::Orders

#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Orders {

// "ItemCategoryDetailsWindow", its sections ("ItemProgressSectionView",
// "ItemCommentSectionView", "ProducedBySectionView", "ProducesSectionView")
// and purchase button ("ItemSlotPurchaseButtonView"); "ChestDropDetailsWindow",
// "DropVariantsSectionView", "DropVariantSlotView"; "QuestBoxDetailsWindow".
void RegisterDetailsWindowComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Orders

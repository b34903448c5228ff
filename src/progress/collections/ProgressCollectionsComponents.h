#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Progress {

// Adds the collection book's views: "ProgressCollectionsButton",
// "ProgressCollectionsWindow", "ProgressCollectionsTabButtonView",
// "ProgressCollectionsTabPageView", "CategorySectionView", "ItemSlotView"
// and "SimpleItemSlotView". False when a name was taken.
bool RegisterProgressCollectionsComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Progress

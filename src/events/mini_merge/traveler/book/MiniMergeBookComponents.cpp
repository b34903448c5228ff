/*
 * Ties the collection book's component classes to the names they are registered under, in one
 * chained call that reports whether all of them succeeded.
 */
#include "events/mini_merge/traveler/book/MiniMergeBookComponents.h"

#include "events/mini_merge/traveler/book/MiniMergeBookGlow.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsButton.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSectionView.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsSlotView.h"
#include "events/mini_merge/traveler/book/MiniMergeCollectionsWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// The && chain stops at the first registration that returns false: the names after it are then not
// registered, while those before it stay in the registry.
bool RegisterMiniMergeBookComponents(platform::scene::ComponentRegistry& registry) {
    return registry.Register<MiniMergeCollectionsWindow>("MiniMergeCollectionsWindow") &&
           registry.Register<MiniMergeCollectionsSectionView>("MiniMergeCollectionsSectionView") &&
           registry.Register<MiniMergeCollectionsSlotView>("MiniMergeCollectionsSlotView") &&
           registry.Register<MiniMergeCollectionsButton>("MiniMergeCollectionsButton") &&
           registry.Register<MiniMergeBookGlow>("MiniMergeBookGlow");
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge

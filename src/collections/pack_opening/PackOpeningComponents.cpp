/*
 * Enters the pack-opening window and the four components that go with it in the registry, each
 * under a string key.
 */
#include "collections/pack_opening/PackOpeningComponents.h"

#include "collections/pack_opening/GrantStickerRewardWindow.h"

#include "platform/scene/ComponentRegistry.h"

namespace Orchardy::Scripts::Collections {

void RegisterPackOpeningComponents(platform::scene::ComponentRegistry& registry) {
    // The keys are literals, not derived from the types: after a class is renamed, its key stays
    // as it was.
    registry.Register<GrantStickerRewardWindow>("GrantStickerRewardWindow");
    registry.Register<GrantedStickersSectionView>("GrantedStickersSectionView");
    registry.Register<GrantedStickerSlotView>("GrantedStickerSlotView");
    registry.Register<GrantStickerRewardStarsCollectorView>("GrantStickerRewardStarsCollectorView");
    registry.Register<StickerPackAnimationController>("StickerPackAnimationController");
}

} // namespace Orchardy::Scripts::Collections

/*
 * Declares the single call that registers the pack-opening components; the forward declaration
 * spares includers the registry's own header.
 */
#pragma once

namespace platform::scene {
class ComponentRegistry;
}

namespace Orchardy::Scripts::Collections {

// "GrantStickerRewardWindow", "GrantedStickersSectionView", "GrantedStickerSlotView",
// "GrantStickerRewardStarsCollectorView", "StickerPackAnimationController".
void RegisterPackOpeningComponents(platform::scene::ComponentRegistry& registry);

} // namespace Orchardy::Scripts::Collections

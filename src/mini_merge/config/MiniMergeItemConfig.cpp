/*
 * Derives an item's icon scale by passing its declared content size and the loaded picture to the
 * merge screen's shared formula.
 */
#include "mini_merge/config/MiniMergeItemConfig.h"

#include "merge_field/model/ItemIconScale.h"

namespace Orchardy::Scripts::MiniMerge {

platform::Vector3 MiniMergeItemConfig::EvaluateContentDerivedScaleForUi(const platform::render::Sprite* loadedSprite) const {
    return MergeScreen::ItemIconScale::EvaluateContentDerivedScaleForUi(loadedSprite, contentSize);
}

} // namespace Orchardy::Scripts::MiniMerge

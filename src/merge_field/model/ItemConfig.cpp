/*
 * Computes the scales that make an item's drawn content, not its padded picture, fill an icon or
 * one world unit.
 */
#include "merge_field/model/ItemConfig.h"

#include "merge_field/model/ItemIconScale.h"
#include "platform/render/Sprite.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {

platform::Vector3 ItemConfig::EvaluateContentDerivedScaleForUi(const platform::render::Sprite* loadedSprite) const {
    return MergeScreen::ItemIconScale::EvaluateContentDerivedScaleForUi(loadedSprite, contentSize);
}

platform::Vector3 ItemConfig::EvaluateContentDerivedScaleForSprite(const platform::render::Sprite* loadedSprite) const {
    if (!loadedSprite || !(loadedSprite->pixelsPerUnit > 0)) return {1, 1, 1};
    const float drawn = loadedSprite->pixelScale > 0 ? loadedSprite->pixelScale : 1.0f;
    // The longer side decides: content 50 × 80, pixelScale 2 and pixelsPerUnit 100 give 80 * 2 /
    // 100 = 1.6, so the scale is 0.625.
    const float m = std::max(contentSize.x, contentSize.y) * drawn / loadedSprite->pixelsPerUnit;
    if (!(m > 0)) return {1, 1, 1};
    return {1 / m, 1 / m, 1 / m};
}

} // namespace Orchardy::Scripts::MergeField

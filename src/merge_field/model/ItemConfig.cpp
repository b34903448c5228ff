#include "merge_field/model/ItemConfig.h"

#include "platform/render/Sprite.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {

platform::Vector3 ItemConfig::EvaluateContentDerivedScaleForUi(const platform::render::Sprite* loadedSprite) const {
    if (!loadedSprite || loadedSprite->rect.width <= 0 || loadedSprite->rect.height <= 0) return {1, 1, 1};
    // The content size is given in the drawing's design pixels; a picture drawn
    // at another scale is measured in those too, so icons fit alike on every screen.
    const float drawn = loadedSprite->pixelScale > 0 ? loadedSprite->pixelScale : 1.0f;
    const float k = std::max(contentSize.x * drawn / loadedSprite->rect.width, contentSize.y * drawn / loadedSprite->rect.height);
    if (!(k > 0)) return {1, 1, 1};
    return {1 / k, 1 / k, 1};
}

platform::Vector3 ItemConfig::EvaluateContentDerivedScaleForSprite(const platform::render::Sprite* loadedSprite) const {
    if (!loadedSprite || !(loadedSprite->pixelsPerUnit > 0)) return {1, 1, 1};
    const float drawn = loadedSprite->pixelScale > 0 ? loadedSprite->pixelScale : 1.0f;
    const float m = std::max(contentSize.x, contentSize.y) * drawn / loadedSprite->pixelsPerUnit;
    if (!(m > 0)) return {1, 1, 1};
    return {1 / m, 1 / m, 1 / m};
}

} // namespace Orchardy::Scripts::MergeField

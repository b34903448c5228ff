#include "merge_field/model/ItemConfig.h"

#include "platform/render/Sprite.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeField {

platform::Vector3 ItemConfig::EvaluateContentDerivedScaleForUi(const platform::render::Sprite* loadedSprite) const {
    if (!loadedSprite || loadedSprite->rect.width <= 0 || loadedSprite->rect.height <= 0) return {1, 1, 1};
    const float k = std::max(contentSize.x / loadedSprite->rect.width, contentSize.y / loadedSprite->rect.height);
    if (!(k > 0)) return {1, 1, 1};
    return {1 / k, 1 / k, 1};
}

platform::Vector3 ItemConfig::EvaluateContentDerivedScaleForSprite(const platform::render::Sprite* loadedSprite) const {
    if (!loadedSprite || !(loadedSprite->pixelsPerUnit > 0)) return {1, 1, 1};
    const float m = std::max(contentSize.x, contentSize.y) / loadedSprite->pixelsPerUnit;
    if (!(m > 0)) return {1, 1, 1};
    return {1 / m, 1 / m, 1 / m};
}

} // namespace Orchardy::Scripts::MergeField

#pragma once
#include "platform/math/Vector.h"
#include "platform/render/Sprite.h"

#include <algorithm>

namespace Orchardy::Scripts::MergeScreen {

// Scales an item picture in the interface so that its drawn content, not its
// padded rectangle, fills the icon. The content size is measured in the
// drawing's design pixels; a picture drawn at another scale is measured in
// those too, so icons fit alike on every screen.
class ItemIconScale {
public:
    static platform::Vector3 EvaluateContentDerivedScaleForUi(const platform::render::Sprite* sprite,
                                                              platform::Vector2 contentSize) {
        if (!sprite || !(sprite->rect.width > 0) || !(sprite->rect.height > 0)) return {1, 1, 1};
        const float drawn = sprite->pixelScale > 0 ? sprite->pixelScale : 1.0f;
        const float k = std::max(contentSize.x * drawn / sprite->rect.width, contentSize.y * drawn / sprite->rect.height);
        if (!(k > 0)) return {1, 1, 1};
        return {1 / k, 1 / k, 1};
    }
};

} // namespace Orchardy::Scripts::MergeScreen

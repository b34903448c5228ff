#pragma once
#include "platform/render/Sprite.h"
#include "platform/scene/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Rewards {

// A flying reward icon is made on the fly under the animation layer; without
// a rect of its own it has no size and the whole flight plays unseen. One
// without a picture keeps no size: a blank square would fly instead.
inline void DressFlightIcon(platform::ui::Image& icon, const platform::render::Sprite* sprite, float side) {
    auto* rect = icon.node().GetComponent<platform::ui::RectTransform>();
    if (!rect) rect = icon.node().AddComponent<platform::ui::RectTransform>();
    const float shown = sprite ? side : 0.0f;
    rect->setSizeDelta({shown, shown});
    icon.preserveAspect = true;
    icon.setSprite(sprite);
}

} // namespace Orchardy::Scripts::Rewards

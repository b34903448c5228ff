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

// Where a flight leaves a view from: the centre of its world rect, or its
// position when it has no rect.
inline platform::Vector3 FlightStartOf(const platform::scene::Node& node) {
    const auto* rect = node.GetComponent<platform::ui::RectTransform>();
    if (!rect) return node.position();
    platform::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
}

} // namespace Orchardy::Scripts::Rewards

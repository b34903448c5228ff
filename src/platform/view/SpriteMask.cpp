#include "platform/view/SpriteMask.h"

#include "platform/render/DrawList.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::view {

SpriteMask::SpriteMask(scene::ComponentSettings& settings, const render::ISpriteSource* sprites) {
    const std::string name = settings.GetString("sprite", "");
    if (name.empty()) {
        settings.AddProblem("sprite", "a sprite mask needs a sprite");
        return;
    }
    const render::Sprite* found = sprites ? sprites->FindSprite(name) : nullptr;
    if (found)
        sprite_ = *found;
    else
        settings.AddProblem("sprite", "no sprite named \"" + name + "\"");
}

Rect SpriteMask::bounds() const {
    const Affine2D& m = node().worldMatrix();
    if (!sprite_.IsValid()) {
        const Vector2 at = m.TransformPoint({0, 0});
        return {at.x, at.y, 0, 0};
    }
    return BoundsThrough(m, sprite_.LocalBounds());
}

void SpriteMask::Submit(render::DrawList& list) {
    if (!sprite_.IsValid()) return;
    list.AddMask(node().worldMatrix(), sprite_.LocalBounds(), static_cast<uint8_t>(std::clamp(node().layer(), 0, 31)));
}

} // namespace platform::view

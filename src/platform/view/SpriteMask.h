#pragma once
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/view/Drawable.h"

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// Cuts its sprite's quad (at the node, around the sprite's pivot) out of the
// sprite renderers that meet masks: VisibleOutsideMask ones are not drawn
// under it, VisibleInsideMask ones only under it. A mask applies to every
// such renderer its camera draws, whatever their sorting layers; the
// camera's culling mask decides by the mask node's layer. The shape is the
// sprite's rectangle: its transparent texels still cut.
class SpriteMask final : public Drawable {
public:
    SpriteMask() = default;
    explicit SpriteMask(render::Sprite sprite) : sprite_(std::move(sprite)) {}
    // Template setting: "sprite" (a name looked up in `sprites`).
    SpriteMask(scene::ComponentSettings& settings, const render::ISpriteSource* sprites);

    const render::Sprite& sprite() const { return sprite_; }
    void setSprite(render::Sprite sprite) { sprite_ = std::move(sprite); }

    // World space, axis-aligned around the (rotated) quad; empty at the
    // node's position without a sprite.
    Rect bounds() const;

    void Submit(render::DrawList& list) override;

private:
    render::Sprite sprite_;
};

} // namespace platform::view

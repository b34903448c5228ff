#pragma once
#include "platform/math/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/view/Drawable.h"

#include <vector>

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
// convex outline of the sprite's texels whose alpha reaches the cutoff, so a
// hexagonal marker cuts a hexagon, not its rectangle.
class SpriteMask final : public Drawable {
public:
    // Faint edges of an anti-aliased marker do not widen the hole.
    static constexpr float kDefaultAlphaCutoff = 0.2f;

    SpriteMask() = default;
    explicit SpriteMask(render::Sprite sprite, float alphaCutoff = kDefaultAlphaCutoff);
    // Template settings: "sprite" (a name looked up in `sprites`), "alphaCutoff" (0..1).
    SpriteMask(scene::ComponentSettings& settings, const render::ISpriteSource* sprites);

    const render::Sprite& sprite() const { return sprite_; }
    void setSprite(render::Sprite sprite);
    float alphaCutoff() const { return alphaCutoff_; }
    void setAlphaCutoff(float cutoff);
    // The cut shape in the node's space (see render::AlphaOutline); empty
    // without a sprite or when no texel reaches the cutoff.
    const std::vector<Vector2>& outline() const { return outline_; }

    // World space, axis-aligned around the (rotated) quad; empty at the
    // node's position without a sprite.
    Rect bounds() const;

    void Submit(render::DrawList& list) override;

private:
    render::Sprite sprite_;
    float alphaCutoff_ = kDefaultAlphaCutoff;
    // Traced once per sprite or cutoff: reading texels every frame would cost
    // more than the cut itself.
    std::vector<Vector2> outline_;
};

} // namespace platform::view

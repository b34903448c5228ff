/*
 * Keeps a convex outline of a sprite's opaque texels and submits it to the draw list as a mask.
 * The outline depends on both sprite and cutoff, so each path that changes either one retraces it,
 * and Submit only reads the stored result.
 */
#include "platform/view/SpriteMask.h"

#include "platform/render/DrawList.h"
#include "platform/render/MaskOutline.h"
#include "platform/render/Sprite.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>

namespace platform::view {

SpriteMask::SpriteMask(render::Sprite sprite, float alphaCutoff)
    : sprite_(std::move(sprite)), alphaCutoff_(std::clamp(alphaCutoff, 0.0f, 1.0f)) {
    outline_ = render::AlphaOutline(sprite_, alphaCutoff_);
}

void SpriteMask::setSprite(render::Sprite sprite) {
    sprite_ = std::move(sprite);
    outline_ = render::AlphaOutline(sprite_, alphaCutoff_);
}

void SpriteMask::setAlphaCutoff(float cutoff) {
    alphaCutoff_ = std::clamp(cutoff, 0.0f, 1.0f);
    outline_ = render::AlphaOutline(sprite_, alphaCutoff_);
}

SpriteMask::SpriteMask(scene::ComponentSettings& settings, const render::ISpriteSource* sprites) {
    const float cutoff = settings.GetFloat("alphaCutoff", kDefaultAlphaCutoff);
    // The range check sees the raw value, before clamping hides it: 1.5 is reported, then used as
    // 1.
    if (cutoff < 0 || cutoff > 1) settings.AddProblem("alphaCutoff", "expected a value from 0 to 1");
    // Must be set before setSprite below, which traces the outline with the stored cutoff.
    alphaCutoff_ = std::clamp(cutoff, 0.0f, 1.0f);
    const std::string name = settings.GetString("sprite", "");
    if (name.empty()) {
        settings.AddProblem("sprite", "a sprite mask needs a sprite");
        return;
    }
    const render::Sprite* found = sprites ? sprites->FindSprite(name) : nullptr;
    if (found)
        setSprite(*found);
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
    // Fewer than three points enclose no area, so there is nothing to cut.
    if (outline_.size() < 3) return;
    list.AddMask(node().worldMatrix(), outline_, static_cast<uint8_t>(std::clamp(node().layer(), 0, 31)));
}

} // namespace platform::view

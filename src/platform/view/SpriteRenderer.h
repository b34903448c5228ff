#pragma once
#include "platform/math/Color.h"
#include "platform/math/Affine2D.h"
#include "platform/math/Rect.h"
#include "platform/render/MaterialParams.h"
#include "platform/render/Sprite.h"
#include "platform/view/Drawable.h"

#include <cstdint>
#include <string_view>

namespace platform::render {
class ISpriteSource;
}
namespace platform::scene {
class ComponentSettings;
}

namespace platform::view {

// Draws one sprite at its node: world size from the sprite's pixels per unit,
// placed around its pivot, tinted, optionally mirrored about the pivot, with a
// material and its own material parameters (dissolve, shine, greyscale).
class SpriteRenderer final : public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(render::Sprite sprite) : sprite_(std::move(sprite)) {}
    // Template settings: "sprite" (name looked up in `sprites`), "color",
    // "flipX", "flipY", "sortingLayer" (name or value), "sortingOrder",
    // "materialParams" ({"_Dissolve": 0.5, ...}). Materials themselves belong
    // to a renderer's library, so code picks them with setMaterial.
    SpriteRenderer(scene::ComponentSettings& settings, const render::ISpriteSource* sprites);

    const render::Sprite& sprite() const { return sprite_; }
    void setSprite(render::Sprite sprite) { sprite_ = std::move(sprite); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool flipX() const { return flipX_; }
    void setFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void setFlipY(bool flip) { flipY_ = flip; }

    uint16_t material() const { return material_; }
    void setMaterial(uint16_t material) { material_ = material; }
    // Per-renderer values on top of the material's defaults; false when the
    // inline block is full (see MaterialParams).
    bool SetMaterialParam(uint16_t property, float value) { return params_.Set(property, value); }
    bool SetMaterialParam(std::string_view property, float value);
    float GetMaterialParam(uint16_t property, float fallback) const { return params_.Get(property, fallback); }
    void ClearMaterialParams() { params_ = {}; }
    const render::MaterialParams& materialParams() const { return params_; }

    // The sprite's rect in world units (axis-aligned around the rotated quad).
    Rect WorldBounds() const;

    void Submit(render::DrawList& list) override;

private:
    Affine2D DrawMatrix() const;

    render::Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    uint16_t material_ = 0;
    render::MaterialParams params_;
};

} // namespace platform::view

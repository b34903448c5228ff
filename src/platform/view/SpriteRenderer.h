#pragma once
#include "platform/math/Color.h"
#include "platform/math/Affine2D.h"
#include "platform/math/Rect.h"
#include "platform/render/DrawItem.h"
#include "platform/render/MaterialParams.h"
#include "platform/render/Sprite.h"
#include "platform/view/Drawable.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace platform::render {
class ISpriteSource;
class MaterialInstance;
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
    // "maskInteraction" ("None", "VisibleInsideMask", "VisibleOutsideMask"),
    // "materialParams" ({"_Dissolve": 0.5, ...}), "material" (an inline
    // material asset, docs/rendering.md: the renderer's own instance). Library
    // materials belong to a renderer, so code picks them with setMaterial.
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

    // The material instance drawn with, shared or own; null draws as
    // "Sprites/Default" with white "_Color".
    const std::shared_ptr<render::MaterialInstance>& sharedMaterialInstance() const { return instance_; }
    // Puts a material on this renderer as it is, shared with whoever else holds it.
    void setSharedMaterialInstance(std::shared_ptr<render::MaterialInstance> material);
    // This renderer's own instance: a copy of the shared one (or a fresh
    // "Sprites/Default") made on first use, so changes stay on this renderer.
    render::MaterialInstance& materialInstance();

    // Whether the pass's sprite masks hide it outside or inside them (SpriteMask).
    render::MaskInteraction maskInteraction() const { return maskInteraction_; }
    void setMaskInteraction(render::MaskInteraction value) { maskInteraction_ = value; }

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
    std::shared_ptr<render::MaterialInstance> instance_;
    bool ownsInstance_ = false;
    render::MaskInteraction maskInteraction_ = render::MaskInteraction::None;
};

} // namespace platform::view

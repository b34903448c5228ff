#pragma once
#include "platform/math/Color.h"
#include "platform/render/Sprite.h"
#include "platform/view/Drawable.h"

namespace platform::scene {
class ComponentSettings;
}

namespace Orchardy::Scripts::MergeScreen {

// A world sprite drawn only over a clockwise sweep from its top: the
// generator's cooldown dial. Interface images have a fill too, but item views
// live in the world and move with the field, not on a canvas.
//
// Template settings: "sprite" (name in the view sprites), "color",
// "fillAmount" (0..1, default 1), "sortingLayer" (value), "sortingOrder".
class RadialFillRenderer final : public platform::view::Drawable {
public:
    RadialFillRenderer() = default;
    RadialFillRenderer(platform::scene::ComponentSettings& settings, const platform::render::ISpriteSource* sprites);

    float fillAmount() const { return _fillAmount; }
    // Clamped to 0..1.
    void fillAmount(float value);
    const platform::render::Sprite& sprite() const { return _sprite; }
    void setSprite(platform::render::Sprite sprite) { _sprite = std::move(sprite); }

    void Submit(platform::render::DrawList& list) override;

private:
    platform::render::Sprite _sprite;
    platform::Color _color = platform::Color::White();
    float _fillAmount = 1.0f;
};

} // namespace Orchardy::Scripts::MergeScreen

/*
 * Draws a sprite through a radial fill whose extent can change while the view lives. The
 * constructor reads the look from template settings, and Submit turns the current state into one
 * draw list entry.
 */
#include "merge_screen/views/RadialFillRenderer.h"

#include "platform/render/DrawList.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <string>

namespace Orchardy::Scripts::MergeScreen {

RadialFillRenderer::RadialFillRenderer(platform::scene::ComponentSettings& settings,
                                       const platform::render::ISpriteSource* sprites)
    : _color(settings.GetColor("color", platform::Color::White())) {
    const std::string name = settings.GetString("sprite", "");
    if (!name.empty()) {
        const platform::render::Sprite* found = sprites ? sprites->FindSprite(name) : nullptr;
        if (found)
            _sprite = *found;
        else
            settings.AddProblem("sprite", "no sprite named \"" + name + "\"");
    }
    // Goes through the setter so that template values are clamped too: 1.4 becomes 1 and -0.2
    // becomes 0.
    fillAmount(settings.GetFloat("fillAmount", 1.0f));
    setSortingLayer(settings.GetInt("sortingLayer", 0));
    setSortingOrder(settings.GetInt("sortingOrder", 0));
}

void RadialFillRenderer::fillAmount(float value) { _fillAmount = std::clamp(value, 0.0f, 1.0f); }

void RadialFillRenderer::Submit(platform::render::DrawList& list) {
    // An empty sweep, a fully transparent color or an invalid sprite adds no entry to the list.
    if (!_sprite.IsValid() || _fillAmount <= 0.0f || _color.a <= 0) return;
    const platform::render::FillSpec fill{platform::render::FillMethod::Radial360, platform::render::FillOrigin::Top,
                                          true, _fillAmount};
    auto& item = list.AddFilled(_sprite, node().worldMatrix(), _sprite.LocalBounds(), fill, _color);
    item.sortingLayer = sortingLayer();
    item.order = sortingOrder();
    // Clamped before the narrowing cast: -1 becomes 0, where a bare cast to uint8_t would give
    // 255.
    item.layer = static_cast<uint8_t>(std::clamp(node().layer(), 0, 31));
}

} // namespace Orchardy::Scripts::MergeScreen

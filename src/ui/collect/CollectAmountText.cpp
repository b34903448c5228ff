#include "ui/collect/CollectAmountText.h"

#include "ui/collect/CollectablesTextConfig.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/view/Camera.h"
#include "platform/view/Drawable.h"

namespace Orchardy::Scripts::UI {

namespace {

platform::ui::Text* ExistingLabel(platform::scene::Node& icon) {
    if (icon.childCount() == 0) return nullptr;
    return icon.GetChild(0)->GetComponent<platform::ui::Text>();
}

// A world label's canvas is laid out in screen-like units (the font size is
// the text's height in pixels of a 100-pixels-per-unit sprite) and scaled
// down into the world, so it sits on the icon wherever the camera pans.
constexpr float kWorldUnitsPerCanvasUnit = 0.01f;
constexpr platform::Vector2 kWorldLabelSize{200, 60};

// Draws in the pass of the camera that shows the icon's world; a label made
// before any camera exists takes it when it is next set up.
void FollowWorldCamera(platform::ui::Canvas& canvas) {
    if (canvas.worldCamera()) return;
    if (platform::view::Camera* camera = platform::view::Camera::main(canvas.node().world()))
        canvas.setWorldCamera(&camera->camera());
}

// The one place the label's canvas is set up. A UI icon's label lays out in
// the icon's own canvas; a sprite's label needs a world-space canvas of its
// own among the world's drawings.
platform::ui::Text* MakeLabel(platform::scene::Node& icon, bool inWorld) {
    platform::scene::Node* node = icon.CreateChild("AmountText");
    auto* rect = node->AddComponent<platform::ui::RectTransform>();
    if (inWorld) {
        auto* canvas = node->AddComponent<platform::ui::Canvas>();
        canvas->setRenderMode(platform::ui::RenderMode::WorldSpace);
        rect->setSizeDelta(kWorldLabelSize);
    }
    return node->AddComponent<platform::ui::Text>();
}

} // namespace

void SetupAmountText(platform::scene::Node& icon, const platform::view::Drawable* sprite, int amount, bool collapse,
                     const CollectablesTextConfig& config) {
    platform::ui::Text* label = ExistingLabel(icon);
    if (!collapse) {
        if (label && label->node().activeSelf()) label->node().SetActive(false);
        return;
    }
    if (!label) label = MakeLabel(icon, sprite != nullptr);
    platform::scene::Node& node = label->node();
    if (!node.activeSelf()) node.SetActive(true);
    node.setLocalRotation(0);
    const float scale = sprite ? kWorldUnitsPerCanvasUnit : 1.0f;
    node.setLocalScale({scale, scale, 1});
    node.setLocalPosition(config.offset);
    label->setText(config.Format(amount));
    label->setFontSize(config.fontSize);
    label->setAlignment(config.horizontalAlignment, config.verticalAlignment);
    label->setColor(config.color);
    if (!config.material.empty()) label->setFamily(config.material);
    if (!sprite) return;
    if (auto* canvas = node.GetComponent<platform::ui::Canvas>()) {
        FollowWorldCamera(*canvas);
        canvas->setSortingLayer(sprite->sortingLayer());
        canvas->setSortingOrder(sprite->sortingOrder() + 1);
    }
}

} // namespace Orchardy::Scripts::UI

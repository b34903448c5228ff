/*
 * Holds what the graphics share: colour, tint, material and the sort keys stamped on their draw
 * items. The canvas supplies keys and alpha through the context on each submit.
 */
#include "platform/ui/Graphic.h"

#include "platform/render/DrawItem.h"
#include "platform/render/MaterialInstance.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/RectTransform.h"

#include <nlohmann/json.hpp>

namespace platform::ui {

Graphic::Graphic(scene::ComponentSettings& settings)
    : raycastTarget(settings.GetBool("raycastTarget", true)), color_(settings.GetColor("color", Color::White())) {}

RectTransform* Graphic::rectTransform() const { return CanvasNode::Of(node()).rect; }

Canvas* Graphic::canvas() const { return node().GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor(const GraphicDrawContext& context) const {
    // A colour alpha of 1, a tint alpha of 0.5 and a group alpha of 0.5 draw at 0.25.
    Color c = color_ * tint_;
    c.a *= context.alpha;
    return c;
}

void Graphic::Stamp(render::DrawItem& item, const GraphicDrawContext& context) const {
    item.sortingLayer = context.sortingLayer;
    item.order = context.sortingOrder;
    // The item gets a bare pointer; the graphic keeps the material alive.
    item.layer = context.layer;
    item.instance = material_.get();
}

void Graphic::setMaterial(std::shared_ptr<render::MaterialInstance> material) {
    material_ = std::move(material);
    // The new material may be shared, so materialInstance must copy it again before anyone writes
    // to it.
    ownsMaterial_ = false;
}

render::MaterialInstance& Graphic::materialInstance() {
    return render::MaterialInstance::OwnCopy(material_, ownsMaterial_);
}

std::shared_ptr<render::MaterialInstance> Graphic::ReadMaterial(scene::ComponentSettings& settings) {
    const nlohmann::json* raw = settings.GetRaw("material");
    // A missing setting is normal and reports no problem, unlike one of the wrong kind.
    if (!raw) return nullptr;
    if (!raw->is_object()) {
        settings.AddProblem("material", "expected a material object {\"shader\", \"properties\", \"keywords\"}");
        return nullptr;
    }
    return render::MaterialInstance::FromJsonText(raw->dump());
}

} // namespace platform::ui

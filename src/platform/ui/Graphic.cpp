#include "platform/ui/Graphic.h"

#include "platform/render/DrawItem.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

Graphic::Graphic(scene::ComponentSettings& settings)
    : raycastTarget(settings.GetBool("raycastTarget", true)), color_(settings.GetColor("color", Color::White())) {}

RectTransform* Graphic::rectTransform() const { return CanvasNode::Of(node()).rect; }

Canvas* Graphic::canvas() const { return node().GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor(const GraphicDrawContext& context) const {
    Color c = color_ * tint_;
    c.a *= context.alpha;
    return c;
}

void Graphic::Stamp(render::DrawItem& item, const GraphicDrawContext& context) {
    item.sortingLayer = context.sortingLayer;
    item.order = context.sortingOrder;
    item.layer = context.layer;
}

} // namespace platform::ui

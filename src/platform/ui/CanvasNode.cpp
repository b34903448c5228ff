#include "platform/ui/CanvasNode.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <memory>

namespace platform::ui {

const CanvasNode& CanvasNode::Of(scene::Node& node) {
    auto* cached = static_cast<CanvasNode*>(node.extension());
    if (!cached) {
        auto made = std::make_unique<CanvasNode>();
        cached = made.get();
        cached->Refresh(node);
        node.setExtension(std::move(made));
        return *cached;
    }
    if (cached->version != node.componentsVersion()) cached->Refresh(node);
    return *cached;
}

void CanvasNode::Refresh(const scene::Node& node) {
    version = node.componentsVersion();
    rect = nullptr;
    canvas = nullptr;
    mask = nullptr;
    groups.clear();
    graphics.clear();
    for (size_t i = 0; i < node.componentCount(); ++i) {
        scene::Component* c = node.GetComponentAt(i);
        if (c->destroyed()) continue;
        if (auto* r = dynamic_cast<RectTransform*>(c)) {
            if (!rect) rect = r;
        } else if (auto* cv = dynamic_cast<Canvas*>(c)) {
            if (!canvas) canvas = cv;
        } else if (auto* m = dynamic_cast<RectMask2D*>(c)) {
            if (!mask) mask = m;
        } else if (auto* g = dynamic_cast<CanvasGroup*>(c)) {
            groups.push_back(g);
        } else if (auto* gr = dynamic_cast<Graphic*>(c)) {
            graphics.push_back(gr);
        }
    }
}

} // namespace platform::ui

#include "platform/ui/CanvasNode.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/PointerHitReceiver.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <memory>

namespace platform::ui {

bool CanvasNode::NoteMove(const scene::Node& node) {
    // Every canvas on the way up, not only the topmost: which of them the
    // interface takes for the root depends on what is enabled and active.
    for (const scene::Node* n = &node; n; n = n->parent()) {
        auto* cached = static_cast<CanvasNode*>(n->extension());
        if (cached && cached->canvas) ++cached->movesBelow;
    }
    // A node with no canvas above (the world above a root canvas) moves a
    // hit only by moving a root canvas, which the readers compare by place.
    return true;
}

const CanvasNode& CanvasNode::Of(const scene::Node& node) {
    auto* cached = static_cast<CanvasNode*>(node.extension());
    if (!cached) {
        auto made = std::make_unique<CanvasNode>();
        cached = made.get();
        cached->Refresh(node);
        // The cache is no part of the node's state; reading a node may fill it.
        const_cast<scene::Node&>(node).setExtension(std::move(made));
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
    scroll = nullptr;
    scaler = nullptr;
    groups.clear();
    graphics.clear();
    receivers.clear();
    layoutElements.clear();
    layoutControllers.clear();
    layoutGroups.clear();
    layoutIgnorers.clear();
    size_t selfControllers = 0;
    // Every component is asked for a dozen interfaces each time the node's
    // components change: through the remembered casts, not a dozen dynamic ones.
    for (size_t i = 0; i < node.componentCount(); ++i) {
        scene::Component* c = node.GetComponentAt(i);
        if (c->destroyed()) continue;
        if (auto* e = scene::CastComponent<ILayoutElement>(*c)) layoutElements.push_back({e, c});
        if (auto* g = scene::CastComponent<ILayoutGroup>(*c)) layoutGroups.push_back({g, c});
        if (auto* ig = scene::CastComponent<ILayoutIgnorer>(*c)) layoutIgnorers.push_back({ig, c});
        if (auto* lc = scene::CastComponent<ILayoutController>(*c)) {
            const bool self = scene::CastComponent<ILayoutSelfController>(*c) != nullptr;
            layoutControllers.insert(layoutControllers.begin() + static_cast<std::ptrdiff_t>(self ? selfControllers++ : layoutControllers.size()),
                                     {lc, c});
        }
        if (auto* r = scene::CastComponent<RectTransform>(*c)) {
            if (!rect) rect = r;
        } else if (auto* cv = scene::CastComponent<Canvas>(*c)) {
            if (!canvas) canvas = cv;
        } else if (auto* m = scene::CastComponent<RectMask2D>(*c)) {
            if (!mask) mask = m;
        } else if (auto* sr = scene::CastComponent<ScrollRect>(*c)) {
            if (!scroll) scroll = sr;
        } else if (auto* g = scene::CastComponent<CanvasGroup>(*c)) {
            groups.push_back(g);
        } else if (auto* gr = scene::CastComponent<Graphic>(*c)) {
            graphics.push_back(gr);
        } else if (auto* hr = scene::CastComponent<PointerHitReceiver>(*c)) {
            receivers.push_back(hr);
        } else if (auto* sc = scene::CastComponent<CanvasScaler>(*c)) {
            if (!scaler) scaler = sc;
        }
    }
}

const std::vector<CanvasNode::ChildSpot>& CanvasNode::ChildSpots(const scene::Node& node) const {
    if (spotsValid_ && spotsChildrenVersion_ == node.childrenVersion() && spotsRectsVersion_ == childRectsVersion)
        return spots_;
    spots_.resize(node.childCount());
    for (size_t i = 0; i < node.childCount(); ++i) {
        const scene::Node& child = *node.GetChild(i);
        ChildSpot& spot = spots_[i];
        spot.active = child.activeSelf();
        const RectTransform* rect = Of(child).rect;
        const Rect local = rect ? rect->rect() : Rect{};
        spot.cullable = local.width > 0 && local.height > 0;
        if (!spot.cullable) continue;
        // The child's local transform spreads its rect's half extents over both axes.
        const Affine2D m = Affine2D::TRS(child.localPosition().xy(), child.localRotation(), child.localScale().xy());
        const Vector2 center = m.TransformPoint(local.center());
        const float hw = local.width * 0.5f, hh = local.height * 0.5f;
        const float ex = std::fabs(m.a) * hw + std::fabs(m.c) * hh;
        const float ey = std::fabs(m.b) * hw + std::fabs(m.d) * hh;
        spot.bounds = Rect::MinMax({center.x - ex, center.y - ey}, {center.x + ex, center.y + ey});
    }
    spotsValid_ = true;
    spotsChildrenVersion_ = node.childrenVersion();
    spotsRectsVersion_ = childRectsVersion;
    return spots_;
}

} // namespace platform::ui

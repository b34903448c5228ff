#include "platform/ui/CanvasWalker.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace platform::ui {

void CanvasWalker::Walk(Canvas& root, int32_t& depth) {
    if (!root.isActiveAndEnabled()) return;
    WalkState state;
    state.alpha = CanvasGroup::EffectiveAlpha(root.node());
    state.blocksRaycasts = CanvasGroup::BlocksRaycasts(root.node());
    state.sortingLayer = root.sortingLayer();
    state.sortingOrder = root.sortingOrder();
    WalkNode(root.node(), CanvasNode::Of(root.node()), state, true, depth);
}

bool CanvasWalker::OutsideClip(const CanvasNode& cached, const scene::Node& node, const Rect& clip) {
    if (!cached.rect) return false;
    const Rect local = cached.rect->rect();
    // A rect without area is a mere anchor whose children may lie anywhere.
    if (local.width <= 0 || local.height <= 0) return false;
    // The world bounds of the rect: its centre moved, its half extents
    // spread over both axes by the matrix.
    const Affine2D& m = node.worldMatrix();
    const Vector2 center = m.TransformPoint(local.center());
    const float hw = local.width * 0.5f, hh = local.height * 0.5f;
    const float ex = std::fabs(m.a) * hw + std::fabs(m.c) * hh;
    const float ey = std::fabs(m.b) * hw + std::fabs(m.d) * hh;
    return center.x + ex <= clip.x || center.x - ex >= clip.x + clip.width || center.y + ey <= clip.y ||
           center.y - ey >= clip.y + clip.height;
}

void CanvasWalker::WalkNode(scene::Node& node, const CanvasNode& cached, WalkState state, bool isRoot,
                            int32_t& depth) {
    if (!node.activeInHierarchy()) return;
    if (!isRoot) {
        if (Canvas* canvas = cached.canvas) {
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting()) {
                state.sortingLayer = canvas->sortingLayer();
                state.sortingOrder = canvas->sortingOrder();
            }
        }
        for (CanvasGroup* group : cached.groups) {
            if (!group->enabled()) continue;
            if (group->ignoreParentGroups) {
                state.alpha = group->alpha;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
    }
    bool masked = false;
    if (RectMask2D* mask = cached.mask; mask && mask->enabled()) {
        const Rect own = mask->WorldClipRect();
        state.clip = state.clipped ? state.clip.Intersect(own) : own;
        state.clipped = true;
        if (!WantsMask(state.clip)) return;
        masked = true;
        EnterMask(own);
    }
    for (size_t i = 0; i < cached.graphics.size(); ++i) {
        Graphic* graphic = cached.graphics[i];
        if (!graphic->isActiveAndEnabled()) continue;
        state.depth = depth++;
        VisitGraphic(*graphic, state);
    }
    for (size_t i = 0; i < node.childCount(); ++i) {
        scene::Node& child = *node.GetChild(i);
        if (!child.activeInHierarchy()) continue;
        const CanvasNode& parts = CanvasNode::Of(child);
        // Tested here, before the child's state is made: a long masked list
        // is mostly children out of view.
        if (state.clipped && OutsideClip(parts, child, state.clip)) continue;
        WalkNode(child, parts, state, false, depth);
    }
    if (masked) ExitMask();
}

} // namespace platform::ui

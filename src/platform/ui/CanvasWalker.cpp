#include "platform/ui/CanvasWalker.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

void CanvasWalker::Walk(Canvas& root, int32_t& depth) {
    if (!root.isActiveAndEnabled()) return;
    WalkState state;
    state.alpha = CanvasGroup::EffectiveAlpha(root.node());
    state.blocksRaycasts = CanvasGroup::BlocksRaycasts(root.node());
    state.sortingLayer = root.sortingLayer();
    state.sortingOrder = root.sortingOrder();
    WalkNode(root.node(), state, true, depth);
}

bool CanvasWalker::OutsideClip(const CanvasNode& cached, const scene::Node& node, const Rect& clip) {
    if (!cached.rect) return false;
    const Rect local = cached.rect->rect();
    // A rect without area is a mere anchor whose children may lie anywhere.
    if (local.width <= 0 || local.height <= 0) return false;
    const Affine2D& m = node.worldMatrix();
    const Vector2 corners[4] = {m.TransformPoint(local.min()), m.TransformPoint({local.x, local.y + local.height}),
                                m.TransformPoint(local.max()), m.TransformPoint({local.x + local.width, local.y})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return !Rect::MinMax(lo, hi).Overlaps(clip);
}

void CanvasWalker::WalkNode(scene::Node& node, WalkState state, bool isRoot, int32_t& depth) {
    if (!node.activeInHierarchy()) return;
    const CanvasNode& cached = CanvasNode::Of(node);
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
        if (state.clipped && OutsideClip(cached, node, state.clip)) return;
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
    for (size_t i = 0; i < node.childCount(); ++i) WalkNode(*node.GetChild(i), state, false, depth);
    if (masked) ExitMask();
}

} // namespace platform::ui

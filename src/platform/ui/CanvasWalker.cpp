/*
 * Walks a canvas tree depth first and hands each enabled graphic to the subclass along with the
 * state in force at its place. WalkState travels by value, so what a node changes reaches its
 * subtree but not its siblings, while the depth counter travels by reference and runs on through
 * the whole walk. Below a mask, children are culled from cached bounds before they are entered.
 */
#include "platform/ui/CanvasWalker.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>

namespace platform::ui {

void CanvasWalker::Walk(Canvas& root, int32_t& depth) {
    if (!root.isActiveAndEnabled()) return;
    WalkState state;
    // Takes in the groups on the root and above it, which is why WalkNode skips groups for the
    // root: an alpha of 0.5 there would otherwise count twice and give 0.25.
    state.alpha = CanvasGroup::EffectiveAlpha(root.node());
    state.blocksRaycasts = CanvasGroup::BlocksRaycasts(root.node());
    state.sortingLayer = root.sortingLayer();
    state.sortingOrder = root.sortingOrder();
    state.receivesHits = root.receivesPointerHits(true);
    WalkNode(root.node(), CanvasNode::Of(root.node()), state, true, depth);
}

Rect CanvasWalker::TransformedBounds(const Affine2D& m, const Rect& rect) {
    const Vector2 center = m.TransformPoint(rect.center());
    const float hw = rect.width * 0.5f, hh = rect.height * 0.5f;
    // Absolute values stop a rotation's or mirroring's signs from cancelling extents. A 100 by 40
    // rect turned by 90 degrees has half extents 20 and 50, so its bounds are 40 by 100.
    const float ex = std::fabs(m.a) * hw + std::fabs(m.c) * hh;
    const float ey = std::fabs(m.b) * hw + std::fabs(m.d) * hh;
    return Rect::MinMax({center.x - ex, center.y - ey}, {center.x + ex, center.y + ey});
}

void CanvasWalker::WalkNode(scene::Node& node, const CanvasNode& cached, WalkState state, bool isRoot,
                            int32_t& depth) {
    if (!node.activeInHierarchy()) return;
    VisitNode(cached);
    if (!isRoot) {
        if (Canvas* canvas = cached.canvas) {
            // A disabled nested canvas hides its whole subtree, not just itself.
            if (!canvas->enabled()) return;
            state.receivesHits = canvas->receivesPointerHits(false);
            if (canvas->overrideSorting()) {
                state.sortingLayer = canvas->sortingLayer();
                state.sortingOrder = canvas->sortingOrder();
            }
        }
        for (CanvasGroup* group : cached.groups) {
            if (!group->enabled()) continue;
            if (group->ignoreParentGroups) {
                // Replaces what was inherited: under 0.5, a group of 0.8 gives 0.8 here but 0.4 in
                // the other branch.
                state.alpha = group->alpha;
                state.blocksRaycasts = group->blocksRaycasts;
            } else {
                state.alpha *= group->alpha;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
            }
        }
    }
    // The content a scroll view moves: what lies below it is drawn as it scrolls.
    const bool scrolled = !isRoot && &node == state.scrollContent;
    // Must come before the next step, since the content may carry a scroll view of its own that
    // sets the pointer anew.
    if (scrolled) state.scrollContent = nullptr;
    if (ScrollRect* scroll = cached.scroll; scroll && scroll->enabled() && scroll->content())
        state.scrollContent = &scroll->content()->node();
    bool masked = false;
    if (RectMask2D* mask = cached.mask; mask && mask->enabled()) {
        const Rect own = mask->WorldClipRect();
        // The clip means nothing until clipped is set, so the first mask's rect is taken as it
        // stands.
        state.clip = state.clipped ? state.clip.Intersect(own) : own;
        state.clipped = true;
        // Leaves before any Enter call, so no Exit is owed; the node's own graphics are skipped
        // too.
        if (!WantsMask(state.clip)) return;
        if (scrolled) EnterScroll(node);
        masked = true;
        // Passes the mask's own rect, not the intersection that WantsMask was given.
        EnterMask(own);
    } else if (scrolled) {
        EnterScroll(node);
    }
    for (size_t i = 0; i < cached.graphics.size(); ++i) {
        Graphic* graphic = cached.graphics[i];
        if (!graphic->isActiveAndEnabled()) continue;
        // Only graphics that are visited use up a depth.
        state.depth = depth++;
        VisitGraphic(*graphic, state);
    }
    if (!state.clipped) {
        for (size_t i = 0; i < node.childCount(); ++i) {
            scene::Node& child = *node.GetChild(i);
            WalkNode(child, CanvasNode::Of(child), state, false, depth);
        }
    } else {
        // A long masked list is mostly children out of view: they are culled
        // from the spots this node keeps, in its own space, without being touched.
        const Rect clip = TransformedBounds(node.worldMatrix().Inverse(), state.clip);
        const auto& spots = cached.ChildSpots(node);
        for (size_t i = 0; i < spots.size() && i < node.childCount(); ++i) {
            const CanvasNode::ChildSpot& spot = spots[i];
            // A child without area is still walked, because its descendants may reach into the
            // clip.
            if (!spot.active || (spot.cullable && !spot.bounds.Overlaps(clip))) continue;
            scene::Node& child = *node.GetChild(i);
            WalkNode(child, CanvasNode::Of(child), state, false, depth);
        }
    }
    // Closes in reverse order of entry, the mask inside the scroll.
    if (masked) ExitMask();
    if (scrolled) ExitScroll();
}

} // namespace platform::ui

#include "platform/ui/CanvasWalker.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"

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

void CanvasWalker::WalkNode(scene::Node& node, WalkState state, bool isRoot, int32_t& depth) {
    if (!node.activeInHierarchy()) return;
    if (!isRoot) {
        if (auto* canvas = node.GetComponent<Canvas>()) {
            if (!canvas->enabled()) return;
            if (canvas->overrideSorting()) {
                state.sortingLayer = canvas->sortingLayer();
                state.sortingOrder = canvas->sortingOrder();
            }
        }
        for (CanvasGroup* group : node.GetComponents<CanvasGroup>()) {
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
    if (auto* mask = node.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        const Rect own = mask->WorldClipRect();
        state.clip = state.clipped ? state.clip.Intersect(own) : own;
        state.clipped = true;
        masked = true;
        EnterMask(own);
    }
    for (size_t i = 0; i < node.componentCount(); ++i) {
        auto* graphic = dynamic_cast<Graphic*>(node.GetComponentAt(i));
        if (!graphic || !graphic->isActiveAndEnabled()) continue;
        state.depth = depth++;
        VisitGraphic(*graphic, state);
    }
    for (size_t i = 0; i < node.childCount(); ++i) WalkNode(*node.GetChild(i), state, false, depth);
    if (masked) ExitMask();
}

} // namespace platform::ui

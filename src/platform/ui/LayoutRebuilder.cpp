/*
 * Lays out a subtree in four walks: measure widths, apply widths, measure heights, apply heights.
 * Measuring goes from the leaves up and applying from the root down, each reading the layout parts
 * that CanvasNode lists for a node. Changes normally arrive through MarkLayoutForRebuild, which
 * finds the rect to start from and queues it with the UiSystem.
 */
#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

bool LayoutRebuilder::HasActiveController(const RectTransform& rect) {
    return CanvasNode::AnyLive(CanvasNode::Of(rect.node()).layoutControllers);
}

bool LayoutRebuilder::HasActiveLayoutGroup(const RectTransform& rect) {
    return CanvasNode::AnyLive(CanvasNode::Of(rect.node()).layoutGroups);
}

RectTransform* LayoutRebuilder::LayoutRootOf(RectTransform& rect) {
    // The parent's group is asked first because it places this rect, so a change here can move the
    // siblings too. Only the direct parent is looked at.
    if (RectTransform* parent = rect.parentRect(); parent && HasActiveLayoutGroup(*parent)) return parent;
    return HasActiveController(rect) ? &rect : nullptr;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem* ui = UiSystem::Of(rect.node());
    // Applying a layout changes rects, and LayoutGroup marks itself from its dimension callback;
    // without this test a rebuild could queue itself again.
    if (!ui || ui->rebuildingLayout()) return;
    if (RectTransform* root = LayoutRootOf(rect)) ui->QueueLayoutRebuild(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    // The order matters: heights are measured only after the widths are applied, as a height may
    // depend on the final width.
    CalculateInputs(layoutRoot, true);
    ApplyControllers(layoutRoot, true);
    CalculateInputs(layoutRoot, false);
    ApplyControllers(layoutRoot, false);
}

// Children are measured before the rect's own elements, so a group can add up sizes that are
// already current. A group in the list keeps the walk going even when it is not live, while other
// elements count only when live.
void LayoutRebuilder::CalculateInputs(RectTransform& rect, bool horizontal) {
    const CanvasNode& parts = CanvasNode::Of(rect.node());
    // A subtree without elements or groups has nothing to report upwards; the
    // controllers inside it are roots of their own.
    if (parts.layoutGroups.empty() && !CanvasNode::AnyLive(parts.layoutElements)) return;
    for (size_t i = 0; i < rect.node().childCount(); ++i) {
        scene::Node* child = rect.node().GetChild(i);
        // Skips the whole inactive branch, in line with LayoutGroup, which leaves inactive
        // children out of its list.
        if (!child->activeInHierarchy()) continue;
        if (RectTransform* childRect = CanvasNode::Of(*child).rect) CalculateInputs(*childRect, horizontal);
    }
    // Indexed: the list is the node's own and stays put while its elements measure.
    for (size_t i = 0; i < parts.layoutElements.size(); ++i) {
        const auto& element = parts.layoutElements[i];
        if (!element.live()) continue;
        if (horizontal)
            element.item->CalculateLayoutInputHorizontal();
        else
            element.item->CalculateLayoutInputVertical();
    }
}

void LayoutRebuilder::ApplyControllers(RectTransform& rect, bool horizontal) {
    const CanvasNode& parts = CanvasNode::Of(rect.node());
    // The walk down ends at a rect without a live controller, even if one sits deeper below it.
    if (!CanvasNode::AnyLive(parts.layoutControllers)) return;
    // Self controllers come first: the rect's own size, then the groups on it
    // place children inside it.
    for (size_t i = 0; i < parts.layoutControllers.size(); ++i) {
        const auto& controller = parts.layoutControllers[i];
        if (!controller.live()) continue;
        if (horizontal)
            controller.item->SetLayoutHorizontal();
        else
            controller.item->SetLayoutVertical();
    }
    // Children come last, so a nested group divides the length its parent has just given it.
    for (size_t i = 0; i < rect.node().childCount(); ++i) {
        scene::Node* child = rect.node().GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (RectTransform* childRect = CanvasNode::Of(*child).rect) ApplyControllers(*childRect, horizontal);
    }
}

} // namespace platform::ui

#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/Node.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <vector>

namespace platform::ui {
namespace {

template <typename I>
bool IsLive(I& item) {
    const auto* component = dynamic_cast<const scene::Component*>(&item);
    return component && component->isActiveAndEnabled();
}

// Calls `f` for every enabled component of `node` that implements I.
template <typename I, typename F>
void ForEachActive(const scene::Node& node, F&& f) {
    node.ForEachComponent<I>([&](I& item) {
        if (IsLive(item)) f(item);
    });
}

template <typename I>
bool HasActive(const scene::Node& node) {
    bool any = false;
    ForEachActive<I>(node, [&](I&) { any = true; });
    return any;
}

} // namespace

bool LayoutRebuilder::HasActiveController(const RectTransform& rect) {
    return HasActive<ILayoutController>(rect.node());
}

bool LayoutRebuilder::HasActiveLayoutGroup(const RectTransform& rect) {
    return HasActive<ILayoutGroup>(rect.node());
}

RectTransform* LayoutRebuilder::LayoutRootOf(RectTransform& rect) {
    if (RectTransform* parent = rect.parentRect(); parent && HasActiveLayoutGroup(*parent)) return parent;
    return HasActiveController(rect) ? &rect : nullptr;
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem* ui = UiSystem::Current();
    if (!ui || ui->rebuildingLayout()) return;
    if (RectTransform* root = LayoutRootOf(rect)) ui->QueueLayoutRebuild(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    CalculateInputs(layoutRoot, true);
    ApplyControllers(layoutRoot, true);
    CalculateInputs(layoutRoot, false);
    ApplyControllers(layoutRoot, false);
}

void LayoutRebuilder::CalculateInputs(RectTransform& rect, bool horizontal) {
    // A subtree without elements or groups has nothing to report upwards; the
    // controllers inside it are roots of their own.
    bool anyGroup = false;
    rect.node().ForEachComponent<ILayoutGroup>([&](ILayoutGroup&) { anyGroup = true; });
    if (!anyGroup && !HasActive<ILayoutElement>(rect.node())) return;
    for (size_t i = 0; i < rect.node().childCount(); ++i) {
        scene::Node* child = rect.node().GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (auto* childRect = child->GetComponent<RectTransform>()) CalculateInputs(*childRect, horizontal);
    }
    ForEachActive<ILayoutElement>(rect.node(), [horizontal](ILayoutElement& element) {
        if (horizontal)
            element.CalculateLayoutInputHorizontal();
        else
            element.CalculateLayoutInputVertical();
    });
}

void LayoutRebuilder::ApplyControllers(RectTransform& rect, bool horizontal) {
    if (!HasActive<ILayoutController>(rect.node())) return;
    auto apply = [horizontal](ILayoutController& c) {
        if (horizontal)
            c.SetLayoutHorizontal();
        else
            c.SetLayoutVertical();
    };
    // The rect's own size first: the groups on it place children inside it.
    ForEachActive<ILayoutController>(rect.node(), [&](ILayoutController& c) {
        if (dynamic_cast<ILayoutSelfController*>(&c)) apply(c);
    });
    ForEachActive<ILayoutController>(rect.node(), [&](ILayoutController& c) {
        if (!dynamic_cast<ILayoutSelfController*>(&c)) apply(c);
    });
    for (size_t i = 0; i < rect.node().childCount(); ++i) {
        scene::Node* child = rect.node().GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (auto* childRect = child->GetComponent<RectTransform>()) ApplyControllers(*childRect, horizontal);
    }
}

} // namespace platform::ui

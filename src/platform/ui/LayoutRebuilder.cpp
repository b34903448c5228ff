#include "platform/ui/LayoutRebuilder.h"

#include "platform/scene/Node.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <vector>

namespace platform::ui {
namespace {

template <typename I>
std::vector<I*> ActiveOf(const scene::Node& node) {
    std::vector<I*> found = node.GetComponents<I>();
    std::erase_if(found, [](I* item) {
        const auto* component = dynamic_cast<const scene::Component*>(item);
        return !component || !component->isActiveAndEnabled();
    });
    return found;
}

} // namespace

bool LayoutRebuilder::HasActiveController(const RectTransform& rect) {
    return !ActiveOf<ILayoutController>(rect.node()).empty();
}

bool LayoutRebuilder::HasActiveLayoutGroup(const RectTransform& rect) {
    return !ActiveOf<ILayoutGroup>(rect.node()).empty();
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) {
    UiSystem* ui = UiSystem::Of(rect.node());
    if (!ui || ui->rebuildingLayout()) return;
    RectTransform* root = &rect;
    for (RectTransform* parent = rect.parentRect(); parent && HasActiveLayoutGroup(*parent); parent = parent->parentRect())
        root = parent;
    if (root == &rect && !HasActiveController(rect)) return;
    ui->QueueLayoutRebuild(*root);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    CalculateInputs(layoutRoot, true);
    ApplyControllers(layoutRoot, true);
    CalculateInputs(layoutRoot, false);
    ApplyControllers(layoutRoot, false);
}

void LayoutRebuilder::CalculateInputs(RectTransform& rect, bool horizontal) {
    const auto elements = ActiveOf<ILayoutElement>(rect.node());
    // A subtree without elements or groups has nothing to report upwards; the
    // controllers inside it are roots of their own.
    if (elements.empty() && rect.node().GetComponents<ILayoutGroup>().empty()) return;
    for (size_t i = 0; i < rect.node().childCount(); ++i) {
        scene::Node* child = rect.node().GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (auto* childRect = child->GetComponent<RectTransform>()) CalculateInputs(*childRect, horizontal);
    }
    for (ILayoutElement* element : elements) {
        if (horizontal)
            element->CalculateLayoutInputHorizontal();
        else
            element->CalculateLayoutInputVertical();
    }
}

void LayoutRebuilder::ApplyControllers(RectTransform& rect, bool horizontal) {
    const auto controllers = ActiveOf<ILayoutController>(rect.node());
    if (controllers.empty()) return;
    auto apply = [horizontal](ILayoutController* c) {
        if (horizontal)
            c->SetLayoutHorizontal();
        else
            c->SetLayoutVertical();
    };
    // The rect's own size first: the groups on it place children inside it.
    for (ILayoutController* c : controllers)
        if (dynamic_cast<ILayoutSelfController*>(c)) apply(c);
    for (ILayoutController* c : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(c)) apply(c);
    for (size_t i = 0; i < rect.node().childCount(); ++i) {
        scene::Node* child = rect.node().GetChild(i);
        if (!child->activeInHierarchy()) continue;
        if (auto* childRect = child->GetComponent<RectTransform>()) ApplyControllers(*childRect, horizontal);
    }
}

} // namespace platform::ui

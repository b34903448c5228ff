#include "orders/windows/DetailsSectionLayout.h"

#include "platform/scene/Node.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Orchardy::Scripts::Orders {

using platform::ui::RectTransform;

void DetailsSectionLayout::PlaceAt(platform::scene::Node& section, float top) {
    auto* rect = section.GetComponent<RectTransform>();
    if (!rect) return;
    rect->setAnchoredPosition({rect->anchoredPosition().x, -top});
}

float DetailsSectionLayout::HeightOf(const platform::scene::Node& node) {
    const auto* rect = node.GetComponent<RectTransform>();
    return rect ? rect->rect().height : 0;
}

void DetailsSectionLayout::SetHeight(platform::scene::Node& node, float height) {
    if (auto* rect = node.GetComponent<RectTransform>()) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, height);
}

void DetailsSectionLayout::Stretch(platform::scene::Node& node) {
    auto* rect = node.GetComponent<RectTransform>();
    if (!rect) return;
    rect->setAnchorMin({0, 0});
    rect->setAnchorMax({1, 1});
    rect->setPivot({0.5f, 0.5f});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
}

void DetailsSectionLayout::DestroyChildren(platform::scene::Node& node) {
    std::vector<platform::scene::Node*> children;
    for (size_t i = 0; i < node.childCount(); ++i) children.push_back(node.GetChild(i));
    // Out of the container at once, so the new slots are laid out alone.
    for (platform::scene::Node* child : children) platform::scene::Object::DestroyImmediate(child);
}

float DetailsSectionLayout::FitToSlots(platform::scene::Node& section, const RectTransform* container, float bottomPadding) {
    const float top = container ? -container->anchoredPosition().y : 0;
    const float height = top + (container ? container->rect().height : 0) + bottomPadding;
    SetHeight(section, height);
    return height;
}

} // namespace Orchardy::Scripts::Orders

#include "ui/collect/ICurrencyView.h"

#include "ui/layout/RectTransformUtils.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::UI {

// The middle of the anchor's drawn rect, wherever its pivot sits; an anchor
// without a rect lands on its position.
platform::Vector2 ICurrencyView::GetCenter() const {
    const platform::scene::Node* anchor = animationAnchor();
    if (!anchor) return {};
    if (const auto* rect = anchor->GetComponent<platform::ui::RectTransform>()) {
        const platform::Rect world = Core::RectTransformUtils::GetWorldRect(*rect);
        return {world.x + world.width * 0.5f, world.y + world.height * 0.5f};
    }
    const platform::Vector3 p = anchor->position();
    return {p.x, p.y};
}

} // namespace Orchardy::Scripts::UI

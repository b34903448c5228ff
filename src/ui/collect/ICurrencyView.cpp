#include "ui/collect/ICurrencyView.h"

#include "platform/scene/Node.h"

namespace Orchardy::Scripts::UI {

platform::Vector2 ICurrencyView::GetCenter() const {
    const platform::scene::Node* anchor = animationAnchor();
    if (!anchor) return {};
    const platform::Vector3 p = anchor->position();
    return {p.x, p.y};
}

} // namespace Orchardy::Scripts::UI

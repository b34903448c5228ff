/*
 * Draws the bar by moving the fill rectangle's horizontal anchors; values, counter and animation
 * stay with ProgressBar.
 */
#include "ui/widgets/RectProgressBar.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Core {

RectProgressBar::RectProgressBar(platform::scene::ComponentSettings& settings)
    : ProgressBar(settings), _fillPath(settings.GetString("fill", "")) {}

void RectProgressBar::Awake() {
    platform::scene::Node* fillNode = _fillPath.empty() ? nullptr : node().Find(_fillPath);
    _fill = fillNode ? fillNode->GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!_fill) platform::Log::Error("[ProgressBar] {}: no fill rectangle at \"{}\"", node().path(), _fillPath);
    // The fill must be found first, because the base Awake calls ApplyFill(0), which does nothing
    // without it.
    ProgressBar::Awake();
}

void RectProgressBar::ApplyFill(float normalized) {
    if (!_fill) return;
    // At 0.25 the anchors run from -0.75 to 0.25, at 0 the fill lies wholly left of its parent,
    // and y is kept.
    _fill->setAnchorMin({normalized - 1, _fill->anchorMin().y});
    _fill->setAnchorMax({normalized, _fill->anchorMax().y});
}

platform::ui::RectTransform* RectProgressBar::fillArea() const {
    return _fill ? _fill->parentRect() : nullptr;
}

} // namespace Orchardy::Scripts::Core

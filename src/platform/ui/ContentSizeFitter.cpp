/*
 * Fits a rect to its content in two steps: a change of mode, size or enabled state marks the rect
 * for rebuild, and the layout calls then run Fit for one axis at a time.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"

namespace platform::ui {

ContentSizeFitter::ContentSizeFitter(scene::ComponentSettings& settings) {
    // Listed in the order FitMode declares its values; nothing else passed to ReadEnumSetting ties
    // a name to a mode.
    static const char* const kModes[] = {"Unconstrained", "MinSize", "PreferredSize"};
    horizontalFit_ = ReadEnumSetting(settings, "horizontalFit", kModes, FitMode::Unconstrained);
    verticalFit_ = ReadEnumSetting(settings, "verticalFit", kModes, FitMode::Unconstrained);
}

void ContentSizeFitter::setHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::setVerticalFit(FitMode mode) {
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    RectTransform* rect = CanvasNode::Of(node()).rect;
    // An unconstrained axis keeps whatever size it has.
    if (mode == FitMode::Unconstrained || !rect) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis) : LayoutUtility::GetPreferredSize(*rect, axis);
    rect->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::SetDirty() {
    // A node without a rect has no layout to mark, so the change is just stored.
    if (auto* rect = node().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

} // namespace platform::ui

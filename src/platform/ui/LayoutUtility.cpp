/*
 * Settles what size a rect asks for when several layout elements sit on its node. Each getter
 * passes a small reader for one size to GetLayoutProperty, which picks a winner for that size
 * alone, so min and preferred may come from different elements.
 */
#include "platform/ui/LayoutUtility.h"

#include "platform/scene/Node.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform::ui {

float LayoutUtility::GetLayoutProperty(const RectTransform& rect, Property property, float fallback) {
    float value = fallback;
    int bestPriority = -2147483647;
    for (const auto& part : CanvasNode::Of(rect.node()).layoutElements) {
        if (!part.live()) continue;
        const float v = property(*part.item);
        // A negative size drops out before priorities are compared, so it can't block a lower
        // priority. With 100 at priority 1 and 300 at priority 0 the result is 100; with -1 at
        // priority 1 it is 300.
        if (v < 0) continue;
        const int priority = part.item->layoutPriority();
        if (priority > bestPriority) {
            value = v;
            bestPriority = priority;
        } else if (priority == bestPriority && v > value) {
            value = v;
        }
    }
    return value;
}

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                  : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // A min of 80 with a preferred of 50 gives 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0)
                     : GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

} // namespace platform::ui

#pragma once

namespace platform::ui {

class RectTransform;
class ILayoutElement;

// Reads the combined layout sizes of a rect from the enabled layout elements
// on its node. Axis 0 is horizontal, 1 vertical.
class LayoutUtility {
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);

    using Property = float (*)(const ILayoutElement&);
    // The value of the highest-priority element that has one (>= 0); the
    // largest within that priority; `fallback` when none has.
    static float GetLayoutProperty(const RectTransform& rect, Property property, float fallback);
};

} // namespace platform::ui

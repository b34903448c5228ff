/*
 * Runs the horizontal and vertical layout passes through the shared base code, passing axis 0 for
 * horizontal and 1 for vertical, and true in each call.
 */
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform::ui {

// Children stacked, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    explicit VerticalLayoutGroup(scene::ComponentSettings& settings) : HorizontalOrVerticalLayoutGroup(settings) {}

    void CalculateLayoutInputHorizontal() override {
        // Called by name because this override replaces LayoutGroup's step, which must still run.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace platform::ui

/*
 * Lays children out in a row by passing isVertical as false to the shared code: axis 0 adds the
 * children's sizes up, axis 1 takes the biggest, and each Calculate pass must precede its Set
 * pass.
 */
#pragma once
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

namespace platform::ui {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    explicit HorizontalLayoutGroup(scene::ComponentSettings& settings) : HorizontalOrVerticalLayoutGroup(settings) {}

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

} // namespace platform::ui

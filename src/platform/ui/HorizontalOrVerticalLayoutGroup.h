#pragma once
#include "platform/ui/LayoutGroup.h"

namespace platform::ui {

// Children in one row (horizontal) or column (vertical). Along the main axis
// each child gets its min size, blended towards its preferred size as space
// allows, plus a share of what is left by its flexible size; across it the
// child fills the inner space up to its preferred size (or all of it when
// flexible). "Control" lets the group size children from their layout
// elements; without it their own size stays and only positions change.
// "Force expand" gives every child a flexible size of at least 1.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    // Reads "spacing", "childForceExpandWidth", "childForceExpandHeight",
    // "childControlWidth", "childControlHeight" plus the LayoutGroup settings.
    explicit HorizontalOrVerticalLayoutGroup(scene::ComponentSettings& settings);

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;

    float spacing_ = 0;
};

} // namespace platform::ui

#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"
#include "platform/ui/LayoutInterfaces.h"
#include "platform/ui/RectTransform.h"

#include <cstdint>
#include <vector>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

// Padding of a layout group, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Where children sit in the space left over; rows top to bottom.
enum class TextAnchor : uint8_t {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};

// Base of the groups that place their active children (those with a rect
// transform and no ignoreLayout). Positions along y count from the top, as
// rows are read. The group is a layout element itself (priority 0), so
// nested groups and fitters size by their content.
class LayoutGroup : public scene::Component,
                    public ILayoutElement,
                    public ILayoutGroup,
                    public IRectDimensionsListener {
public:
    RectOffset padding() const { return padding_; }
    void setPadding(RectOffset padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void setChildAlignment(TextAnchor alignment);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }

    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    LayoutGroup() = default;
    // Reads "padding" ([left, right, top, bottom]) and "childAlignment".
    explicit LayoutGroup(scene::ComponentSettings& settings);

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

    void SetDirty();
    RectTransform& rectTransform() const;
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // 0 = start (left / top), 0.5 centre, 1 = end.
    float GetAlignmentOnAxis(int axis) const;
    // Offset from the start edge for content `requiredSpaceWithoutPadding` long.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Anchors the child at the top-left and places it `pos` in from the start edge.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

} // namespace platform::ui

/*
 * Lays children out in two passes for each axis. CalcAlongAxis totals their min, preferred and
 * flexible sizes and stores the totals with the padding included; SetChildrenAlongAxis then reads
 * those totals back to place and size the children. Both passes take a child's numbers from
 * GetChildSizes, so the totals match the slots handed out. Placing against old totals would share
 * out the wrong space.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/ui/LayoutUtility.h"

#include <algorithm>

namespace platform::ui {

HorizontalOrVerticalLayoutGroup::HorizontalOrVerticalLayoutGroup(scene::ComponentSettings& settings)
    : LayoutGroup(settings),
      childForceExpandWidth(settings.GetBool("childForceExpandWidth", true)),
      childForceExpandHeight(settings.GetBool("childForceExpandHeight", true)),
      childControlWidth(settings.GetBool("childControlWidth", true)),
      childControlHeight(settings.GetBool("childControlHeight", true)),
      spacing_(settings.GetFloat("spacing", 0)) {}

// Spacing is part of the stored totals, so a new value has to mark the layout dirty; the public
// flags are plain fields and do no such marking.
void HorizontalOrVerticalLayoutGroup::setSpacing(float spacing) {
    spacing_ = spacing;
    SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // The child's own size counts as both min and preferred, so blending between the two later
    // leaves it unchanged.
    if (!controlSize) {
        min = axis == 0 ? child.sizeDelta().x : child.sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // This also applies to a child that is not controlled: its slot grows while its own size
    // stays.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding_.horizontal() : padding_.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // Across the main axis the group is as big as its biggest child.
    const bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added one gap for each child, but n children have n - 1 gaps. Three children of 50
    // with spacing 10 and no padding give 180, then 170. Without children just the padding
    // remains.
    if (!alongOtherAxis && !rectChildren().empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    // Keeps preferred from falling below min, which the blend in SetChildrenAlongAxis relies on
    // for its divisor.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const Vector2 rectSize = rectTransform().rect().size();
    const float size = axis == 0 ? rectSize.x : rectSize.y;
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical ^ (axis == 1);

    if (alongOtherAxis) {
        const float innerSize = size - (axis == 0 ? padding_.horizontal() : padding_.vertical());
        for (RectTransform* child : rectChildren()) {
            float min, preferred, flexible;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // With size 220, padding 20, min 50 and preferred 120, a child gets 120, or the full
            // inner 200 once it is flexible. If the inner space is just 30 it still gets 50 and
            // overflows. The inner max keeps the upper bound from dropping below min, as
            // std::clamp requires.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                // Aligns the unchanged child within its slot: a slot of 100, an own size of 40 and
                // alignment 0.5 move it by 30.
                SetChildAlongAxis(*child, axis, start + (required - own) * alignmentOnAxis);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding_.left : padding_.top;
    float itemFlexibleMultiplier = 0;
    // The total already holds padding and gaps, so this is purely spare space. Flexible children
    // share it by weight: 100 spare over a total flexible of 2 gives 50 per unit. With no flexible
    // child the row or column is aligned as one block instead.
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                           (axis == 0 ? padding_.horizontal() : padding_.vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // A size of 250 between a min of 200 and a preferred of 300 gives 0.5, so a child with min 40
    // and preferred 80 gets 60. Below the total min the factor stays 0 and the children overflow.
    // Equal totals are skipped to avoid dividing by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)),
                                0.0f, 1.0f);
    for (RectTransform* child : rectChildren()) {
        float min, preferred, flexible;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = min + (preferred - min) * minMaxLerp + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignmentOnAxis);
        }
        // Advances by the slot and not by the child's own size, so an uncontrolled child still
        // takes up its whole share.
        pos += childSize + spacing_;
    }
}

} // namespace platform::ui

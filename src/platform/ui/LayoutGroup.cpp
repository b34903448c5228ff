/*
 * Collects the children a layout group places, keeps the sizes it reports for each axis, and turns
 * padding and alignment into positions for them. The horizontal input pass refills the child list,
 * which then stays as it is until that pass runs again. Setters and change callbacks only mark the
 * layout through SetDirty; the rebuild comes later.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/CanvasNode.h"
#include "platform/ui/EnumSetting.h"
#include "platform/ui/LayoutRebuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace platform::ui {

LayoutGroup::LayoutGroup(scene::ComponentSettings& settings) {
    // Listed in the order of TextAnchor's values; a change to the enum needs the same change here.
    static const char* const kAnchors[] = {"UpperLeft",   "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                           "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
    childAlignment_ = ReadEnumSetting(settings, "childAlignment", kAnchors, TextAnchor::UpperLeft);
    const nlohmann::json* pad = settings.GetRaw("padding");
    if (!pad) return;
    // Checked before the reads below because get<float>() throws on a string, for example. A
    // malformed value is reported and the padding stays zero.
    if (!pad->is_array() || pad->size() != 4 ||
        !std::all_of(pad->begin(), pad->end(), [](const nlohmann::json& v) { return v.is_number(); })) {
        settings.AddProblem("padding", "expected [left, right, top, bottom]");
        return;
    }
    padding_ = {(*pad)[0].get<float>(), (*pad)[1].get<float>(), (*pad)[2].get<float>(), (*pad)[3].get<float>()};
}

RectTransform& LayoutGroup::rectTransform() const { return *CanvasNode::Of(node()).rect; }

void LayoutGroup::setPadding(RectOffset padding) {
    padding_ = padding;
    SetDirty();
}

void LayoutGroup::setChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    SetDirty();
}

void LayoutGroup::SetDirty() {
    // Without a rect transform there is nothing to lay out, so the mark is skipped.
    if (auto* rect = node().GetComponent<RectTransform>()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (size_t i = 0; i < node().childCount(); ++i) {
        scene::Node* child = node().GetChild(i);
        if (!child->activeInHierarchy()) continue;
        const CanvasNode& parts = CanvasNode::Of(*child);
        RectTransform* rect = parts.rect;
        if (!rect) continue;
        // One live ignorer that says so is enough to leave the child out.
        bool ignored = false;
        for (const auto& ignorer : parts.layoutIgnorers)
            if (ignorer.live() && ignorer.item->ignoreLayout()) ignored = true;
        if (!ignored) rectChildren_.push_back(rect);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin_[axis] = min;
    totalPreferred_[axis] = preferred;
    totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment_);
    // The enum runs row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives 1 (right) and
    // 5 / 3 = 1 gives 0.5 (middle).
    return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
    const Vector2 size = rectTransform().rect().size();
    const float available = axis == 0 ? size.x : size.y;
    // With 200 available, padding 10 left and 30 right, and content 100 long, the surplus is 60;
    // centred, the content starts at 10 + 30 = 40. Content that is too long makes the surplus
    // negative, which moves a centred or end-aligned start back.
    const float surplus = available - required;
    return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    const Vector2 delta = child.sizeDelta();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? delta.x : delta.y);
}

} // namespace platform::ui

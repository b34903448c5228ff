/*
 * Finds world positions for alignment points of rectangles and moves elements there. A point is
 * the rectangle's centre, worked out from its pivot and size, plus an offset from AlignmentOffset.
 * Aligning one element to another finds two points, the target's side and the element's opposite
 * side, and combines them with the element's current position. The AlignTo methods write the
 * result to the node, while the AlignmentToPosition overloads only fill in the output. The stretch
 * methods work on anchors and offsets instead.
 */
#include "ui/layout/RectTransformUtils.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/view/Camera.h"

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core {

using platform::Vector2;
using platform::Vector3;
using A = RectTransformAlignment;

namespace {

// Never returns, so the switches that end here need no value after them.
[[noreturn]] void OutOfRange(const char* argument, RectTransformAlignment value) {
    throw std::out_of_range(std::string(argument) + ": no alignment point for " +
                            std::to_string(static_cast<int>(value)));
}

Vector2 SizeOf(const platform::ui::RectTransform& rt, bool isScaled) {
    const platform::Rect rect = rt.rect();
    if (!isScaled) return {rect.width, rect.height};
    const Vector3 scale = rt.node().lossyScale();
    return {rect.width * scale.x, rect.height * scale.y};
}

} // namespace

platform::Rect RectTransformUtils::GetWorldRect(const platform::ui::RectTransform& rt) {
    Vector3 corners[4];
    rt.GetWorldCorners(corners);
    // Corners 0 and 2 are the lower-left and upper-right ones, so their difference is the size of
    // an unrotated rectangle.
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

RectTransformAlignment RectTransformUtils::Opposite(RectTransformAlignment pivot) {
    switch (pivot) {
    case A::Center: return A::Center;
    case A::Top: return A::Bottom;
    case A::Bottom: return A::Top;
    case A::Left: return A::Right;
    case A::Right: return A::Left;
    case A::TopLeft: return A::BottomRight;
    case A::BottomRight: return A::TopLeft;
    case A::TopCenter: return A::BottomCenter;
    case A::BottomCenter: return A::TopCenter;
    case A::TopRight: return A::BottomLeft;
    case A::BottomLeft: return A::TopRight;
    case A::LeftCenter: return A::RightCenter;
    case A::RightCenter: return A::LeftCenter;
    // Custom passes through here and is refused later, in AlignmentOffset.
    case A::Custom: return A::Custom;
    }
    OutOfRange("pivot", pivot);
}

Vector2 RectTransformUtils::AlignmentOffset(RectTransformAlignment alignment, Vector2 size) {
    // Offsets run from the centre with y up: for a size of 200 by 100, TopRight is (100, 50) and
    // Bottom is (0, -50).
    const float hw = size.x / 2, hh = size.y / 2;
    switch (alignment) {
    case A::Center: return {0, 0};
    case A::Top:
    case A::TopCenter: return {0, hh};
    case A::Bottom:
    case A::BottomCenter: return {0, -hh};
    case A::Left:
    case A::LeftCenter: return {-hw, 0};
    case A::Right:
    case A::RightCenter: return {hw, 0};
    case A::TopLeft: return {-hw, hh};
    case A::TopRight: return {hw, hh};
    case A::BottomLeft: return {-hw, -hh};
    case A::BottomRight: return {hw, -hh};
    case A::Custom: break;
    }
    OutOfRange("alignment", alignment);
}

void RectTransformUtils::AlignmentToPosition(const platform::ui::RectTransform& rt, RectTransformAlignment alignment,
                                             Vector3& position, bool isScaled) {
    const Vector2 size = SizeOf(rt, isScaled);
    const Vector2 offset = AlignmentOffset(alignment, size);
    const Vector2 pivot = rt.pivot();
    const Vector3 world = rt.node().position();
    // The node's position is its pivot, so the centre is found from there: pivot x 0, position 10
    // and width 200 give centre 110, and Right then gives 210.
    const Vector2 centre{world.x + (0.5f - pivot.x) * size.x, world.y + (0.5f - pivot.y) * size.y};
    position = {centre.x + offset.x, centre.y + offset.y, world.z};
}

void RectTransformUtils::AlignmentToPosition(const platform::Rect& rect, Vector3 scale, Vector2 pivot,
                                             RectTransformAlignment alignment, Vector3& position, bool isScaled) {
    const Vector2 size = isScaled ? Vector2{rect.width * scale.x, rect.height * scale.y} : rect.size();
    const Vector2 offset = AlignmentOffset(alignment, size);
    // A pivot of 0.5 makes the shift zero and leaves the centre in the middle of the rect.
    const Vector2 shift{rect.width * (0.5f - pivot.x), rect.height * (0.5f - pivot.y)};
    const Vector2 scaledShift = isScaled ? Vector2{shift.x * scale.x, shift.y * scale.y} : shift;
    const Vector2 centre{rect.x + size.x * 0.5f + scaledShift.x, rect.y + size.y * 0.5f + scaledShift.y};
    position = {centre.x + offset.x, centre.y + offset.y, 0};
}

void RectTransformUtils::AlignmentToPosition(const platform::ui::RectTransform& rtToAlign,
                                             const platform::ui::RectTransform& alignToRt,
                                             RectTransformAlignment alignment, Vector3& position, bool isScaled) {
    Vector3 anchor, own;
    AlignmentToPosition(alignToRt, alignment, anchor, isScaled);
    AlignmentToPosition(rtToAlign, Opposite(alignment), own, isScaled);
    const Vector3 current = rtToAlign.node().position();
    // Moves the element by the gap between the two points. If the target's top is at y 300 and the
    // element's bottom lies 40 below its position, the new y is 340. own.z equals current.z, so z
    // comes from the target.
    position = {anchor.x + current.x - own.x, anchor.y + current.y - own.y, anchor.z + current.z - own.z};
}

void RectTransformUtils::AlignTo(platform::ui::RectTransform& rtToAlign, const platform::ui::RectTransform& alignToRt,
                                 RectTransformAlignment alignment) {
    Vector3 position;
    AlignmentToPosition(rtToAlign, alignToRt, alignment, position, true);
    rtToAlign.node().setPosition({position.x, position.y, 0});
}

void RectTransformUtils::AlignmentToPosition(const platform::ui::RectTransform& rtToAlign,
                                             const platform::Rect& alignToRect, RectTransformAlignment alignment,
                                             Vector3& position, bool isScaled) {
    Vector3 anchor, own;
    // The rect is already in world units, hence scale 1, and the middle pivot adds no shift.
    AlignmentToPosition(alignToRect, {1, 1, 1}, {0.5f, 0.5f}, alignment, anchor, isScaled);
    AlignmentToPosition(rtToAlign, Opposite(alignment), own, isScaled);
    // A zero factor leaves the element's own point out on that axis, so its current coordinate is
    // added to the rect's centre: Top with the rect centred at x 5 and the element at x 2 gives x
    // 7. The result therefore depends on where the element starts. TopCenter, BottomCenter,
    // LeftCenter and RightCenter keep both factors at 1, unlike the four plain sides.
    Vector2 factor{1, 1};
    if (alignment == A::Top || alignment == A::Bottom) factor = {0, 1};
    if (alignment == A::Left || alignment == A::Right) factor = {1, 0};
    const Vector3 current = rtToAlign.node().position();
    position = {anchor.x + current.x - factor.x * own.x, anchor.y + current.y - factor.y * own.y, current.z};
}

void RectTransformUtils::AlignTo(platform::ui::RectTransform& rtToAlign, const Bounds& alignToBounds,
                                 RectTransformAlignment alignment) {
    const Vector3 min = alignToBounds.min();
    const Vector3 size = alignToBounds.size();
    Vector3 position;
    // The rect overload wants the minimum corner, not the centre that Bounds holds.
    AlignmentToPosition(rtToAlign, platform::Rect{min.x, min.y, size.x, size.y}, alignment, position, true);
    rtToAlign.node().setPosition({position.x, position.y, 0});
}

platform::Rect RectTransformUtils::RectTransformToScreenSpace(const platform::ui::RectTransform& transform) {
    const Vector2 size = SizeOf(transform, true);
    const Vector3 world = transform.node().position();
    return {world.x - size.x * 0.5f, world.y - size.y * 0.5f, size.x, size.y};
}

bool RectTransformUtils::GetUiPosition(const platform::scene::Node& target, Vector2& position) {
    platform::view::Camera* main = platform::view::Camera::main(target.world());
    if (!main) {
        position = {0, 0};
        return false;
    }
    position = main->Sync().WorldToScreenPoint(target.position().xy());
    return true;
}

void RectTransformUtils::StretchToFillParent(platform::ui::RectTransform& rt) {
    rt.setAnchorMin({0, 0});
    rt.setAnchorMax({1, 1});
    rt.setSizeDelta({0, 0});
    // Offsets are measured from the anchors, so with the anchors on the parent's corners, zero
    // offsets put the edges on the parent's.
    rt.setOffsetMin({0, 0});
    rt.setOffsetMax({0, 0});
}

void RectTransformUtils::StretchHorizontallyToFillParent(platform::ui::RectTransform& rt) {
    // Each call writes x and hands back the current y, so the vertical placement is kept.
    rt.setAnchorMin({0, rt.anchorMin().y});
    rt.setAnchorMax({1, rt.anchorMax().y});
    rt.setSizeDelta({0, rt.sizeDelta().y});
    rt.setOffsetMin({0, rt.offsetMin().y});
    rt.setOffsetMax({0, rt.offsetMax().y});
}

void RectTransformUtils::StretchVerticallyToFillParent(platform::ui::RectTransform& rt) {
    rt.setAnchorMin({rt.anchorMin().x, 0});
    rt.setAnchorMax({rt.anchorMax().x, 1});
    rt.setSizeDelta({rt.sizeDelta().x, 0});
    rt.setOffsetMin({rt.offsetMin().x, 0});
    rt.setOffsetMax({rt.offsetMax().x, 0});
}

} // namespace Orchardy::Scripts::Core

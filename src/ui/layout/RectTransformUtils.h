#pragma once
#include "core/layout/RectTransformAlignment.h"
#include "ui/layout/Bounds.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace platform::scene {
class Node;
}
namespace platform::ui {
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// Placing rectangles against each other in world space. Alignment points of
// an unknown alignment (Custom, or a value outside the enumeration) raise
// std::out_of_range naming the argument.
class RectTransformUtils {
public:
    // World rect from the four world corners (x = left, y = bottom).
    static platform::Rect GetWorldRect(const platform::ui::RectTransform& rt);

    // The side or corner across: Top <-> Bottom, TopLeft <-> BottomRight, ...;
    // Center and Custom stay.
    static RectTransformAlignment Opposite(RectTransformAlignment pivot);

    // World point of `rt` at a side or corner; with isScaled the size counts
    // the node's lossy scale.
    static void AlignmentToPosition(const platform::ui::RectTransform& rt, RectTransformAlignment alignment,
                                    platform::Vector3& position, bool isScaled = true);
    // The same for a rect (minimum corner and size) with a scale and a pivot.
    static void AlignmentToPosition(const platform::Rect& rect, platform::Vector3 scale, platform::Vector2 pivot,
                                    RectTransformAlignment alignment, platform::Vector3& position, bool isScaled = true);
    // The world position that puts `rtToAlign`'s opposite side against
    // `alignToRt`'s `alignment` side (e.g. Top: just above it).
    static void AlignmentToPosition(const platform::ui::RectTransform& rtToAlign,
                                    const platform::ui::RectTransform& alignToRt, RectTransformAlignment alignment,
                                    platform::Vector3& position, bool isScaled = true);
    // Moves `rtToAlign` there (z 0).
    static void AlignTo(platform::ui::RectTransform& rtToAlign, const platform::ui::RectTransform& alignToRt,
                        RectTransformAlignment alignment);
    // Against a world rect. Only the axis the alignment names moves for the
    // four sides (Top and Bottom keep the offset along x, as in the hint
    // placement that stretches across afterwards); corners and the centre
    // move both.
    static void AlignmentToPosition(const platform::ui::RectTransform& rtToAlign, const platform::Rect& alignToRect,
                                    RectTransformAlignment alignment, platform::Vector3& position,
                                    bool isScaled = true);
    // Moves `rtToAlign` against a world box, such as a sprite's bounds (z 0).
    static void AlignTo(platform::ui::RectTransform& rtToAlign, const Bounds& alignToBounds,
                        RectTransformAlignment alignment);

    // A rect of the rectangle's size times its lossy scale, centred on its
    // world position (the pivot is not counted).
    static platform::Rect RectTransformToScreenSpace(const platform::ui::RectTransform& transform);
    // The screen point of `target`'s world position through the main camera;
    // false, with position (0, 0), when there is no main camera.
    static bool GetUiPosition(const platform::scene::Node& target, platform::Vector2& position);

    static void StretchToFillParent(platform::ui::RectTransform& rt);
    static void StretchHorizontallyToFillParent(platform::ui::RectTransform& rt);
    static void StretchVerticallyToFillParent(platform::ui::RectTransform& rt);

private:
    static platform::Vector2 AlignmentOffset(RectTransformAlignment alignment, platform::Vector2 size);
};

} // namespace Orchardy::Scripts::Core

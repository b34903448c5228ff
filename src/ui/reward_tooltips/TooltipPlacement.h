#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"

namespace Orchardy::Scripts::Core {

// Where a tooltip bubble goes beside its target, everything in the local
// space of the area it must stay inside. A target in the upper half (the
// middle included) gets the bubble below it, pointing up; otherwise above,
// pointing down. The bubble keeps 8 units from the target and 12 from the
// area's edges; the arrow slides toward the target but stays 8 units inside
// the bubble, and the pivot sits on the arrow's tip so the pop-in grows out
// of it.
struct TooltipPlacement {
    static constexpr float kTargetGap = 8;
    static constexpr float kEdgeMargin = 12;
    static constexpr float kArrowMargin = 8;

    struct Input {
        platform::Rect parent;           // the area's own rect
        platform::Vector2 targetCenter;  // in the area's space
        float targetHalfHeight = 0;
        platform::Vector2 contentSize;   // the bubble at full size
    };

    bool below = false;
    // The bubble's centre, before the pivot moves onto the arrow.
    platform::Vector2 center;
    // The arrows' x in the bubble's space (origin at its centre).
    float arrowX = 0;
    platform::Vector2 pivot{0.5f, 0.5f};
    // The bubble's anchored position once its pivot is `pivot`.
    platform::Vector2 position;

    static TooltipPlacement Place(const Input& input);
};

} // namespace Orchardy::Scripts::Core

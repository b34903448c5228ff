#pragma once
#include "ui/layout/EScrollPosition.h"

#include "platform/task/Task.h"

namespace platform::ui {
class RectTransform;
class ScrollRect;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// Scrolling a vertical list so that one of its children sits at the top,
// centre or bottom of the viewport. The content must be anchored to the top
// of the viewport (anchor y 1); other anchors are warned about and give
// positions that are off by the anchor's share of the viewport.
class ScrollRectExtension {
public:
    // The content's anchored y that puts `targetTransform` at `scrollPosition`,
    // `offset` canvas units further down (Top) or into the view (Center, Bottom).
    static float GetContentAnchorPosition(const platform::ui::ScrollRect& scrollRect,
                                          const platform::ui::RectTransform& targetTransform,
                                          EScrollPosition scrollPosition = EScrollPosition::Top, float offset = 0);
    // Animated: tweens there over `time` seconds; otherwise jumps and the
    // result is already finished.
    static task::Task<void> ScrollTo(platform::ui::ScrollRect& scrollRect,
                                     const platform::ui::RectTransform& targetTransform,
                                     EScrollPosition scrollPosition = EScrollPosition::Top, float offset = 0,
                                     bool animated = false, float time = 0.3f);
    // Ends when the tween ends; canceled when the content goes first.
    static task::Task<void> AnimateScrollTo(platform::ui::ScrollRect& scrollRect, float time,
                                            const platform::ui::RectTransform& targetTransform,
                                            EScrollPosition scrollPosition, float offset);
    // Sets the content's anchored position to (0, y): the list also returns
    // to its left edge.
    static void InstantScrollTo(platform::ui::ScrollRect& scrollRect, const platform::ui::RectTransform& targetTransform,
                                EScrollPosition scrollPosition, float offset);
};

} // namespace Orchardy::Scripts::Core

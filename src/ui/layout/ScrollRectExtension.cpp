/*
 * Turns a child's place inside the scrolled content into the anchored y that brings it to the top,
 * centre or bottom of the viewport, then moves the content there. Both ways of moving share
 * GetContentAnchorPosition and differ in the last step: one tweens to the y, the other assigns it.
 * The target is measured once, when the call is made, so the layout should already be settled by
 * then.
 */
#include "ui/layout/ScrollRectExtension.h"

#include "core/extensions/TweenExtensions.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScrollRect.h"

#include <cmath>

namespace Orchardy::Scripts::Core {

namespace {

bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f; }

} // namespace

float ScrollRectExtension::GetContentAnchorPosition(const platform::ui::ScrollRect& scrollRect,
                                                    const platform::ui::RectTransform& targetTransform,
                                                    EScrollPosition scrollPosition, float offset) {
    const platform::ui::RectTransform* content = scrollRect.content();
    const platform::ui::RectTransform* view = scrollRect.viewRect();
    // A missing viewport ends here too. The scrolling methods test only the content themselves, so
    // in that case they carry on with y 0.
    if (!content || !view) {
        platform::Log::Error("[ScrollRectExtension] {}: the scroll view has no content", scrollRect.node().path());
        return 0;
    }
    if (!Approximately(content->anchorMin().y, 1) || !Approximately(content->anchorMax().y, 1))
        platform::Log::Warning("GetContentAnchorPosition only works correctly when content's y anchor is 1");

    // Measured in the content's local space, where y grows upwards: with the pivot on the top
    // edge, a child further down has a more negative y.
    const platform::Rect bounds =
        platform::ui::RectTransformUtility::CalculateRelativeRectTransformBounds(content->node(), targetTransform);
    const float centreY = bounds.center().y;
    const float extentY = bounds.height * 0.5f;
    const float viewHeight = view->rect().height;
    // The child's top edge, negated. A centre at -250 and a height of 100 put the edge at -200, so
    // the content moves up by 200. An offset of 20 makes it 180 and leaves the child 20 units
    // lower.
    const float top = -(centreY + extentY) - offset;
    switch (scrollPosition) {
    case EScrollPosition::Top: return top;
    // The child is centred in the height left under the offset. With the numbers above, a view of
    // 400 and no offset, 200 + 50 - 200 gives 50, and the child's centre lies 200 below the view's
    // top.
    case EScrollPosition::Center: return top + extentY - (viewHeight - offset) * 0.5f;
    case EScrollPosition::Bottom: return top + 2 * extentY - (viewHeight - offset);
    }
    return top;
}

task::Task<void> ScrollRectExtension::ScrollTo(platform::ui::ScrollRect& scrollRect,
                                               const platform::ui::RectTransform& targetTransform,
                                               EScrollPosition scrollPosition, float offset, bool animated,
                                               float time) {
    // The time parameter counts only on this path.
    if (animated) return AnimateScrollTo(scrollRect, time, targetTransform, scrollPosition, offset);
    InstantScrollTo(scrollRect, targetTransform, scrollPosition, offset);
    return task::CompletedTask();
}

task::Task<void> ScrollRectExtension::AnimateScrollTo(platform::ui::ScrollRect& scrollRect, float time,
                                                      const platform::ui::RectTransform& targetTransform,
                                                      EScrollPosition scrollPosition, float offset) {
    platform::ui::RectTransform* content = scrollRect.content();
    if (!content) {
        platform::Log::Error("[ScrollRectExtension] {}: the scroll view has no content", scrollRect.node().path());
        return task::CompletedTask();
    }
    const float y = GetContentAnchorPosition(scrollRect, targetTransform, scrollPosition, offset);
    // Tweens y alone, so a sideways position survives here, unlike in InstantScrollTo.
    return TweenExtensions::AsTask(platform::tween::DOAnchorPosY(content, y, time));
}

void ScrollRectExtension::InstantScrollTo(platform::ui::ScrollRect& scrollRect,
                                          const platform::ui::RectTransform& targetTransform,
                                          EScrollPosition scrollPosition, float offset) {
    platform::ui::RectTransform* content = scrollRect.content();
    if (!content) {
        platform::Log::Error("[ScrollRectExtension] {}: the scroll view has no content", scrollRect.node().path());
        return;
    }
    const float y = GetContentAnchorPosition(scrollRect, targetTransform, scrollPosition, offset);
    content->setAnchoredPosition({0, y});
}

} // namespace Orchardy::Scripts::Core

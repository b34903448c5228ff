/*
 * Slides the pending-reward box in and out by its anchored position, returning a task for each
 * slide. Both directions go through Box, which remembers the laid-out position and stops a running
 * slide. These overrides do not call the base versions, so no collector host is told.
 */
#include "rewards/presentation/PendingRewardCollectorView.h"

#include "core/extensions/TweenExtensions.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/task/CompletedTasks.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Rewards {

platform::ui::RectTransform* PendingRewardCollectorView::Box() {
    auto* box = node().GetComponent<platform::ui::RectTransform>();
    if (!box) {
        platform::Log::Error("[PendingRewardCollectorView] {} has no RectTransform to slide", node().name());
        return nullptr;
    }
    // Stored on the first call only, before a slide has moved the box.
    if (!_shownPosition) _shownPosition = box->anchoredPosition();
    // Otherwise an unfinished slide would keep moving the box against the new one.
    if (auto* tweens = platform::tween::TweenManager::For()) tweens->KillTweensOf(box);
    return box;
}

task::Task<void> PendingRewardCollectorView::Appear() {
    platform::ui::RectTransform* box = Box();
    if (!box) return task::CompletedTask();
    const platform::Vector2 shown = *_shownPosition;
    // With a shown x of 40 the box starts at -60 and slides to 40.
    box->setAnchoredPosition({shown.x + kSlideInOffsetX, shown.y});
    auto slide = platform::tween::DOAnchorPos(box, shown, kSlideSeconds).SetEase(platform::tween::Ease::OutBack);
    return Core::TweenExtensions::AsTask(slide);
}

task::Task<void> PendingRewardCollectorView::Disappear() {
    platform::ui::RectTransform* box = Box();
    if (!box) return task::CompletedTask();
    // The target x is fixed, not an offset; the height stays as it is.
    const platform::Vector2 hidden{kHiddenX, box->anchoredPosition().y};
    auto slide = platform::tween::DOAnchorPos(box, hidden, kSlideSeconds).SetEase(platform::tween::Ease::InBack);
    return Core::TweenExtensions::AsTask(slide);
}

} // namespace Orchardy::Scripts::Rewards

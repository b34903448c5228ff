/*
 * Moves and fades a toast by tweening its canvas group and its rect. Resolve has to run first,
 * then CaptureOrigin, since Display computes its path from the captured position. Either component
 * may be absent, and its half of the motion is then skipped.
 */
#include "ui/toasts/ToastMotion.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/Waits.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace Orchardy::Scripts::Core {

namespace tween = platform::tween;

ToastMotion::ToastMotion(platform::scene::ComponentSettings& settings)
    : groupPath_(settings.GetString("canvasGroup", "")), rise_(settings.GetFloat("rise", 60)) {}

void ToastMotion::Resolve(platform::scene::Node& toast) {
    platform::scene::Node* groupNode = groupPath_.empty() ? &toast : toast.Find(groupPath_);
    group_ = groupNode ? groupNode->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    if (!group_) platform::Log::Warning("[Toast] {}: no canvas group at '{}'", toast.path(), groupPath_);
    rect_ = toast.GetComponent<platform::ui::RectTransform>();
}

// ToastView calls this only at its first set-up: Remove leaves the rect above its origin, and
// capturing again there would make a reused toast climb with every showing.
void ToastMotion::CaptureOrigin() {
    if (rect_) origin_ = rect_->anchoredPosition();
}

void ToastMotion::Display() {
    if (group_) tween::DOFade(group_, 1.0f, kSeconds).From(0.0f);
    // With an origin y of 100 and a rise of 60, the toast starts at 40 and settles at 100.
    if (rect_) tween::DOAnchorPosY(rect_, origin_.y, kSeconds).From(origin_.y - rise_).SetEase(tween::Ease::OutBack);
}

task::Task<void> ToastMotion::Remove(const task::CancellationToken& token) {
    if (group_) tween::DOFade(group_, 0.0f, kSeconds);
    // Starts from the current position, not the origin, so a toast still rising does not jump.
    if (rect_) tween::DOAnchorPosY(rect_, rect_->anchoredPosition().y + rise_, kSeconds).SetEase(tween::Ease::InBack);
    return task::Delay(kRemoveMilliseconds, token);
}

} // namespace Orchardy::Scripts::Core

/*
 * Plays a named skeleton animation once and suspends the caller until it has finished. Awake finds
 * the skeleton, Animate starts the animation without looping and then waits on NormalizedTime, and
 * OnDestroy cancels the token that this wait holds. Later uses of the skeleton go through
 * animator(), which checks that its component still exists.
 */
#include "ui/rewards/OneShotAnimation.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/task/Waits.h"

namespace Orchardy::Scripts::UI {

OneShotAnimation::OneShotAnimation(platform::scene::ComponentSettings& settings)
    : _animatorPath(settings.GetString("animator", "")),
      _animationStateName(settings.GetString("animationStateName", "")) {}

void OneShotAnimation::Awake() {
    platform::scene::Node* target = _animatorPath.empty() ? &node() : node().Find(_animatorPath);
    _animator = target ? target->GetComponent<platform::skeleton::ISkeletonAnimation>() : nullptr;
    // The interface pointer cannot tell that its object is gone, so the same object is also held
    // as a component reference. A skeleton that is not a component leaves this null, and
    // animator() then returns null.
    _animatorComponent = dynamic_cast<platform::scene::Component*>(_animator);
}

void OneShotAnimation::OnDestroy() { _destroyed.Cancel(); }

platform::skeleton::ISkeletonAnimation* OneShotAnimation::animator() const {
    return _animatorComponent ? _animator : nullptr;
}

float OneShotAnimation::NormalizedTime() const {
    platform::skeleton::ISkeletonAnimation* skeleton = animator();
    platform::skeleton::AnimationState* state = skeleton ? skeleton->state() : nullptr;
    const platform::skeleton::TrackEntry* entry = state ? state->GetCurrent(0) : nullptr;
    // Reporting 1 here lets the wait in Animate end when the skeleton is gone or the track is
    // empty, instead of polling forever.
    if (!entry) return 1;
    const float length = entry->animationEnd - entry->animationStart;
    return length > 0 ? entry->trackTime / length : 1;
}

task::Task<void> OneShotAnimation::Animate() {
    platform::skeleton::ISkeletonAnimation* skeleton = animator();
    if (!skeleton || !skeleton->state()) {
        platform::Log::Error("Animator is null, object was destroyed or not initialized properly");
        co_return;
    }
    const task::CancellationToken token = _destroyed.Token();
    // Checked before the animation is set, so that a destroyed object starts nothing.
    if (token.IsCancellationRequested()) co_return;
    // An unknown name is logged by the state and leaves nothing of ours to wait for.
    if (!skeleton->state()->SetAnimation(0, _animationStateName, false)) co_return;
    task::Task<void> played = task::WaitUntil([this] { return NormalizedTime() >= 1; }, token);
    try {
        co_await played;
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace Orchardy::Scripts::UI

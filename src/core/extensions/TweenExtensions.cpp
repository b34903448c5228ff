/*
 * Builds the preset tweens from settings assets and turns tweens into awaitable tasks. Each preset
 * checks its node, creates one tween and, where it has settings, passes it through one of two ease
 * helpers. AsTask ties a completion source to the tween's complete and kill callbacks and, for a
 * cancellable token, adds a check to its updates. Cancellation therefore reaches the waiting task
 * by way of the tween: the update hook kills it, and the callbacks settle the source.
 */
#include "core/extensions/TweenExtensions.h"

#include "core/extensions/AnimationSettings.h"
#include "core/extensions/MoveAnimationSettings.h"
#include "core/extensions/ScaleAnimationSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Ref.h"
#include "platform/task/CompletedTasks.h"
#include "platform/task/CompletionSource.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Tweens.h"

#include <memory>

namespace Orchardy::Scripts::Core {

namespace tw = platform::tween;
using platform::Vector3;
using platform::scene::Node;

namespace {

// The hooks hold the tween weakly: the tween owns its callbacks, and a strong
// handle in them would keep a tween nobody else holds alive.
void HookTokenIntoUpdates(tw::Tween& tween, const task::CancellationToken& token, bool complete) {
    std::weak_ptr<tw::detail::TweenCore> weak = tween.core();
    // Taken before SetOnUpdate installs the new hook, which calls it on each update that is not
    // cancelled, so wrapping the tween does not silence a callback it already had.
    tw::Callback earlier = tween.onUpdate();
    // Completing moves the tween to its end, which is one more update: the
    // flag keeps that update from killing again.
    auto killing = std::make_shared<bool>(false);
    // The flag is shared through a pointer, so every copy of this callback sees the same value.
    tween.SetOnUpdate([weak, token, complete, earlier, killing] {
        if (*killing) return;
        if (token.IsCancellationRequested()) {
            *killing = true;
            // The kill does not touch the task itself; the callbacks set in AsTask settle it, as
            // completed or as canceled.
            if (auto core = weak.lock()) tw::Tween(core).Kill(complete);
            return;
        }
        if (earlier) earlier();
    });
}

// For moves and plain scalings: overshoot and vibrato have no other use there, so they go to the
// ease as its two extra parameters.
tw::Tween& WithEase(tw::Tween& tween, const AnimationSettings& settings) {
    return tween.SetDelay(settings.delay)
        .SetEase(settings.easeType, settings.overshoot, static_cast<float>(settings.vibrato));
}

// For punches and shakes: they already take vibrato and overshoot (as elasticity or randomness)
// when the tween is made, so the ease gets its type alone.
tw::Tween& WithPlainEase(tw::Tween& tween, const AnimationSettings& settings) {
    return tween.SetDelay(settings.delay).SetEase(settings.easeType);
}

// Logs the preset's name on a null node; the callers then return an empty tween, for which AsTask
// gives a finished task.
bool HasNode(const Node* transform, const char* preset) {
    if (transform) return true;
    platform::Log::Error("[TweenExtensions] {} needs a node; no animation made", preset);
    return false;
}

} // namespace

task::Task<void> TweenExtensions::AsTask(tw::Tween tween, const task::CancellationToken& token, bool complete) {
    // Hooks on a tween that has already ended might never fire, and the wait would stay pending.
    if (!tween.valid() || !tween.IsActive() || tween.IsComplete()) return task::CompletedTask();
    task::CompletionSource<void> source;
    tween.OnComplete([source]() mutable { source.TrySetResult(); });
    // The first call to settle the source wins, so a kill that follows completion does not turn a
    // success into a cancellation.
    tween.OnKill([source, token]() mutable { source.TrySetCanceled(token); });
    // A token that can never be cancelled is spared the check on every update.
    if (token.CanBeCanceled()) HookTokenIntoUpdates(tween, token, complete);
    return source.task();
}

task::Task<void> TweenExtensions::AsTaskWithSkip(tw::Tween tween, const task::CancellationToken& token, bool complete) {
    return AsTask(std::move(tween), token, complete);
}

tw::Tween TweenExtensions::DoPunchScale(Node* transform, const ScaleAnimationSettings& settings) {
    if (!HasNode(transform, "DoPunchScale")) return {};
    tw::Tween tween = tw::DOPunchScale(transform, settings.addScale, settings.duration, settings.vibrato, settings.elasticity());
    return WithPlainEase(tween, settings);
}

tw::Tween TweenExtensions::DoPunchMove(Node* transform, const AnimationSettings& settings, Vector3 direction) {
    if (!HasNode(transform, "DoPunchMove")) return {};
    tw::Tween tween = tw::DOPunchPosition(transform, direction, settings.duration, settings.vibrato, settings.elasticity());
    return WithPlainEase(tween, settings);
}

// Passes its settings on as the base type, with their own direction as the punch.
tw::Tween TweenExtensions::DoPunchMove(Node* transform, const MoveAnimationSettings& settings) {
    return DoPunchMove(transform, settings, settings.direction);
}

// The strength comes from the caller; the direction in the settings is not read here.
tw::Tween TweenExtensions::DoShakePosition(Node* transform, const MoveAnimationSettings& settings, Vector3 strength) {
    if (!HasNode(transform, "DoShakePosition")) return {};
    tw::Tween tween = tw::DOShakePosition(transform, settings.duration, strength, settings.vibrato, settings.randomness(),
                                          /*fadeOut*/ false, tw::ShakeRandomness::Harmonic);
    return WithPlainEase(tween, settings);
}

// Unlike the position shake, this one fades out and uses full randomness.
tw::Tween TweenExtensions::DoShakeScale(Node* transform, const ScaleAnimationSettings& settings) {
    if (!HasNode(transform, "DoShakeScale")) return {};
    tw::Tween tween = tw::DOShakeScale(transform, settings.duration, settings.addScale, settings.vibrato,
                                       settings.randomness(), /*fadeOut*/ true, tw::ShakeRandomness::Full);
    return WithPlainEase(tween, settings);
}

tw::Tween TweenExtensions::DoScale01(Node* transform, const ScaleAnimationSettings& settings) {
    if (!HasNode(transform, "DoScale01")) return {};
    tw::Tween tween = tw::DOScale(transform, 1.0f, settings.duration).From(Vector3{0, 0, 0});
    return WithEase(tween, settings);
}

tw::Tween TweenExtensions::DoScale10(Node* transform, const ScaleAnimationSettings& settings) {
    if (!HasNode(transform, "DoScale10")) return {};
    // The start is fixed at 1 whatever the node's scale: a node at 1.5 jumps to 1 and then
    // shrinks.
    tw::Tween tween = tw::DOScale(transform, 0.0f, settings.duration).From(Vector3{1, 1, 1});
    return WithEase(tween, settings);
}

tw::Tween TweenExtensions::DoScale(Node* transform, const ScaleAnimationSettings& settings) {
    if (!HasNode(transform, "DoScale")) return {};
    // The end is worked out once, at the call: from scale 1 with addScale 0.2 it is 1.2. A second
    // call while the first is still running adds to the scale reached so far, not to 1.
    tw::Tween tween = tw::DOScale(transform, transform->localScale() + settings.addScale, settings.duration);
    return WithEase(tween, settings);
}

tw::Tween TweenExtensions::DoLocalMove(Node* transform, const MoveAnimationSettings& settings) {
    if (!HasNode(transform, "DoLocalMove")) return {};
    tw::Tween tween = tw::DOLocalMove(transform, settings.direction, settings.duration);
    return WithEase(tween, settings);
}

tw::Tween TweenExtensions::DoLocalMove(Node* transform, const MoveAnimationSettings& settings, Vector3 from, Vector3 to) {
    if (!HasNode(transform, "DoLocalMove")) return {};
    tw::Tween tween = tw::DOLocalMove(transform, to, settings.duration).From(from);
    return WithEase(tween, settings);
}

tw::Tween TweenExtensions::DOMoveInTargetLocalSpace(Node* transform, Node* target, Vector3 targetLocalEndPosition,
                                                    float duration) {
    if (!HasNode(transform, "DOMoveInTargetLocalSpace") || !HasNode(target, "DOMoveInTargetLocalSpace")) return {};
    // The callbacks can outlive either node, so they hold refs and test them on each use instead
    // of keeping raw pointers.
    platform::scene::Ref<Node> moved(transform);
    platform::scene::Ref<Node> anchor(target);
    auto offset = [moved, anchor]() -> Vector3 {
        if (!moved || !anchor) return {};
        return moved->position() - anchor->position();
    };
    // The tweened value is an offset along world axes; the target's rotation and scale play no
    // part. With the node at (5,0,0) and the target at (2,0,0) it starts at (3,0,0). Towards
    // (0,1,0) the midpoint is (1.5,0.5,0), and if the target has moved to (4,0,0) by then, the
    // node is placed at (5.5,0.5,0).
    auto place = [moved, anchor](Vector3 value) {
        if (!moved || !anchor) return;
        moved->setPosition(anchor->position() + value);
    };
    // Linked like the node shortcuts, so a destroyed node ends the move quietly.
    return tw::To<Vector3>(offset, place, targetLocalEndPosition, duration).SetTarget(transform).SetLink(transform);
}

} // namespace Orchardy::Scripts::Core

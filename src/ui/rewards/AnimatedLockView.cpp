/*
 * Drives a padlock's show and unlock through a single tween sequence. Show and the unlock both
 * record the rest pose the first time, kill whatever is playing and put the pose back, so each run
 * starts from the same place. A flag set by Show decides whether Hide animates or hides at once,
 * and after an animated unlock the base Hide runs only from the sequence's completion callback.
 * Awake looks up the canvas group and the shackle; either may be missing, and the steps that need
 * it are then skipped.
 */
#include "ui/rewards/AnimatedLockView.h"

#include "ui/widgets/NodeTweens.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"

namespace Orchardy::Scripts::UI {

using platform::tween::Ease;

AnimatedLockView::AnimatedLockView(platform::scene::ComponentSettings& settings)
    : _canvasGroupPath(settings.GetString("canvasGroup", "")),
      _lockerHandPath(settings.GetString("lockerHand", "")),
      _handUnlockRotationZ(settings.GetFloat("handUnlockRotationZ", -20)),
      _popScale(settings.GetFloat("popScale", 1.2f)),
      _popDuration(settings.GetFloat("popDuration", 0.12f)),
      _jumpHeight(settings.GetFloat("jumpHeight", 25)),
      _jumpDuration(settings.GetFloat("jumpDuration", 0.18f)),
      _fallDistance(settings.GetFloat("fallDistance", 120)),
      _fallDuration(settings.GetFloat("fallDuration", 0.35f)),
      _jumpRotationZ(settings.GetFloat("jumpRotationZ", 20)),
      _fallRotationZ(settings.GetFloat("fallRotationZ", -35)) {}

void AnimatedLockView::Awake() {
    platform::scene::Node* groupNode = _canvasGroupPath.empty() ? &node() : node().Find(_canvasGroupPath);
    _canvasGroup = groupNode ? groupNode->GetComponent<platform::ui::CanvasGroup>() : nullptr;
    if (!_canvasGroup)
        platform::Log::Error("[AnimatedLockView] {}: no canvas group at \"{}\"", node().path(), _canvasGroupPath);
    _lockerHand = _lockerHandPath.empty() ? nullptr : node().Find(_lockerHandPath);
    if (!_lockerHand) platform::Log::Error("[AnimatedLockView] {}: no shackle at \"{}\"", node().path(), _lockerHandPath);
}

void AnimatedLockView::Show() {
    // The capture comes first because ResetPose does nothing until a pose is stored. The kill
    // comes before the reset, or a live tween could write its own values over the restored pose.
    CapturePose();
    KillSequence();
    ResetPose();
    InnerView::Show();
    _wasShown = true;
}

void AnimatedLockView::Hide() {
    // A second Hide during the unlock also lands here, since the first one cleared the flag: it
    // cuts the animation short and hides at once.
    if (!_wasShown) {
        KillSequence();
        ResetPose();
        InnerView::Hide();
        return;
    }
    _wasShown = false;
    CapturePose();
    PlayUnlockAnimation();
}

task::Task<void> AnimatedLockView::HideAsync() {
    Hide();
    // No active sequence means Hide took its immediate path, so there is nothing to wait for.
    if (!_sequence.IsActive()) co_return;
    task::Task<void> unlocking = platform::tween::AsTask(_sequence);
    // A show during the unlock kills it; the caller's wait simply ends then.
    try {
        co_await unlocking;
    } catch (const task::OperationCanceledException&) {
    }
}

void AnimatedLockView::PlayUnlock() {
    if (!node().activeSelf()) return;
    // Cleared so that a later Hide does not play the unlock a second time.
    _wasShown = false;
    CapturePose();
    PlayUnlockAnimation();
}

void AnimatedLockView::CapturePose() {
    // Once only: a capture mid animation would take a displaced pose for the rest pose.
    if (_poseCaptured) return;
    _originalLocalPos = node().localPosition();
    if (_lockerHand) _handOriginalLocalRot = _lockerHand->localRotation();
    _poseCaptured = true;
}

void AnimatedLockView::ResetPose() {
    if (!_poseCaptured) return;
    node().setLocalPosition(_originalLocalPos);
    // Only the position and the shackle's angle are captured. The root's scale and rotation go
    // back to fixed values, so any others set on the template are replaced.
    node().setLocalScale(platform::Vector3::One());
    node().setLocalRotation(0);
    if (_lockerHand) _lockerHand->setLocalRotation(_handOriginalLocalRot);
    if (_canvasGroup) _canvasGroup->alpha = 1;
}

void AnimatedLockView::KillSequence() {
    if (_sequence.IsActive()) _sequence.Kill();
    _sequence = {};
}

void AnimatedLockView::PlayUnlockAnimation() {
    KillSequence();
    ResetPose();
    platform::scene::Node* lock = &node();
    // Both heights are measured from the rest position, not from the step before: with a rest y of
    // 100 the defaults jump to 125 and then fall to -20.
    const float restY = _originalLocalPos.y;
    _sequence = platform::tween::Sequence::Create(Core::TweensOf(node()));
    _sequence.Append(platform::tween::DOScale(lock, _popScale, _popDuration).SetEase(Ease::OutBack));
    // Joined tweens run alongside the appended one. With the default durations the pop ends at
    // 0.12 s, the jump at 0.30 s and the fall at 0.65 s.
    _sequence.Append(platform::tween::DOLocalMoveY(lock, restY + _jumpHeight, _jumpDuration).SetEase(Ease::OutQuad))
        .Join(platform::tween::DOLocalRotate(lock, _jumpRotationZ, _jumpDuration).SetEase(Ease::OutQuad));
    if (_lockerHand)
        _sequence.Join(
            platform::tween::DOLocalRotate(_lockerHand, _handUnlockRotationZ, _jumpDuration).SetEase(Ease::OutBack));
    _sequence.Append(platform::tween::DOLocalMoveY(lock, restY - _fallDistance, _fallDuration).SetEase(Ease::InQuad))
        .Join(platform::tween::DOLocalRotate(lock, _fallRotationZ, _fallDuration).SetEase(Ease::InQuad));
    if (_canvasGroup)
        _sequence.Join(platform::tween::DOFade(_canvasGroup, 0, _fallDuration).SetEase(Ease::InQuad));
    // The pose and alpha are restored here so that the hidden lock is ready for its next use. The
    // base Hide is called directly, because this class's own Hide would kill the sequence from
    // inside its callback.
    _sequence.SetLink(lock).OnComplete([this] {
        ResetPose();
        InnerView::Hide();
    });
}

} // namespace Orchardy::Scripts::UI

/*
 * Animates the loot window's copy of the flask with skeleton animations and tweens. Init records
 * two poses, the template's own and one laid over the field's flask, and puts the copy on the
 * second; the two flights then tween towards one or the other, so Init has to come first. The fire
 * stage stored by Init completes the names of the idle, tap and activation animations. CrackFlask
 * lowers a tap count that also decides which crack is drawn.
 */
#include "merge_screen/flask/FlaskLootAnimationController.h"

#include "merge_screen/flask/FlaskSettings.h"
#include "merge_screen/flask/FlaskView.h"

#include "ui/layout/CanvasScalerHelper.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/ISkeletonAnimation.h"
#include "platform/skeleton/TrackEntry.h"
#include "platform/task/Waits.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

#include <cmath>

namespace Orchardy::Scripts::MergeScreen::Tools {

namespace {

// Idle, tap, activation and appear replace one another on the body track. The crack has a track of
// its own, so it keeps looping while the body changes.
constexpr int kBodyTrack = 0;
constexpr int kCrackTrack = 1;

int Milliseconds(float seconds) { return static_cast<int>(std::lround(seconds * 1000.0f)); }

} // namespace

FlaskLootAnimationController::FlaskLootAnimationController(platform::scene::ComponentSettings& s)
    : _copyRectPath(s.GetString("copyRect", "")), _flameRebornAnimationSpeed(s.GetFloat("flameRebornAnimationSpeed", 1.0f)),
      _flameRebornAnimationDelay(s.GetFloat("flameRebornAnimationDelay", 0.2f)), _explosionAwaitTime(s.GetFloat("explosionAwaitTime", 0.05f)) {
    FlaskSettings::Read(s, "flyToCenter", _flaskFlyToCenter);
    FlaskSettings::Read(s, "flyBackToCorner", _flaskFlyToBackToCorner);
}

void FlaskLootAnimationController::Awake() {
    // An empty path means this node. A path that finds nothing leaves _copyRect null: placement
    // and flights then do nothing, while the skeleton animations still play.
    platform::scene::Node* at = _copyRectPath.empty() ? &node() : node().Find(_copyRectPath);
    _copyRect = at ? at->GetComponent<platform::ui::RectTransform>() : nullptr;
}

std::string FlaskLootAnimationController::currentAnimation(int track) const {
    auto* skeleton = skeletonAnimation();
    platform::skeleton::TrackEntry* entry = skeleton && skeleton->state() ? skeleton->state()->GetCurrent(track) : nullptr;
    return entry && !entry->IsEmptyAnimation() ? entry->animation().name : std::string();
}

void FlaskLootAnimationController::SetAnimationStage(const std::string& prefix, uint8_t stage, bool isLoop, int track) {
    // std::to_string promotes the uint8_t to int, so stage 3 gives "idle_3" and not a raw
    // character.
    PlayAnimation(prefix + std::to_string(stage), isLoop, track);
}

void FlaskLootAnimationController::Init(const FlaskView* flaskToolView, uint8_t stage, int tapsToBreak) {
    _fireStage = stage;
    _tapsToBreak = _tapsLeft = tapsToBreak;
    if (flaskToolView) PlaceOverFieldFlask(*flaskToolView);
    SetAnimationStage("idle_", _fireStage, true, kBodyTrack);
}

// The copy starts where the field's flask stands, at its size, and flies to the pose the template gives it.
void FlaskLootAnimationController::PlaceOverFieldFlask(const FlaskView& flaskToolView) {
    if (!_copyRect) return;
    // The template's pose must be read before the end of this method overwrites it, since it is
    // the target of the flight to the centre.
    _centerPosition = _copyRect->anchoredPosition();
    _centerScale = node().localScale();
    auto* scaler = node().GetComponentInParent<platform::ui::CanvasScaler>(true);
    if (!scaler) {
        platform::Log::Error("[FlaskLootAnimationController] no canvas scaler above the copy; it starts at the centre");
        return;
    }
    Core::CanvasScalerHelper helper(*scaler);
    const platform::Vector3 flaskPosition = flaskToolView.node().position();
    const platform::Vector3 inCanvas = helper.WorldToCanvasPosition(flaskPosition);
    _cornerPosition = helper.CanvasPositionToAnchoredPosition(*_copyRect, inCanvas).xy();
    // Projecting the flask's base and a point one flask height above it gives that height in
    // canvas units, whatever the camera scale.
    const float top = helper.WorldToCanvasPosition(flaskPosition + platform::Vector3{0, flaskToolView.graphicsBounds().height, 0}).y;
    const float span = helper.GetRealCanvasSize().y * (_copyRect->anchorMax().y - _copyRect->anchorMin().y);
    // The ratio of the flask's height to the copy's stretched height. A flask 300 units high on a
    // 2000-unit canvas with anchors from 0 to 1 gives 0.15; anchors from 0.25 to 0.75 give 0.3.
    const float k = span > 0 ? (top - inCanvas.y) / span : 1.0f;
    if (span <= 0) platform::Log::Error("[FlaskLootAnimationController] the copy does not stretch with the canvas height; it keeps its size");
    _cornerScale = {k, k, 0};
    _copyRect->setAnchoredPosition(_cornerPosition);
    node().setLocalScale(_cornerScale);
}

task::Task<void> FlaskLootAnimationController::MoveTo(platform::Vector2 position, platform::Vector3 scale,
                                                      const Core::AnimationSettings& settings) {
    if (!_copyRect) co_return;
    // The scale tween is not awaited. It has the same duration and ease as the position tween
    // below, so waiting for that one covers both.
    platform::tween::DOScale(&node(), scale, settings.duration).SetEase(settings.easeType, settings.overshoot);
    co_await platform::tween::AsTask(
        platform::tween::DOAnchorPos(_copyRect, position, settings.duration).SetEase(settings.easeType, settings.overshoot));
}

task::Task<void> FlaskLootAnimationController::PlayFlaskMoveToCenter() {
    return MoveTo(_centerPosition, _centerScale, _flaskFlyToCenter);
}

task::Task<void> FlaskLootAnimationController::PlayFlaskMoveToCorner() {
    return MoveTo(_cornerPosition, _cornerScale, _flaskFlyToBackToCorner);
}

int FlaskLootAnimationController::CrackIndex(int tapsToBreak, int tapsLeftBefore) {
    const int tapsLeftAfter = tapsLeftBefore - 1;
    // With five taps to break, 5, 4, 3 and 2 taps left before the tap give cracks 1, 2, 4 and 6.
    // When one tap will remain, nothing is subtracted, which selects tapsToBreak + 1.
    const int t = tapsToBreak - (tapsLeftAfter == 1 ? 0 : tapsLeftBefore);
    return t == 2 ? 4 : t + 1;
}

task::Task<void> FlaskLootAnimationController::CrackFlask(task::CancellationToken cancellation) {
    node().setLocalScale({1, 1, 1});
    // The index needs the count from before this tap, so it is taken ahead of the decrement. Both
    // happen before the first wait, so cancelling the animation does not lose the tap.
    const int crack = CrackIndex(_tapsToBreak, _tapsLeft);
    --_tapsLeft;
    PlayAnimation(fmt::format("crack_{}_idle", crack), true, kCrackTrack);
    co_await PlayAnimationAsync("tap_" + std::to_string(_fireStage), false, kBodyTrack, cancellation);
    // A newer tap or the explosion may already own the body track; going on would replace its
    // animation with idle.
    if (cancellation.IsCancellationRequested()) co_return;
    SetAnimationStage("idle_", _fireStage, true, kBodyTrack);
}

task::Task<void> FlaskLootAnimationController::PlayFlaskExplosion() {
    // The crack loops on its own track and would otherwise stay over the activation animation.
    if (auto* skeleton = skeletonAnimation(); skeleton && skeleton->state()) skeleton->state()->ClearTrack(kCrackTrack);
    SetAnimationStage("activation_", _fireStage, false, kBodyTrack);
    // Waits for the configured time, not for the activation to end, so the caller can start the
    // flame while the flask is still bursting.
    co_await task::Delay(Milliseconds(_explosionAwaitTime));
}

task::Task<void> FlaskLootAnimationController::PlayFireReborn() {
    co_await task::Delay(Milliseconds(_flameRebornAnimationDelay));
    co_await PlayAnimationAsync("appear", _flameRebornAnimationSpeed, false, kBodyTrack);
    // The reborn flask idles at stage 0, but _fireStage keeps the stage that was broken.
    SetAnimationStage("idle_", 0, true, kBodyTrack);
}

} // namespace Orchardy::Scripts::MergeScreen::Tools

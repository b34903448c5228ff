/*
 * Turns drag and pinch events into changes of the camera node's position and the camera's
 * orthographic size, and offers awaitable moves that tween the same two values. The border anchors
 * feed both the size range and the position clamp, so they must be set before Setup, which applies
 * both at once. Drag inertia and the zoom snap-back are plain tweens kept in members; the
 * awaitable moves run under cancellation sources linked to the controller's lifetime. Starting a
 * move cancels the earlier move's source and kills the inertia, and starting a resize does the
 * same for the zoom.
 */
#include "tower/camera/TowerCameraController.h"

#include "tower/input/TowerInteraction.h"

#include "core/reporting/DebugExtension.h"
#include "ui/windows/IWindowService.h"

#include "platform/task/OperationCanceledException.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenTask.h"
#include "platform/tween/Tweens.h"
#include "platform/view/Camera.h"

#include <algorithm>
#include <cmath>

namespace Orchardy::Scripts::Tower {

using platform::Vector2;
using platform::Vector3;
namespace tween = platform::tween;

namespace {

// A move that another move or the controller's end cancels ends quietly.
task::Task<void> AwaitQuietly(tween::Tween tween, task::CancellationToken token) {
    // Only the cancellation is swallowed; any other exception still reaches whoever awaits the
    // move.
    try {
        co_await tween::AsTask(tween, token);
    } catch (const task::OperationCanceledException&) {
    }
}

} // namespace

// ---- camera access ---------------------------------------------------------

float TowerCameraController::Aspect() const { return _camera ? _camera->camera().Aspect() : kReferenceAspect; }

// Without a camera the size reads as 0 and SetCameraSize does nothing.
float TowerCameraController::CameraSize() const { return _camera ? _camera->camera().orthographicSize : 0; }

void TowerCameraController::SetCameraSize(float size) {
    if (_camera) _camera->camera().orthographicSize = size;
}

Vector3 TowerCameraController::CameraPosition() const { return node().position(); }

void TowerCameraController::SetCameraPosition(Vector2 position) {
    node().setPosition({position.x, position.y, node().position().z});
}

void TowerCameraController::MoveCameraBy(Vector2 delta) {
    const Vector3 p = CameraPosition();
    SetCameraPosition({p.x + delta.x, p.y + delta.y});
}

// With no window service set, the tower counts as active and input goes through.
bool TowerCameraController::_isTowerInteractionActive() const {
    return !_windowService || _windowService->openWindowsRx().Count() == 0;
}

// ---- set-up ----------------------------------------------------------------

void TowerCameraController::Setup() {
    if (_towerInteraction) {
        TowerInteraction& in = *_towerInteraction;
        in.onDragBegun().Subscribe([this](const Vector2& p) { OnDragBegun(p); }).AddTo(collector);
        in.onDragDeltaChanged().Subscribe([this](const Vector2& d) { OnDragDeltaChanged(d); }).AddTo(collector);
        in.onDragEnded().Subscribe([this](const Vector2& d) { OnDragEnded(d); }).AddTo(collector);
        in.onPinchBegun().Subscribe([this](const rx::Unit&) { OnPinchBegun(); }).AddTo(collector);
        in.onPinching().Subscribe([this](const float& d) { OnPinching(d); }).AddTo(collector);
        in.onPinchEnded().Subscribe([this](const rx::Unit&) { OnPinchEnded(); }).AddTo(collector);
    }
    // This must come before the limits are read: it rescales the size members that
    // EvaluateValidCameraMinMaxSize uses and sets the starting size.
    SetupResolutionScaleFactor();
    if (_camera) {
        const platform::Rect pixels = _camera->camera().PixelRect();
        // OnPinching divides by this diagonal. Without a camera it stays 0, and pinches are then
        // ignored.
        _diagonalPixels = std::sqrt(pixels.width * pixels.width + pixels.height * pixels.height);
    }
    const auto [min, max] = EvaluateValidCameraMinMaxSize(ECameraMovementMode::NonElastic);
    if (CameraSize() < min) SetCameraSize(min);
    else if (CameraSize() > max) SetCameraSize(max);
    // The position comes after the size because its clamp depends on how much the camera shows.
    ValidateCameraPosition();
}

// A narrower screen than 9:16 gets proportionally larger sizes, so the same
// width of tower stays in view.
void TowerCameraController::SetupResolutionScaleFactor() {
    const Vector2 screen = _camera ? _camera->camera().ScreenSize() : Vector2{9, 16};
    // A 1080 by 2400 screen has aspect 0.45, so the factor is 0.5625 / 0.45 = 1.25: the standard
    // size 10 becomes 12.5 and the minimum 6.5 becomes 8.125. The size members are multiplied in
    // place, so a second call would scale them again.
    const float factor = screen.y > 0 && screen.x > 0 ? kReferenceAspect / (screen.x / screen.y) : 1;
    _maxCameraSize *= factor;
    _standardCameraSize *= factor;
    _minCameraSize *= factor;
    _zoomPowerScaled = _zoomPower * factor;
    SetCameraSize(_standardCameraSize);
}

void TowerCameraController::UpdateBorderAnchorsPositions(float topPosition, float bottomPosition, float rightPosition,
                                                         float leftPosition) {
    _topBorderAnchorPosition = topPosition;
    _bottomBorderAnchorPosition = bottomPosition;
    _rightBorderAnchorPosition = rightPosition;
    _leftBorderAnchorPosition = leftPosition;
}

// ---- limits ----------------------------------------------------------------

std::pair<float, float> TowerCameraController::EvaluateValidCameraMinMaxSize(ECameraMovementMode mode) const {
    // An orthographic size is half the visible height, hence the 0.5, and a width is divided by
    // the aspect to become a height. With borders 20 high and 10 wide at aspect 0.5625, the height
    // allows (20 + 3) / 2 = 11.5 and the width 10 / 0.5625 / 2 = 8.89, so the width decides.
    const float heightLimit = (_topBorderAnchorPosition - _bottomBorderAnchorPosition + 2 * _CAMERA_PADDING) * 0.5f;
    const float widthLimit = (_rightBorderAnchorPosition - _leftBorderAnchorPosition) / Aspect() * 0.5f;
    const float upper = std::min({heightLimit, widthLimit, _maxCameraSize});
    // The upper value can be below the minimum when the borders are close together; callers get
    // the pair as it is.
    if (mode == ECameraMovementMode::NonElastic) return {_minCameraSize, upper};
    return {std::max(_minCameraSize - _elasticCameraExtraSize, 0.0f), upper + _elasticCameraExtraSize};
}

// The minimum wins when the range is inverted.
float TowerCameraController::ToValidCameraSize(float cameraSize, ECameraMovementMode mode) const {
    const auto [min, max] = EvaluateValidCameraMinMaxSize(mode);
    if (cameraSize < min) return min;
    if (cameraSize > max) return max;
    return cameraSize;
}

// When the view is wider or taller than the borders allow, the lower bound wins.
Vector3 TowerCameraController::EvaluateValidCameraPosition() const {
    Vector3 p = CameraPosition();
    const float size = CameraSize();
    // With borders 0 to 10 across, 0 to 20 up and size 8 at aspect 0.5625, the half width is 4.5,
    // so x stays within 4.5 to 5.5. The padding lets y range from 6.5 to 13.5.
    const float halfWidth = size * Aspect();
    if (p.x < _leftBorderAnchorPosition + halfWidth) p.x = _leftBorderAnchorPosition + halfWidth;
    else if (p.x > _rightBorderAnchorPosition - halfWidth) p.x = _rightBorderAnchorPosition - halfWidth;
    if (p.y < _bottomBorderAnchorPosition + size - _CAMERA_PADDING) p.y = _bottomBorderAnchorPosition + size - _CAMERA_PADDING;
    else if (p.y > _topBorderAnchorPosition - size + _CAMERA_PADDING) p.y = _topBorderAnchorPosition - size + _CAMERA_PADDING;
    return p;
}

void TowerCameraController::ValidateCameraPosition() {
    const Vector3 p = EvaluateValidCameraPosition();
    SetCameraPosition({p.x, p.y});
}

task::Task<void> TowerCameraController::ValidateCameraPositionAsync() {
    // The goal is worked out once, from the size at the call; a resize running alongside does not
    // shift it.
    const Vector3 p = EvaluateValidCameraPosition();
    return MoveCameraToPosition({p.x, p.y}, false, kMoveSeconds);
}

// ---- panning ---------------------------------------------------------------

void TowerCameraController::OnDragBegun(Vector2) {
    if (!_isTowerInteractionActive()) return;
    // Stops the coasting left from the last drag, so it does not add to the finger's own movement.
    _scrollTween.Kill();
}

void TowerCameraController::OnDragDeltaChanged(Vector2 worldDeltaPosition) {
    if (!_isTowerInteractionActive()) return;
    // The content follows the finger exactly; the borders are hard while dragging.
    _lastDraggingWorldDelta = {-worldDeltaPosition.x, -worldDeltaPosition.y};
    // The camera moves against the finger: a delta of (0.3, -0.2) shifts it by (-0.3, 0.2). The
    // negated delta is also kept as the displacement from which OnDragEnded starts the inertia.
    MoveCameraBy(_lastDraggingWorldDelta);
    ValidateCameraPosition();
}

// The inertia moves the camera by a fading displacement on every tween
// update, so how far it coasts depends on the frame rate.
void TowerCameraController::OnDragEnded(Vector2 screenDeltaValue) {
    if (!_isTowerInteractionActive()) return;
    if (screenDeltaValue.y == 0) return;
    // The tween starts from the last drag step and fades it to zero, each update adding the
    // present value to the position. With the default InQuad ease, a step of 0.4 is still 0.3 at
    // half time, since the eased progress there is only 0.25.
    _scrollValue = _lastDraggingWorldDelta;
    _scrollTween = tween::To<Vector2>(
                       this, [this] { return _scrollValue; },
                       [this](Vector2 v) {
                           _scrollValue = v;
                           MoveCameraBy(v);
                           ValidateCameraPosition();
                       },
                       Vector2{0, 0}, _scrollInertiaTime)
                       .SetEase(_scrollInertiaEaseType);
    // Cleared so that a later release without any drag step in between does not coast on this old
    // value.
    _lastDraggingWorldDelta = {0, 0};
}

// ---- zooming ---------------------------------------------------------------

void TowerCameraController::OnPinchBegun() {
    if (!_isTowerInteractionActive()) return;
    // A running snap-back would fight the fingers over the size, so it ends before the starting
    // size is taken.
    _zoomTween.Kill();
    _zoomStartValue = CameraSize();
}

// Past a hard limit the size follows ever more slowly (quadratically) and
// stops at the elastic edge.
void TowerCameraController::OnPinching(float deltaPinch) {
    if (!_isTowerInteractionActive() || _diagonalPixels <= 0) return;
    // Each event is measured from the size at the pinch's start, so the delta acts as the whole
    // change since then. With a diagonal of 2000 and a scaled power of 20, a delta of 200 gives k
    // = -0.1 and a size smaller by 2.
    const float k = std::clamp(-deltaPinch / _diagonalPixels, -1.0f, 1.0f);
    const float target = ToValidCameraSize(_zoomStartValue + k * _zoomPowerScaled, ECameraMovementMode::Elastic);
    const auto [min, max] = EvaluateValidCameraMinMaxSize(ECameraMovementMode::NonElastic);
    float size = target;
    if (target < min || target > max) {
        const float overshoot = target < min ? min - target : target - max;
        // With a maximum of 11, an extra of 3 and a target of 12.5, c is 0.5, so the size covers a
        // quarter of the way from its present value: 11 becomes 11.375. The step starts from the
        // present size, so repeated events with the same target keep creeping toward it.
        const float c = 1 - overshoot / _elasticCameraExtraSize;
        if (c >= 0 && c < 1) {
            const float current = CameraSize();
            size = current + c * c * (target - current);
        }
    }
    SetCameraSize(size);
    ValidateCameraPosition();
}

void TowerCameraController::OnPinchEnded() {
    if (!_isTowerInteractionActive()) return;
    const auto [min, max] = EvaluateValidCameraMinMaxSize(ECameraMovementMode::NonElastic);
    const float present = CameraSize();
    float goal;
    if (present < min) goal = min;
    else if (present > max) goal = max;
    else return;
    _zoomTween.Kill();
    // The getter and setter run after this method has returned, so the progress lives in shared
    // storage that both lambdas hold.
    auto progress = std::make_shared<float>(0.0f);
    _zoomTween = tween::To<float>(
                     this, [progress] { return *progress; },
                     [this, progress, present, goal](float v) {
                         *progress = v;
                         // Clamping the progress keeps an ease that overshoots from carrying the
                         // size past the goal. From 12 to 11, a progress of 0.5 gives 11.5.
                         SetCameraSize(present + (goal - present) * std::clamp(v, 0.0f, 1.0f));
                         ValidateCameraPosition();
                     },
                     1.0f, kZoomSnapBackSeconds)
                     .SetEase(_zoomInertiaEase);
}

// ---- moves -----------------------------------------------------------------

void TowerCameraController::CancelMoveCts(bool isRecreateCts) {
    // The source leaves the member before it is cancelled, so code that the cancellation resumes
    // finds _moveCts empty, and the source itself lives until Cancel returns.
    if (std::unique_ptr<task::CancellationTokenSource> running = std::move(_moveCts)) running->Cancel();
    _scrollTween.Kill();
    // Without a new source _moveCts stays null, which the move methods take as a sign to set the
    // position at once.
    if (isRecreateCts)
        _moveCts = std::make_unique<task::CancellationTokenSource>(
            task::CancellationTokenSource::CreateLinkedTokenSource(cts.Token(), task::CancellationToken::None()));
}

void TowerCameraController::CancelZoomCts(bool isRecreateCts) {
    if (std::unique_ptr<task::CancellationTokenSource> running = std::move(_zoomCts)) running->Cancel();
    _zoomTween.Kill();
    if (isRecreateCts)
        _zoomCts = std::make_unique<task::CancellationTokenSource>(
            task::CancellationTokenSource::CreateLinkedTokenSource(cts.Token(), task::CancellationToken::None()));
}

tween::Tween TowerCameraController::SizeTween(float size, float duration) {
    return tween::To<float>(this, [this] { return CameraSize(); }, [this](float s) { SetCameraSize(s); }, size, duration);
}

task::Task<void> TowerCameraController::MoveCameraToPosition(Vector2 position, bool isImmediately, float duration) {
    CancelMoveCts(!isImmediately);
    // Neither branch clamps to the borders; the given position is used as it is.
    if (isImmediately || !_moveCts) {
        SetCameraPosition(position);
        co_return;
    }
    tween::Tween move = tween::DOMove(&node(), {position.x, position.y, CameraPosition().z}, duration);
    move.SetOwner(this);
    // The token is taken before the wait, so a later move that replaces _moveCts cancels this one
    // and not itself.
    co_await AwaitQuietly(move, _moveCts->Token());
}

task::Task<void> TowerCameraController::MoveCameraToPositionAndSize(Vector2 position, float size, bool isImmediately) {
    CancelMoveCts(!isImmediately);
    CancelZoomCts(!isImmediately);
    if (isImmediately || !_moveCts || !_zoomCts) {
        SetCameraPosition(position);
        SetCameraSize(size);
        co_return;
    }
    tween::Tween move = tween::DOMove(&node(), {position.x, position.y, CameraPosition().z}, kMoveSeconds);
    move.SetOwner(this);
    // Position and size have separate tokens: a later MoveCameraToPosition stops the move but lets
    // the resize run on.
    task::Task<void> moved = AwaitQuietly(move, _moveCts->Token());
    task::Task<void> resized = AwaitQuietly(SizeTween(size, kMoveSeconds), _zoomCts->Token());
    co_await moved;
    co_await resized;
}

task::Task<void> TowerCameraController::Fit(Vector2 roomOrigin, platform::Rect bounds, bool isZoomIn, bool isImmediately,
                                            bool isIgnoreZoomValidation, float duration) {
    CancelZoomCts(!isImmediately);
    // The larger of the two sizes shows the whole rectangle. Bounds 9 wide and 10 high at aspect
    // 0.5625 need 5 for the height and 8 for the width, so 8 is used.
    float fitted = std::max(bounds.height * 0.5f, bounds.width / Aspect() * 0.5f);
    if (!isIgnoreZoomValidation) fitted = ToValidCameraSize(fitted, ECameraMovementMode::NonElastic);
    // When the fitted size is not larger than the present one and isZoomIn is false, the size
    // stays and only the position changes.
    if (fitted > CameraSize() || isZoomIn) {
        if (isImmediately || !_zoomCts) SetCameraSize(fitted);
        else Core::DebugExtension::ForgetWithReport(AwaitQuietly(SizeTween(fitted, duration), _zoomCts->Token()));
    }
    // The bounds' x and y count from the room's origin: origin (2, 10) with bounds at (0, 0), 9 by
    // 4, gives the centre (6.5, 12).
    const Vector2 centre{roomOrigin.x + bounds.x + bounds.width * 0.5f, roomOrigin.y + bounds.y + bounds.height * 0.5f};
    co_await MoveCameraToPosition(centre, isImmediately, duration);
}

void TowerCameraController::OnDestroy() {
    // The lifetime's cancellation reaches the linked moves first.
    GameBehaviour::OnDestroy();
    _moveCts.reset();
    _zoomCts.reset();
}

} // namespace Orchardy::Scripts::Tower

#pragma once
#include "tower/ui/ITowerCameraController.h"

#include "core/behaviour/GameBehaviour.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/task/CancellationTokenSource.h"
#include "platform/task/Task.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

#include <memory>
#include <utility>

namespace platform::view {
class Camera;
}

namespace Orchardy::Scripts::Tower {

class TowerInteraction;

enum class ECameraMovementMode { NonElastic = 0, Elastic = 1 };

// The tower's one orthographic camera, on this object: drags pan it (hard
// borders, a short per-frame inertia after a release that moved vertically),
// pinches zoom it (elastic past the size limits, snapping back on release),
// and awaitable moves frame rooms, clusters and points. Only x, y and the
// camera's size ever change. While a window is open drags and pinches do
// nothing.
class TowerCameraController : public Core::GameBehaviour, public ITowerCameraController {
public:
    // How far the view may reach past the top and bottom borders.
    static constexpr float _CAMERA_PADDING = 1.5f;
    static constexpr float kZoomSnapBackSeconds = 0.2f;
    static constexpr float kMoveSeconds = 0.5f;
    // The screen the authored sizes are for: 9:16 portrait.
    static constexpr float kReferenceAspect = 0.5625f;

    // Set in the scene.
    TowerInteraction* _towerInteraction = nullptr;
    platform::view::Camera* _camera = nullptr;
    float _scrollInertiaTime = 0.135f;
    platform::tween::Ease _scrollInertiaEaseType = platform::tween::Ease::InQuad;
    float _maxCameraSize = 11;
    float _standardCameraSize = 10;
    float _minCameraSize = 6.5f;
    float _elasticCameraExtraSize = 3;
    float _zoomPower = 20;
    platform::tween::Ease _zoomInertiaEase = platform::tween::Ease::OutQuad;

    // Wires the input and prepares the camera; once, after the borders are set.
    void Setup();
    void UpdateBorderAnchorsPositions(float topPosition, float bottomPosition, float rightPosition, float leftPosition);

    // Frames `bounds`, given relative to `roomOrigin`. Without `isZoomIn` a
    // fit never zooms in. The final position is not clamped.
    task::Task<void> Fit(platform::Vector2 roomOrigin, platform::Rect bounds, bool isZoomIn, bool isImmediately,
                         bool isIgnoreZoomValidation, float duration) override;
    task::Task<void> MoveCameraToPosition(platform::Vector2 position, bool isImmediately, float duration);
    // Always kMoveSeconds when not immediate, whatever the distance.
    task::Task<void> MoveCameraToPositionAndSize(platform::Vector2 position, float size, bool isImmediately);
    void ValidateCameraPosition();
    task::Task<void> ValidateCameraPositionAsync();

    // (min, max) of the camera size.
    std::pair<float, float> EvaluateValidCameraMinMaxSize(ECameraMovementMode mode) const;
    float ToValidCameraSize(float cameraSize, ECameraMovementMode mode) const;
    platform::Vector3 EvaluateValidCameraPosition() const;

    // Set in the scene; the controller is not used without one.
    platform::view::Camera& cam() const override { return *_camera; }
    platform::scene::Node& transform() const override { return node(); }
    // No window is open.
    bool _isTowerInteractionActive() const;

    // The input handlers Setup subscribes.
    void OnDragBegun(platform::Vector2 deltaPosition);
    void OnDragDeltaChanged(platform::Vector2 worldDeltaPosition);
    void OnDragEnded(platform::Vector2 screenDeltaValue);
    void OnPinchBegun();
    void OnPinching(float deltaPinch);
    void OnPinchEnded();

    float zoomPowerScaled() const { return _zoomPowerScaled; }
    float diagonalPixels() const { return _diagonalPixels; }
    bool isScrollInertiaRunning() const { return _scrollTween.IsActive(); }
    bool isZoomSnapBackRunning() const { return _zoomTween.IsActive(); }

protected:
    void OnDestroy() override;

private:
    float Aspect() const;
    float CameraSize() const;
    void SetCameraSize(float size);
    platform::Vector3 CameraPosition() const;
    void SetCameraPosition(platform::Vector2 position);
    void MoveCameraBy(platform::Vector2 delta);
    void SetupResolutionScaleFactor();
    void CancelMoveCts(bool isRecreateCts);
    void CancelZoomCts(bool isRecreateCts);
    platform::tween::Tween SizeTween(float size, float duration);

    platform::Vector2 _lastDraggingWorldDelta{0, 0};
    platform::Vector2 _scrollValue{0, 0};
    float _diagonalPixels = 0;
    float _zoomStartValue = 0;
    float _zoomPowerScaled = 0;
    float _topBorderAnchorPosition = 0;
    float _bottomBorderAnchorPosition = 0;
    float _rightBorderAnchorPosition = 0;
    float _leftBorderAnchorPosition = 0;
    platform::tween::Tween _scrollTween;
    platform::tween::Tween _zoomTween;
    std::unique_ptr<task::CancellationTokenSource> _moveCts;
    std::unique_ptr<task::CancellationTokenSource> _zoomCts;
};

} // namespace Orchardy::Scripts::Tower

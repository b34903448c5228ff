#pragma once
#include "ui/views/InnerView.h"

#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Ref.h"

#include <string>

namespace platform::scene {
class ComponentSettings;
}
namespace platform::ui {
class Button;
class CanvasGroup;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Tower {

class ITowerCameraController;

// While a cluster's style choice is on screen: an arrow at the edge of the
// display pointing at the cluster once the player has panned it out of view.
// A tap frames the cluster again. Its canvas must be placed by the tower
// camera, so the movement area's corners and the cluster share world units.
//
// Template settings: "button" (path; empty: the own node's), "markerMovementArea",
// "marker", "arrowContainer" (paths of rectangles); the canvas group is the node's own.
class NavigateBackMarker : public Core::InnerView<> {
public:
    static constexpr float kNavigateBackDuration = 0.5f;

    NavigateBackMarker() = default;
    explicit NavigateBackMarker(platform::scene::ComponentSettings& settings);

    using Core::InnerView<>::Setup;
    void Setup(ITowerCameraController& cameraController);
    void Activate(platform::Rect clusterRect);
    void Deactivate();

    // One step of the per-frame placement; public so the tower view's tests can read it at once.
    void UpdateMarker();

    platform::ui::Button* button() const { return _button.get(); }
    platform::ui::RectTransform* marker() const { return _marker.get(); }
    platform::ui::RectTransform* arrowContainer() const { return _arrowContainerRect.get(); }
    platform::ui::CanvasGroup* canvasGroup() const { return _canvasGroup.get(); }
    bool isActive() const { return !_markerMovementDisposable.IsDisposed(); }

protected:
    void Awake() override;

private:
    void NavigateBack();

    std::string _buttonPath, _areaPath, _markerPath, _arrowPath;
    platform::scene::Ref<platform::ui::Button> _button;
    platform::scene::Ref<platform::ui::RectTransform> _markerMovementArea, _marker, _arrowContainerRect;
    platform::scene::Ref<platform::ui::CanvasGroup> _canvasGroup;
    ITowerCameraController* _towerCameraController = nullptr;
    platform::Rect _clusterRect;
    rx::Disposable _markerMovementDisposable;
};

} // namespace Orchardy::Scripts::Tower

#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/task/Task.h"

namespace platform::scene {
class Node;
}
namespace platform::view {
class Camera;
}

namespace Orchardy::Scripts::Tower {

// The tower camera as the navigate-back marker and the familiar use it: the
// object that carries the camera (panning moves it), the camera itself, and
// the move that frames a rectangle.
class ITowerCameraController {
public:
    virtual ~ITowerCameraController() = default;

    // The controller's own object; its x and y are where the camera looks.
    virtual platform::scene::Node& transform() const = 0;
    virtual platform::view::Camera& cam() const = 0;
    // Frames `bounds`, given relative to `roomOrigin` (zero for world
    // coordinates). Without `isZoomIn` it never zooms in; completes when the move does.
    virtual task::Task<void> Fit(platform::Vector2 roomOrigin, platform::Rect bounds, bool isZoomIn, bool isImmediately,
                                 bool isIgnoreZoomValidation, float duration) = 0;
};

} // namespace Orchardy::Scripts::Tower

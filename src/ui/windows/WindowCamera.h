#pragma once
#include "platform/scene/Component.h"

namespace platform::view {
class Camera;
}

namespace Orchardy::Scripts::Core {

// The camera that draws the window canvas. It follows the main camera, so
// windows line up with the world whatever scene is showing.
class WindowCamera final : public platform::scene::Component {
public:
    platform::view::Camera* camera() const { return _cam; }

protected:
    void Awake() override;
    // After every update of the frame, so the main camera has settled.
    void LateUpdate() override;

private:
    platform::view::Camera* _cam = nullptr;
};

} // namespace Orchardy::Scripts::Core

/*
 * Copies the main camera's position and orthographic size onto this node late in the frame.
 */
#include "ui/windows/WindowCamera.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/view/Camera.h"

namespace Orchardy::Scripts::Core {

void WindowCamera::Awake() {
    _cam = node().GetComponent<platform::view::Camera>();
    if (!_cam) platform::Log::Warning("[WindowCamera] {} has no camera; it follows positions only", node().path());
}

void WindowCamera::LateUpdate() {
    platform::view::Camera* main = platform::view::Camera::main(node().world());
    // Without a main camera the last position stays; when this camera is itself the main one there
    // is nothing to follow.
    if (!main || main == _cam) return;
    node().setPosition(main->node().position());
    if (_cam) _cam->camera().orthographicSize = main->camera().orthographicSize;
}

} // namespace Orchardy::Scripts::Core

#include "ui/windows/WindowCanvas.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "ui/windows/WindowCamera.h"

namespace Orchardy::Scripts::Core {
namespace {

// Held as a Ref rather than a flag: once the first canvas is gone (a test's
// scene torn down) the next one to wake takes over.
platform::scene::Ref<WindowCanvas>& First() {
    static platform::scene::Ref<WindowCanvas> first;
    return first;
}

} // namespace

WindowCanvas* WindowCanvas::Current() {
    return First().get();
}

void WindowCanvas::setWindowCamera(WindowCamera* camera) { _windowCamera = camera; }

void WindowCanvas::Awake() {
    WindowCanvas* first = First().get();
    if (first && first != this) {
        platform::Log::Info("[WindowCanvas] {} is a copy; the first window canvas stays", node().path());
        if (WindowCamera* camera = _windowCamera.get()) Destroy(&camera->node());
        Destroy(&node());
        return;
    }
    First() = this;
    auto& manager = node().scene()->manager();
    if (!node().parent()) manager.DontDestroyOnLoad(&node());
    // A camera outside the canvas's own tree has to survive scene loads too.
    if (WindowCamera* camera = _windowCamera.get(); camera && !camera->node().parent() && !camera->node().IsChildOf(&node()))
        manager.DontDestroyOnLoad(&camera->node());
}

} // namespace Orchardy::Scripts::Core

#include "ui/windows/WindowCanvas.h"

#include "platform/core/FrameLoop.h"
#include "platform/core/Log.h"
#include "platform/core/WorldContext.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "ui/windows/WindowCamera.h"

namespace Orchardy::Scripts::Core {
namespace {

// The first canvas of one game, kept with that game's world: a second game in
// the process wakes its own first canvas instead of a copy of the other's.
// Held as a Ref rather than a flag: once the first canvas is gone (a test's
// scene torn down) the next one to wake takes over.
struct FirstCanvas {
    platform::scene::Ref<WindowCanvas> canvas;
};

} // namespace

WindowCanvas* WindowCanvas::Current() {
    platform::FrameLoop* loop = platform::FrameLoop::Current();
    const FirstCanvas* first = loop ? loop->world().Find<FirstCanvas>() : nullptr;
    return first ? first->canvas.get() : nullptr;
}

void WindowCanvas::setWindowCamera(WindowCamera* camera) { _windowCamera = camera; }

void WindowCanvas::Awake() {
    platform::scene::Ref<WindowCanvas>& slot = node().world().Get<FirstCanvas>().canvas;
    WindowCanvas* first = slot.get();
    if (first && first != this) {
        platform::Log::Info("[WindowCanvas] {} is a copy; the first window canvas stays", node().path());
        if (WindowCamera* camera = _windowCamera.get()) Destroy(&camera->node());
        Destroy(&node());
        return;
    }
    slot = this;
    auto& manager = node().scene()->manager();
    if (!node().parent()) manager.DontDestroyOnLoad(&node());
    // A camera outside the canvas's own tree has to survive scene loads too.
    if (WindowCamera* camera = _windowCamera.get(); camera && !camera->node().parent() && !camera->node().IsChildOf(&node()))
        manager.DontDestroyOnLoad(&camera->node());
}

} // namespace Orchardy::Scripts::Core

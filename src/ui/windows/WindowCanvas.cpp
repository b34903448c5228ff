#include "ui/windows/WindowCanvas.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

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

void WindowCanvas::Awake() {
    WindowCanvas* first = First().get();
    if (first && first != this) {
        platform::Log::Info("[WindowCanvas] {} is a copy; the first window canvas stays", node().path());
        Destroy(&node());
        return;
    }
    First() = this;
    if (!node().parent()) node().scene()->manager().DontDestroyOnLoad(&node());
}

} // namespace Orchardy::Scripts::Core

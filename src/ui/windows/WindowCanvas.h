#pragma once
#include "platform/scene/Ref.h"
#include "ui/windows/UICanvas.h"

namespace Orchardy::Scripts::Core {

class WindowCamera;

// The one persistent canvas that holds every window of a game. The first to
// wake in a game survives scene loads; copies carried by its later scenes
// remove themselves. Each game (frame loop) has its own.
class WindowCanvas final : public UICanvas {
public:
    using UICanvas::UICanvas;

    // The canvas that serves the windows of the current frame loop's game;
    // null before one woke there.
    static WindowCanvas* Current();

    // The camera that renders this canvas; it lives and goes with the canvas.
    void setWindowCamera(WindowCamera* camera);
    WindowCamera* windowCamera() const { return _windowCamera.get(); }

protected:
    void Awake() override;

private:
    platform::scene::Ref<WindowCamera> _windowCamera;
};

} // namespace Orchardy::Scripts::Core

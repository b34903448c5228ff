#pragma once
#include "platform/scene/Ref.h"
#include "ui/windows/UICanvas.h"

namespace Orchardy::Scripts::Core {

class WindowCamera;

// The one persistent canvas that holds every window. The first to wake
// survives scene loads; copies carried by later scenes remove themselves.
class WindowCanvas final : public UICanvas {
public:
    using UICanvas::UICanvas;

    // The canvas that serves windows now; null before one woke.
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

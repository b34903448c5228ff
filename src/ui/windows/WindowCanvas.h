#pragma once
#include "ui/windows/UICanvas.h"

namespace Orchardy::Scripts::Core {

// The one persistent canvas that holds every window. The first to wake
// survives scene loads; copies carried by later scenes remove themselves.
class WindowCanvas final : public UICanvas {
public:
    using UICanvas::UICanvas;

    // The canvas that serves windows now; null before one woke.
    static WindowCanvas* Current();

protected:
    void Awake() override;
};

} // namespace Orchardy::Scripts::Core

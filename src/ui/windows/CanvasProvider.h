#pragma once
#include "ui/windows/CanvasType.h"

#include "platform/scene/Ref.h"

namespace platform::scene {
class Node;
}

namespace Orchardy::Scripts::Core {

class WindowCanvas;

// Finds the window canvas once and remembers it until it is destroyed.
class CanvasProvider {
public:
    // The window canvas's content node; null while there is none.
    platform::scene::Node* windowCanvas();
    // Throws std::out_of_range naming "canvasType" for any type but Window.
    platform::scene::Node* GetCanvasTransform(CanvasType canvasType);

private:
    platform::scene::Ref<platform::scene::Node> _windowCanvas;
    platform::scene::Ref<WindowCanvas> _windowCanvasComponent;
};

} // namespace Orchardy::Scripts::Core

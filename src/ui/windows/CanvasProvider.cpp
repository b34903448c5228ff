/*
 * Looks up the current window canvas on demand and keeps it in two refs.
 */
#include "ui/windows/CanvasProvider.h"

#include "ui/windows/WindowCanvas.h"

#include "platform/scene/Node.h"

#include <stdexcept>
#include <string>

namespace Orchardy::Scripts::Core {

platform::scene::Node* CanvasProvider::windowCanvas() {
    // Either ref being empty triggers a new lookup. A failed lookup leaves both empty, so the next
    // call tries again.
    if (!_windowCanvas || !_windowCanvasComponent) {
        _windowCanvasComponent = WindowCanvas::Current();
        _windowCanvas = _windowCanvasComponent ? &_windowCanvasComponent->Content() : nullptr;
    }
    return _windowCanvas.get();
}

platform::scene::Node* CanvasProvider::GetCanvasTransform(CanvasType canvasType) {
    if (canvasType == CanvasType::Window) return windowCanvas();
    throw std::out_of_range("canvasType: " + std::to_string(static_cast<int>(canvasType)));
}

} // namespace Orchardy::Scripts::Core

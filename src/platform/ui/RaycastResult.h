#pragma once
#include "platform/math/Vector.h"

#include <cstdint>

namespace platform::render {
class OrthographicCamera;
}
namespace platform::scene {
class Node;
}

namespace platform::ui {

class Graphic;

// One graphic under a pointer. Results are ordered front to back.
struct RaycastResult {
    scene::Node* node = nullptr;
    Graphic* graphic = nullptr;
    // The camera of the hit's canvas; null for overlay canvases.
    const render::OrthographicCamera* camera = nullptr;
    Vector2 screenPosition;
    int32_t sortingLayer = 0;
    int32_t sortingOrder = 0;
    // Draw position among all graphics; higher is drawn later (in front).
    int32_t depth = 0;

    bool isValid() const { return node != nullptr; }
};

} // namespace platform::ui

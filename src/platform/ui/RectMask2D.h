#pragma once
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace platform::ui {

// Clips everything below it (and hits on it) to its rect: the rect's
// axis-aligned bounds in the canvas's draw space.
class RectMask2D : public scene::Component {
public:
    // Bounds of the rect's world corners; empty without a rect transform.
    Rect WorldClipRect() const;
};

} // namespace platform::ui

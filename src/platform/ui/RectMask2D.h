#pragma once
#include "platform/math/Rect.h"
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

// Clips everything below it (and hits on it) to its rect, inset by
// `padding`: the inset rect's axis-aligned bounds in the canvas's draw space.
class RectMask2D : public scene::Component {
public:
    RectMask2D() = default;
    // Template setting: "padding" [left, bottom, right, top] in the rect's units.
    explicit RectMask2D(scene::ComponentSettings& settings);

    // Insets from each side (x left, y bottom, z right, w top); insets that
    // meet leave an empty clip, which shows nothing.
    Vector4 padding() const { return padding_; }
    void setPadding(Vector4 padding) { padding_ = padding; }

    // Bounds of the inset rect's world corners; empty without a rect transform.
    Rect WorldClipRect() const;

private:
    Vector4 padding_{};
};

} // namespace platform::ui

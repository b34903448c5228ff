#pragma once
#include "platform/math/Rect.h"
#include "platform/scene/Component.h"

namespace platform::ui {

// Keeps its rect inside the screen's safe area (UiSystem::safeArea): the
// anchors become the safe area's fractions of the screen and the offsets 0,
// so it must sit directly under a full-screen root canvas. Follows changes
// of the screen or the safe area each LateUpdate.
class SafeArea : public scene::Component {
public:
    // Applies the current safe area now.
    void Apply();
    // The safe area last applied, in screen pixels.
    Rect appliedArea() const { return applied_; }

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override;

private:
    Rect applied_{};
    Vector2 appliedScreen_{};
};

} // namespace platform::ui

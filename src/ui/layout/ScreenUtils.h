#pragma once
#include "platform/math/Rect.h"

#include <optional>

namespace platform::ui {
class SafeArea;
}

namespace Orchardy::Scripts::Core {

// The screen and the part of it free of notches, in screen pixels from the
// bottom-left. The desktop has no notch: the app (or a test) sets the safe
// area on the interface system (UiSystem::SetSafeArea); until then it is
// the whole screen.
class ScreenUtils {
public:
    // With a safe-area panel: the panel's rect, scaled by its canvas into
    // pixels. Without one: the interface system's safe area; none when no
    // interface is running (tools).
    static std::optional<platform::Rect> GetScreenSafeArea(const platform::ui::SafeArea* safePadding);
    // (0, 0, screen width, screen height); empty when no interface is running.
    static platform::Rect GetScreen();
};

} // namespace Orchardy::Scripts::Core

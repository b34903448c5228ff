/*
 * Reports the screen and its safe area as rectangles in screen pixels. A safe-area panel, when
 * given, is measured in canvas units and multiplied by the canvas's scale factor; otherwise the UI
 * system's own value is used. With neither, the safe area has no value, while the screen falls
 * back to a zero rect.
 */
#include "ui/layout/ScreenUtils.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiSystem.h"

namespace Orchardy::Scripts::Core {

namespace {

// The panel's rect relative to its parent's lower-left corner, in canvas
// units: the panel sits right under a full-screen canvas, so that corner is
// the screen's.
platform::Rect PanelRectInParent(const platform::ui::RectTransform& panel) {
    const platform::Rect own = panel.rect();
    const platform::Vector3 local = panel.node().localPosition();
    platform::Vector2 origin{};
    if (const platform::ui::RectTransform* parent = panel.parentRect()) origin = parent->rect().min();
    // With the parent's left edge at -500, the panel's position at 0 and its own left edge at
    // -450, x is 50.
    return {local.x + own.x - origin.x, local.y + own.y - origin.y, own.width, own.height};
}

} // namespace

std::optional<platform::Rect> ScreenUtils::GetScreenSafeArea(const platform::ui::SafeArea* safePadding) {
    if (safePadding) {
        const auto* panel = safePadding->node().GetComponent<platform::ui::RectTransform>();
        // A padding component without a rectangle falls through to the UI system below.
        if (panel) {
            const auto* canvas = safePadding->node().GetComponentInParent<platform::ui::Canvas>();
            const float s = canvas ? canvas->scaleFactor() : 1;
            const platform::Rect r = PanelRectInParent(*panel);
            return platform::Rect{r.x * s, r.y * s, r.width * s, r.height * s};
        }
    }
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    if (!ui) return std::nullopt;
    return ui->safeArea();
}

platform::Rect ScreenUtils::GetScreen() {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    if (!ui) return {};
    return {0, 0, ui->screenSize().x, ui->screenSize().y};
}

} // namespace Orchardy::Scripts::Core

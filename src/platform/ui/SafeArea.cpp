/*
 * Expresses the safe area as anchor fractions of the screen. Apply also records the area and
 * screen size it used, and LateUpdate compares them with the current ones to decide whether to
 * apply again.
 */
#include "platform/ui/SafeArea.h"

#include "platform/core/Log.h"
#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

void SafeArea::Apply() {
    const UiSystem* ui = UiSystem::Of(node());
    auto* rect = node().GetComponent<RectTransform>();
    if (!ui || !rect) {
        Log::Warning("[Ui] SafeArea on {} needs a UiSystem and a RectTransform", node().path());
        return;
    }
    const Vector2 screen = ui->screenSize();
    const Rect area = ui->safeArea();
    applied_ = area;
    appliedScreen_ = screen;
    // On a screen 2000 high, an area starting at 100 with height 1800 gives vertical anchors 0.05
    // and 0.95.
    rect->setAnchorMin({area.x / screen.x, area.y / screen.y});
    rect->setAnchorMax({(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    rect->setSizeDelta({0, 0});
    rect->setAnchoredPosition({0, 0});
}

void SafeArea::LateUpdate() {
    const UiSystem* ui = UiSystem::Of(node());
    if (!ui) return;
    if (ui->safeArea() != applied_ || ui->screenSize() != appliedScreen_) Apply();
}

} // namespace platform::ui

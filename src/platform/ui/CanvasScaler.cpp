/*
 * Turns the screen size into a single scale factor and writes it into a canvas. The constructor
 * reads the settings and reports bad ones without replacing them. Apply fetches the current screen
 * size and passes it through ComputeScaleFactor, which remembers its last logarithmic blend, so
 * even a const scaler writes to its own cache.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/scene/ComponentSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace platform::ui {

CanvasScaler::CanvasScaler(scene::ComponentSettings& settings)
    : scaleFactor(settings.GetFloat("scaleFactor", 1)),
      referenceResolution(settings.GetVector2("referenceResolution", {800, 600})),
      matchWidthOrHeight(settings.GetFloat("matchWidthOrHeight", 0)) {
    const std::string mode = settings.GetString("uiScaleMode", "ConstantPixelSize");
    if (mode == "ScaleWithScreenSize")
        uiScaleMode = ScaleMode::ScaleWithScreenSize;
    else if (mode != "ConstantPixelSize")
        settings.AddProblem("uiScaleMode", "expected \"ConstantPixelSize\" or \"ScaleWithScreenSize\"");
    const std::string match = settings.GetString("screenMatchMode", "MatchWidthOrHeight");
    if (match == "Expand")
        screenMatchMode = ScreenMatchMode::Expand;
    else if (match == "Shrink")
        screenMatchMode = ScreenMatchMode::Shrink;
    else if (match != "MatchWidthOrHeight")
        settings.AddProblem("screenMatchMode", "expected \"MatchWidthOrHeight\", \"Expand\" or \"Shrink\"");
    if (scaleFactor <= 0) settings.AddProblem("scaleFactor", "must be positive");
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        settings.AddProblem("referenceResolution", "must be positive");
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    // Keeps zero and negative sides away from the divisions and logarithms below, which would
    // yield infinities or NaN.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) return 1;
    // An 1600 by 900 screen on an 800 by 600 reference gives ratios 2 and 1.5: Expand answers 1.5,
    // Shrink 2, and a match of 0.5 about 1.73.
    const float rx = screenSize.x / referenceResolution.x;
    const float ry = screenSize.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(rx, ry);
    case ScreenMatchMode::Shrink: return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blending in log space keeps the result symmetric: halving one side and
    // doubling the other at match 0.5 leaves the scale at 1.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // The key holds every input of the blend, so exact comparison is enough and no setter has to
    // invalidate the entry.
    if (lastBlend_.valid && lastBlend_.rx == rx && lastBlend_.ry == ry && lastBlend_.match == m) return lastBlend_.factor;
    const float blended = std::log2(rx) + (std::log2(ry) - std::log2(rx)) * m;
    const float factor = std::pow(2.0f, blended);
    lastBlend_ = {rx, ry, m, factor, true};
    return factor;
}

void CanvasScaler::Apply(Canvas& canvas) const {
    const UiSystem* ui = UiSystem::Of(canvas.node());
    // Without an interface system there is no screen size, and the canvas keeps the factor it has.
    if (!ui) return;
    canvas.setScaleFactor(ComputeScaleFactor(ui->screenSize()));
}

} // namespace platform::ui

#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace platform::scene {
class ComponentSettings;
}

namespace platform::ui {

class Canvas;

// Sets its root canvas's scale factor from the screen size, so layouts
// authored for one resolution fit others.
class CanvasScaler : public scene::Component {
public:
    enum class ScaleMode : uint8_t { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode : uint8_t {
        // Blends the width and height ratios (logarithmically) by matchWidthOrHeight.
        MatchWidthOrHeight,
        // The smaller ratio: the whole reference area stays visible.
        Expand,
        // The larger ratio: the reference area covers the screen.
        Shrink,
    };

    CanvasScaler() = default;
    // Template settings: "uiScaleMode" ("ConstantPixelSize" / "ScaleWithScreenSize"),
    // "scaleFactor", "referenceResolution", "screenMatchMode"
    // ("MatchWidthOrHeight" / "Expand" / "Shrink"), "matchWidthOrHeight".
    explicit CanvasScaler(scene::ComponentSettings& settings);

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    // 0 matches the width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight = 0;

    // The factor for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Writes the factor for the current screen into `canvas`.
    void Apply(Canvas& canvas) const;

private:
    // The last blend of the two ratios: a root canvas asks every frame, and
    // the ratios change only with the screen or the reference.
    struct Blend {
        float rx = 0, ry = 0, match = 0, factor = 0;
        bool valid = false;
    };
    mutable Blend lastBlend_;
};

} // namespace platform::ui

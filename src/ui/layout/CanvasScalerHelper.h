#pragma once
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

namespace platform::render {
class OrthographicCamera;
}
namespace platform::ui {
class Canvas;
class CanvasScaler;
class RectTransform;
} // namespace platform::ui

namespace Orchardy::Scripts::Core {

// Sizes and positions in the units of a canvas scaled to its reference
// resolution, for placing interface elements over world objects. The canvas
// is the one on the scaler's node; the aspect ratio is its world camera's,
// or the screen's for an overlay canvas.
class CanvasScalerHelper {
public:
    explicit CanvasScalerHelper(platform::ui::CanvasScaler& scaler);

    platform::ui::CanvasScaler* cs() const { return _cs.get(); }
    platform::ui::Canvas* canvas() const { return _canvas.get(); }

    // The canvas size the scaler's match between width and height gives:
    // the reference width (match 0) or height (match 1) is kept and the
    // other side follows the aspect ratio.
    platform::Vector2 GetRealCanvasSize() const;
    // From the main camera when `camera` is null; zero without any camera.
    platform::Vector3 WorldToCanvasPosition(platform::Vector3 worldPosition,
                                            const platform::render::OrthographicCamera* camera = nullptr) const;
    // Relative to the canvas centre.
    platform::Vector3 ViewportToCanvasPosition(platform::Vector3 viewportPosition) const;
    // The anchored position that puts `rectTransform` at `inCanvasPos`; zero
    // (logged) when it has no parent rectangle.
    platform::Vector3 CanvasPositionToAnchoredPosition(const platform::ui::RectTransform& rectTransform,
                                                       platform::Vector3 inCanvasPos) const;
    // The rect's size in pixels taken as a share of the screen, in canvas units.
    platform::Vector2 GetRealSizeInCanvasSpace(const platform::ui::RectTransform& rectTransform) const;

private:
    float Aspect() const;

    platform::scene::Ref<platform::ui::CanvasScaler> _cs;
    platform::scene::Ref<platform::ui::Canvas> _canvas;
};

} // namespace Orchardy::Scripts::Core

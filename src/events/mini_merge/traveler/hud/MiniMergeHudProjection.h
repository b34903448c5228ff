#pragma once
#include "platform/math/Vector.h"

namespace platform::render {
class OrthographicCamera;
}
namespace platform::ui {
class RectTransform;
}

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

// Board points onto a HUD rectangle, so HUD pieces can sit over board props.
struct MiniMergeHudProjection {
    // `anchoredPosition` is the world centre in the parent's local space and
    // `size` the horizontal length of `worldSize` there. False, with both at
    // zero, without a parent or when a point does not convert.
    static bool TryEvaluate(const platform::render::OrthographicCamera* camera, const platform::ui::RectTransform* parentRect,
                            platform::Vector3 worldCenter, float worldSize, platform::Vector2& anchoredPosition, float& size);
    // The same for a HUD whose canvas does not draw through the board's camera
    // (an overlay canvas has none): the board is seen through `worldCamera`.
    static bool TryEvaluate(const platform::render::OrthographicCamera* worldCamera, const platform::render::OrthographicCamera* canvasCamera,
                            const platform::ui::RectTransform* parentRect, platform::Vector3 worldCenter, float worldSize,
                            platform::Vector2& anchoredPosition, float& size);
};

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge

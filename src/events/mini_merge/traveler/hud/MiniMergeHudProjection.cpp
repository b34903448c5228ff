/*
 * Converts a world point and a world length into a parent rectangle's local space by way of screen
 * space. The short overload hands one camera to the full one for both roles; the full one projects
 * with the first camera and converts back with the second.
 */
#include "events/mini_merge/traveler/hud/MiniMergeHudProjection.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

namespace Orchardy::Scripts::SpecialEvents::MiniMerge {

bool MiniMergeHudProjection::TryEvaluate(const platform::render::OrthographicCamera* camera, const platform::ui::RectTransform* parentRect,
                                         platform::Vector3 worldCenter, float worldSize, platform::Vector2& anchoredPosition, float& size) {
    return TryEvaluate(camera, camera, parentRect, worldCenter, worldSize, anchoredPosition, size);
}

bool MiniMergeHudProjection::TryEvaluate(const platform::render::OrthographicCamera* worldCamera,
                                         const platform::render::OrthographicCamera* canvasCamera, const platform::ui::RectTransform* parentRect,
                                         platform::Vector3 worldCenter, float worldSize, platform::Vector2& anchoredPosition, float& size) {
    using platform::ui::RectTransformUtility;
    // Both outputs are cleared before the first check, so a failing return leaves zeros rather
    // than stale values.
    anchoredPosition = {0, 0};
    size = 0;
    if (!parentRect) return false;
    const platform::Vector2 p1 = RectTransformUtility::WorldToScreenPoint(worldCamera, {worldCenter.x, worldCenter.y});
    // The second point lies a full `worldSize` to the right, not half. Local x values of 100 and
    // 180 give a size of 80.
    const platform::Vector2 p2 = RectTransformUtility::WorldToScreenPoint(worldCamera, {worldCenter.x + worldSize, worldCenter.y});
    platform::Vector2 local1, local2;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, p1, canvasCamera, local1) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*parentRect, p2, canvasCamera, local2))
        return false;
    anchoredPosition = local1;
    // The absolute value keeps the size non-negative if local x falls as world x grows.
    size = std::abs(local2.x - local1.x);
    return true;
}

} // namespace Orchardy::Scripts::SpecialEvents::MiniMerge

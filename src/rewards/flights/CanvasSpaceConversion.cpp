/*
 * Maps a point in one canvas tree to the point in another that covers the same spot on the screen.
 * Between picks the cameras of the two root canvases once, and Convert can then be called for as
 * many positions as needed. The cameras are plain pointers that are not owned here.
 */
#include "rewards/flights/CanvasSpaceConversion.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"

namespace Orchardy::Scripts::Rewards {

namespace {

// Null for a null node or one without a canvas above it. Nested canvases resolve to their root, so
// Between sees two nodes of one tree as equal.
platform::ui::Canvas* RootCanvasOf(const platform::scene::Node* node) {
    if (!node) return nullptr;
    auto* canvas = node->GetComponentInParent<platform::ui::Canvas>(true);
    return canvas ? canvas->rootCanvas() : nullptr;
}

} // namespace

CanvasSpaceConversion::CanvasSpaceConversion(const platform::render::OrthographicCamera* fromCamera,
                                             const platform::render::OrthographicCamera* toCamera)
    : _isNeeded(true), _fromCamera(fromCamera), _toCamera(toCamera) {}

CanvasSpaceConversion CanvasSpaceConversion::Between(const platform::scene::Node* from,
                                                     const platform::scene::Node* toLayer) {
    platform::ui::Canvas* fromRoot = RootCanvasOf(from);
    platform::ui::Canvas* toRoot = RootCanvasOf(toLayer);
    // Without two different roots the default value is returned, and its Convert hands positions
    // back unchanged.
    if (!fromRoot || !toRoot || fromRoot == toRoot) return {};
    return CanvasSpaceConversion(RenderCamera(*fromRoot), RenderCamera(*toRoot));
}

const platform::render::OrthographicCamera* CanvasSpaceConversion::RenderCamera(const platform::ui::Canvas& canvas) {
    return canvas.eventCamera();
}

platform::Vector2 CanvasSpaceConversion::Convert(platform::Vector2 worldPosition) const {
    if (!_isNeeded) return worldPosition;
    // Flat canvases: the screen point always meets the layer's plane.
    const platform::Vector2 screen = platform::ui::RectTransformUtility::WorldToScreenPoint(_fromCamera, worldPosition);
    return platform::ui::RectTransformUtility::ScreenToWorld(screen, _toCamera);
}

} // namespace Orchardy::Scripts::Rewards

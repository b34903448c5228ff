/*
 * Covers a node's rectangle with four panels that leave one rectangular gap at the active mask.
 * Awake resolves the mask and panel paths once and keeps raw pointers to what it finds; from then
 * on Refresh measures the first usable mask and lays the panels around it. Awake and each
 * LateUpdate call Refresh, so mask changes are picked up by polling and not by events.
 */
#include "ui/widgets/HoleCover.h"

#include "ui/windows/WindowPresentation.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeLookup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

namespace {

// A missing panel is logged and returned as null, which Place skips, so the other panels still
// work.
platform::ui::RectTransform* PanelAt(platform::scene::Node& root, const std::string& path) {
    auto* rect = platform::scene::FindComponentAt<platform::ui::RectTransform>(root, path);
    if (!rect) platform::Log::Error("[HoleCover] {}: no panel at \"{}\"", root.path(), path);
    return rect;
}

// Panels hang from the covered area's lower-left corner, so a rectangle in its space places them directly.
void Place(platform::ui::RectTransform* panel, const platform::Rect& area, float x0, float y0, float x1, float y1) {
    if (!panel) return;
    const platform::Vector2 origin{0, 0};
    // The area's own origin depends on its pivot: with area.x at -50, an x0 of -20 becomes
    // position 30.
    const platform::Vector2 position{x0 - area.x, y0 - area.y};
    const platform::Vector2 size{std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    // This runs every frame, so values are compared first and an unmoved panel is not written to.
    // With both anchors on one point, sizeDelta is the panel's size.
    if (panel->anchorMin() != origin) panel->setAnchorMin(origin);
    if (panel->anchorMax() != origin) panel->setAnchorMax(origin);
    if (panel->pivot() != origin) panel->setPivot(origin);
    if (panel->anchoredPosition() != position) panel->setAnchoredPosition(position);
    if (panel->sizeDelta() != size) panel->setSizeDelta(size);
}

} // namespace

HoleCover::HoleCover(platform::scene::ComponentSettings& settings)
    : _maskPaths(WindowPresentation::ReadPaths(settings, "masks")),
      _leftPath(settings.GetString("left", "")),
      _rightPath(settings.GetString("right", "")),
      _bottomPath(settings.GetString("bottom", "")),
      _topPath(settings.GetString("top", "")) {}

void HoleCover::Awake() {
    for (const std::string& path : _maskPaths) {
        // Masks keep the order of their paths, which decides the winner when several are active.
        if (platform::scene::Node* mask = node().Find(path)) _masks.push_back(mask);
        else platform::Log::Error("[HoleCover] {}: no mask at \"{}\"", node().path(), path);
    }
    _left = PanelAt(node(), _leftPath);
    _right = PanelAt(node(), _rightPath);
    _bottom = PanelAt(node(), _bottomPath);
    _top = PanelAt(node(), _topPath);
    Refresh();
}

void HoleCover::LateUpdate() { Refresh(); }

void HoleCover::Refresh() {
    auto* own = node().GetComponent<platform::ui::RectTransform>();
    if (!own) return;
    const platform::Rect area = own->rect();
    platform::Rect hole;
    if (!ActiveHole(area, hole)) {
        // Everything covered: one panel takes the whole area.
        Place(_left, area, area.x, area.y, area.x + area.width, area.y + area.height);
        // The other three panels shrink to zero size instead of being deactivated, so reopening
        // the hole needs nothing but new rectangles.
        Place(_right, area, area.x, area.y, area.x, area.y);
        Place(_bottom, area, area.x, area.y, area.x, area.y);
        Place(_top, area, area.x, area.y, area.x, area.y);
        return;
    }
    const float left = area.x, right = area.x + area.width, bottom = area.y, top = area.y + area.height;
    // The side panels take the full height and the other two fit between them, so none overlap. In
    // an area of 100 by 60 at 0,0 with a 20 by 10 hole at 40,20, left spans x 0 to 40, right 60 to
    // 100, bottom y 0 to 20 and top y 30 to 60.
    Place(_left, area, left, bottom, hole.x, top);
    Place(_right, area, hole.x + hole.width, bottom, right, top);
    Place(_bottom, area, hole.x, bottom, hole.x + hole.width, hole.y);
    Place(_top, area, hole.x, hole.y + hole.height, hole.x + hole.width, top);
}

bool HoleCover::ActiveHole(const platform::Rect& area, platform::Rect& hole) const {
    for (platform::scene::Node* mask : _masks) {
        if (!mask->activeInHierarchy()) continue;
        auto* rect = mask->GetComponent<platform::ui::RectTransform>();
        if (!rect) continue;
        platform::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        platform::Vector2 min = node().InverseTransformPoint({corners[0].x, corners[0].y});
        platform::Vector2 max = node().InverseTransformPoint({corners[2].x, corners[2].y});
        // A mirrored scale can reverse the corners, and the clamping and sizes below need min
        // before max.
        if (min.x > max.x) std::swap(min.x, max.x);
        if (min.y > max.y) std::swap(min.y, max.y);
        // A mask wholly outside the area collapses to zero width or height at the edge: with x
        // from 0 to 100, a mask from 120 to 150 gives x0 = x1 = 100 and the panels cover
        // everything.
        const float x0 = std::clamp(min.x, area.x, area.x + area.width);
        const float x1 = std::clamp(max.x, area.x, area.x + area.width);
        const float y0 = std::clamp(min.y, area.y, area.y + area.height);
        const float y1 = std::clamp(max.y, area.y, area.y + area.height);
        hole = platform::Rect(x0, y0, x1 - x0, y1 - y0);
        return true;
    }
    return false;
}

} // namespace Orchardy::Scripts::Core

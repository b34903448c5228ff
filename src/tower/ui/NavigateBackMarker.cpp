/*
 * Keeps a marker and its arrow pointing at a world rectangle while that rectangle lies outside the
 * movement area. Activate stores the rectangle and starts a repeating placement step, which sets
 * the group's alpha to zero while the rectangle is in view and otherwise clamps the marker into
 * the area. A tap asks the camera controller to frame the same rectangle, so Setup has to supply
 * the controller first.
 */
#include "tower/ui/NavigateBackMarker.h"

#include "tower/ui/ITowerCameraController.h"

#include "core/reporting/DebugExtension.h"

#include "platform/rx/Timers.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardy::Scripts::Tower {

namespace {

// The rectangle's edges whatever the sign of its size.
struct Edges {
    float xMin, xMax, yMin, yMax;
    static Edges Of(const platform::Rect& r) {
        // A negative size swaps the two ends: x 4 with width -3 gives xMin 1 and xMax 4.
        return {std::min(r.x, r.x + r.width), std::max(r.x, r.x + r.width), std::min(r.y, r.y + r.height),
                std::max(r.y, r.y + r.height)};
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap.
    bool Overlaps(const Edges& o) const { return xMax > o.xMin && xMin < o.xMax && yMax > o.yMin && yMin < o.yMax; }
};

Edges WorldEdges(const platform::ui::RectTransform& rect) {
    platform::Vector3 c[4];
    rect.GetWorldCorners(c);
    Edges e{c[0].x, c[0].x, c[0].y, c[0].y};
    // Takes the extremes of all four corners, so the result does not depend on their order or on
    // the area's rotation.
    for (const platform::Vector3& p : c) {
        e.xMin = std::min(e.xMin, p.x);
        e.xMax = std::max(e.xMax, p.x);
        e.yMin = std::min(e.yMin, p.y);
        e.yMax = std::max(e.yMax, p.y);
    }
    return e;
}

template <class T>
T* FindOn(platform::scene::Node& self, const std::string& path) {
    platform::scene::Node* at = path.empty() ? &self : self.Find(path);
    return at ? at->GetComponent<T>() : nullptr;
}

} // namespace

NavigateBackMarker::NavigateBackMarker(platform::scene::ComponentSettings& settings)
    : _buttonPath(settings.GetString("button", "")),
      _areaPath(settings.GetString("markerMovementArea", "")),
      _markerPath(settings.GetString("marker", "")),
      _arrowPath(settings.GetString("arrowContainer", "")) {}

void NavigateBackMarker::Awake() {
    InnerView::Awake();
    _button = FindOn<platform::ui::Button>(node(), _buttonPath);
    _markerMovementArea = FindOn<platform::ui::RectTransform>(node(), _areaPath);
    _marker = FindOn<platform::ui::RectTransform>(node(), _markerPath);
    _arrowContainerRect = FindOn<platform::ui::RectTransform>(node(), _arrowPath);
    _canvasGroup = node().GetComponent<platform::ui::CanvasGroup>();
}

void NavigateBackMarker::Setup(ITowerCameraController& cameraController) {
    InnerView::Setup();
    _towerCameraController = &cameraController;
    if (platform::ui::Button* button = _button.get())
        button->OnClickAsObservable().Subscribe([this](const rx::Unit&) { NavigateBack(); }).AddTo(collector());
    Hide();
}

void NavigateBackMarker::Activate(platform::Rect clusterRect) {
    Show();
    _clusterRect = clusterRect;
    // The previous step is disposed first, so repeated calls leave one placement running.
    _markerMovementDisposable.Dispose();
    _markerMovementDisposable = rx::Interval(0).Subscribe([this](const int64_t&) { UpdateMarker(); });
}

void NavigateBackMarker::Deactivate() {
    Hide();
    node().SetActive(false);
    _markerMovementDisposable.Dispose();
}

void NavigateBackMarker::NavigateBack() {
    if (!_towerCameraController) return;
    Core::DebugExtension::ForgetWithReport(
        _towerCameraController->Fit({0, 0}, _clusterRect, true, false, false, kNavigateBackDuration));
}

void NavigateBackMarker::UpdateMarker() {
    platform::ui::RectTransform* area = _markerMovementArea.get();
    if (!area) return;
    const Edges areaEdges = WorldEdges(*area);
    const Edges cluster = Edges::Of(_clusterRect);
    platform::ui::CanvasGroup* group = _canvasGroup.get();
    // The cluster is in view: nothing to point at.
    if (areaEdges.Overlaps(cluster)) {
        if (group) group->alpha = 0;
        return;
    }
    if (group) group->alpha = 1;
    const platform::Vector3 areaPosition = area->node().position();
    const platform::Vector2 centre = _clusterRect.center();
    const platform::Vector2 d{centre.x - areaPosition.x, centre.y - areaPosition.y};
    // The offset is applied from the middle of the area and then clamped. With an area from -5 to
    // 5 centred on its position at 0, a cluster centred at x 20 gives d.x 20, and the marker stops
    // at x 5.
    const float areaCentreX = (areaEdges.xMin + areaEdges.xMax) * 0.5f;
    const float areaCentreY = (areaEdges.yMin + areaEdges.yMax) * 0.5f;
    if (platform::ui::RectTransform* marker = _marker.get())
        marker->node().setPosition({std::clamp(areaCentreX + d.x, areaEdges.xMin, areaEdges.xMax),
                                    std::clamp(areaCentreY + d.y, areaEdges.yMin, areaEdges.yMax), 0});
    // The added 90 degrees makes zero rotation stand for a cluster straight below: there atan2
    // gives -90 and the sum is 0, while a cluster to the right gives 90.
    if (platform::ui::RectTransform* arrow = _arrowContainerRect.get())
        arrow->node().setLocalRotation(std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float> + 90.0f);
}

} // namespace Orchardy::Scripts::Tower

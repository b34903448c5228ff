/*
 * Gives the hints their click pointer and the geometry to aim it. The constructor reads the
 * settings, and Awake resolves the pointer's path to a component, so _clickHintVfx is null until
 * then and stays null when none is found. UI targets go through PlacementOver and ScreenCentreOf,
 * field positions through WorldToScreen.
 */
#include "orders/hints/views/HintView.h"

#include "orders/hints/views/ClickHintEffect.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentSettings.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/view/Camera.h"

#include <cmath>

namespace Orchardy::Scripts::Orders {

HintView::HintView(platform::scene::ComponentSettings& settings)
    : _extraOffset(settings.GetVector2("extraOffset", {})), _clickHintVfxPath(settings.GetString("clickHintVfx", "")) {}

void HintView::Awake() {
    // An empty path is a valid setting for a hint without a pointer, so it logs nothing; a path
    // that leads to no ClickHintEffect does.
    if (_clickHintVfxPath.empty()) return;
    platform::scene::Node* found = node().Find(_clickHintVfxPath);
    _clickHintVfx = found ? found->GetComponent<ClickHintEffect>() : nullptr;
    if (!_clickHintVfx) platform::Log::Error("[{}] no click hint at \"{}\"", node().name(), _clickHintVfxPath);
    // The pointer starts hidden, whatever state the template left its node in.
    if (_clickHintVfx) _clickHintVfx->node().SetActive(false);
}

platform::Vector2 HintView::ScreenCentreOf(const platform::ui::RectTransform& rect) {
    platform::Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre even of a rotated
    // rectangle: (10, 20) and (50, 40) give (30, 30).
    const platform::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    platform::ui::Canvas* canvas = rect.node().GetComponentInParent<platform::ui::Canvas>(true);
    platform::ui::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return platform::ui::RectTransformUtility::WorldToScreenPoint(root ? root->worldCamera() : nullptr, centre);
}

platform::Vector2 HintView::WorldToScreen(platform::Vector3 world) const {
    platform::view::Camera* camera = platform::view::Camera::main(node().world());
    // With no main camera the world x and y are returned unchanged.
    return camera ? camera->camera().WorldToScreenPoint({world.x, world.y}) : platform::Vector2{world.x, world.y};
}

platform::Vector3 HintView::UnitFromTo(platform::Vector3 from, platform::Vector3 to) {
    const platform::Vector3 d{to.x - from.x, to.y - from.y, to.z - from.z};
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // Avoids dividing by a length near zero. Otherwise (0, 0, 0) to (3, 4, 0) has length 5 and
    // gives (0.6, 0.8, 0).
    if (length < 0.00001f) return {};
    return {d.x / length, d.y / length, d.z / length};
}

platform::Vector2 HintView::PlacementOver(const platform::ui::RectTransform& target) {
    const platform::Vector3 position = target.node().position();
    const platform::Vector2 centre = ScreenCentreOf(target);
    // The offset runs from the target's position to its centre, plus the extra offset: position
    // (100, 50), centre (130, 70) and extra (0, 10) give (30, 30), so the pointer lands at (130,
    // 80).
    _offset = {centre.x - position.x + _extraOffset.x, centre.y - position.y + _extraOffset.y};
    return {position.x + _offset.x, position.y + _offset.y};
}

} // namespace Orchardy::Scripts::Orders

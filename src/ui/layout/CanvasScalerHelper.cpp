/*
 * Converts world, viewport and pixel measures into the units of a canvas scaled to its reference
 * resolution. A world point goes through a camera to the viewport and is then multiplied by the
 * real canvas size, which is worked out again at each call from the scaler's settings and the
 * aspect ratio. The scaler and the canvas are held as refs and tested before use, and a lookup
 * that fails gives zero.
 */
#include "ui/layout/CanvasScalerHelper.h"

#include "platform/core/Log.h"
#include "platform/render/OrthographicCamera.h"
#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/view/Camera.h"

#include <algorithm>

namespace Orchardy::Scripts::Core {

using platform::Vector2;
using platform::Vector3;

namespace {

Vector2 ScreenSize() {
    const platform::ui::UiSystem* ui = platform::ui::UiSystem::Current();
    return ui ? ui->screenSize() : Vector2{};
}

} // namespace

CanvasScalerHelper::CanvasScalerHelper(platform::ui::CanvasScaler& scaler)
    : _cs(&scaler), _canvas(scaler.node().GetComponent<platform::ui::Canvas>()) {}

float CanvasScalerHelper::Aspect() const {
    if (_canvas && _canvas->worldCamera()) return _canvas->worldCamera()->Aspect();
    const Vector2 screen = ScreenSize();
    // Without a UI system the screen size reads as zero, and the ratio then falls back to 1
    // instead of dividing by zero.
    return screen.y > 0 ? screen.x / screen.y : 1;
}

Vector2 CanvasScalerHelper::GetRealCanvasSize() const {
    if (!_cs) {
        platform::Log::Error("[CanvasScalerHelper] the canvas scaler is gone");
        return {};
    }
    const float a = Aspect();
    const Vector2 reference = _cs->referenceResolution;
    // The clamp keeps the blend between the two reference sides, and width over height stays equal
    // to the aspect. With a reference of 1080 by 1920 and aspect 0.5, match 0 gives 1080 by 2160,
    // match 1 gives 960 by 1920 and match 0.5 gives 1020 by 2040.
    const float m = std::clamp(_cs->matchWidthOrHeight, 0.0f, 1.0f);
    const float width = reference.x + (a * reference.y - reference.x) * m;
    const float height = reference.x / a + (reference.y - reference.x / a) * m;
    return {width, height};
}

Vector3 CanvasScalerHelper::ViewportToCanvasPosition(Vector3 viewportPosition) const {
    // Viewport coordinates run from 0 to 1, so taking off 0.5 makes the canvas centre the origin;
    // x 0.75 on a canvas 1000 wide gives 250. Depth is dropped.
    const Vector3 centred{viewportPosition.x - 0.5f, viewportPosition.y - 0.5f, 0};
    if (_cs) return Vector3::Scale(centred, Vector3(GetRealCanvasSize()));
    // With the scaler gone, the canvas's own size delta stands in for the computed size.
    const auto* rect = _canvas ? _canvas->node().GetComponent<platform::ui::RectTransform>() : nullptr;
    if (!rect) {
        platform::Log::Error("[CanvasScalerHelper] neither the scaler nor the canvas is left");
        return {};
    }
    return Vector3::Scale(centred, Vector3(rect->sizeDelta()));
}

Vector3 CanvasScalerHelper::WorldToCanvasPosition(Vector3 worldPosition,
                                                  const platform::render::OrthographicCamera* camera) const {
    if (!camera) {
        platform::view::Camera* main = platform::view::Camera::main();
        if (!main) {
            platform::Log::Error("[CanvasScalerHelper] no main camera to see ({}, {}) through", worldPosition.x,
                                 worldPosition.y);
            return {};
        }
        camera = &main->Sync();
    }
    return ViewportToCanvasPosition(Vector3(camera->WorldToViewportPoint(worldPosition.xy())));
}

Vector2 CanvasScalerHelper::GetRealSizeInCanvasSpace(const platform::ui::RectTransform& rectTransform) const {
    const Vector2 screen = ScreenSize();
    if (screen.x <= 0 || screen.y <= 0) return {};
    const platform::Rect rect = rectTransform.rect();
    return Vector2::Scale(GetRealCanvasSize(), {rect.width / screen.x, rect.height / screen.y});
}

Vector3 CanvasScalerHelper::CanvasPositionToAnchoredPosition(const platform::ui::RectTransform& rectTransform,
                                                             Vector3 inCanvasPos) const {
    const platform::scene::Node* parent = rectTransform.node().parent();
    if (!parent) {
        platform::Log::Error("Parent is null");
        return {};
    }
    const auto* parentRect = parent->GetComponent<platform::ui::RectTransform>();
    if (!parentRect) {
        platform::Log::Error("Parent rect transform is null");
        return {};
    }
    const Vector2 parentSize = GetRealSizeInCanvasSpace(*parentRect);
    const Vector2 ownSize = GetRealSizeInCanvasSpace(rectTransform);
    const Vector2 anchorCentre = (rectTransform.anchorMin() + rectTransform.anchorMax()) * 0.5f;
    const Vector2 pivot = rectTransform.pivot();
    // Only sizes enter here, so the parent is taken as centred on the canvas. With a centred
    // pivot, a parent 1000 wide and both anchors at x 0, shift.x is -500, so canvas x 0 becomes
    // anchored x 500.
    const Vector2 shift = Vector2::Scale(parentSize, {anchorCentre.x - 0.5f, anchorCentre.y - 0.5f}) +
                          Vector2::Scale({pivot.x - 0.5f, pivot.y - 0.5f}, ownSize);
    return {inCanvasPos.x - shift.x, inCanvasPos.y - shift.y, inCanvasPos.z};
}

} // namespace Orchardy::Scripts::Core

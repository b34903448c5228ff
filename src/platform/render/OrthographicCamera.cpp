/*
 * Converts points between world, viewport and screen space for a camera that neither rotates nor
 * skews. Everything derives from the viewport rectangle and orthographicSize on each call, with
 * nothing cached, so a changed field or followed output size counts at once.
 */
#include "platform/render/OrthographicCamera.h"

#include "platform/render/OutputSize.h"

namespace platform::render {

// The followed output is held as a plain pointer and must outlive the following.
Vector2 OrthographicCamera::ScreenSize() const { return output_ ? output_->pixels() : screenSize_; }

Rect OrthographicCamera::PixelRect() const {
    const Vector2 screen = ScreenSize();
    return {viewport.x * screen.x, viewport.y * screen.y, viewport.width * screen.x, viewport.height * screen.y};
}

float OrthographicCamera::Aspect() const {
    const Rect px = PixelRect();
    // A viewport with no height counts as square, which avoids a division by zero.
    return px.height > 0 ? px.width / px.height : 1.0f;
}

Rect OrthographicCamera::WorldBounds() const {
    const float halfH = orthographicSize;
    const float halfW = orthographicSize * Aspect();
    return {position.x - halfW, position.y - halfH, halfW * 2, halfH * 2};
}

Vector2 OrthographicCamera::WorldToViewportPoint(Vector2 world) const {
    const Rect b = WorldBounds();
    if (b.width <= 0 || b.height <= 0) return {};
    return {(world.x - b.x) / b.width, (world.y - b.y) / b.height};
}

Vector2 OrthographicCamera::ViewportToWorldPoint(Vector2 p) const {
    const Rect b = WorldBounds();
    return {b.x + p.x * b.width, b.y + p.y * b.height};
}

Vector2 OrthographicCamera::ViewportToScreenPoint(Vector2 p) const {
    const Rect px = PixelRect();
    return {px.x + p.x * px.width, px.y + p.y * px.height};
}

Vector2 OrthographicCamera::ScreenToViewportPoint(Vector2 screen) const {
    const Rect px = PixelRect();
    if (px.width <= 0 || px.height <= 0) return {};
    return {(screen.x - px.x) / px.width, (screen.y - px.y) / px.height};
}

Vector2 OrthographicCamera::WorldToScreenPoint(Vector2 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector2 OrthographicCamera::ScreenToWorldPoint(Vector2 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Affine2D OrthographicCamera::WorldToScreenMatrix() const {
    const Rect px = PixelRect();
    const Rect b = WorldBounds();
    if (b.width <= 0 || b.height <= 0) return {};
    const float sx = px.width / b.width;
    const float sy = px.height / b.height;
    // With size 5 at the origin and a 1280 x 720 viewport at 0, 0, the world is 10 high and about
    // 17.78 wide, so both scales are 72 and the origin lands on 640, 360.
    return {sx, 0, 0, sy, px.x - b.x * sx, px.y - b.y * sy};
}

} // namespace platform::render

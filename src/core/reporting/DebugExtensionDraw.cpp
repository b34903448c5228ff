/*
 * Breaks boxes, rectangles, circles, spheres and points into straight segments and hands each one
 * to DebugLineList::Default() through the local Line helper. Flat outlines go through DrawShape,
 * which closes the loop, and a sphere is three calls of DrawCircle. The camera variants first turn
 * screen pixels into world positions with OnNearPlane and then reuse the same world-space drawing.
 * Nothing is rendered here: the segments wait in the shared list with their colour and duration.
 */
#include "core/reporting/DebugExtension.h"

#include "platform/render/OrthographicCamera.h"
#include "core/reporting/DebugLineList.h"

#include <cmath>
#include <numbers>

namespace Orchardy::Scripts::Core {

namespace {

using platform::Vector3;

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float Length(Vector3 v) { return std::sqrt(Dot(v, v)); }
Vector3 Scaled(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
Vector3 Sum(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

// The rotation taking the forward axis (0, 0, 1) onto `to`, applied to `v`
// (Rodrigues' formula). A target of length 1e-5 or less counts as zero and
// leaves `v` as it is.
Vector3 RotateFromForward(Vector3 to, Vector3 v) {
    // The length test must come before the division below, which would otherwise produce
    // infinities or NaN for a zero target.
    const float length = Length(to);
    if (length <= 1e-5f) return v;
    const Vector3 n = Scaled(to, 1.0f / length);
    const Vector3 forward{0, 0, 1};
    const float cosAngle = Dot(forward, n);
    Vector3 axis = Cross(forward, n);
    // Both inputs are unit vectors, so the length of their cross product is the sine of the angle
    // between them.
    const float sinAngle = Length(axis);
    // Nearly parallel vectors give no usable axis to divide by; the sign of the cosine then tells
    // "same direction" from "opposite".
    if (sinAngle < 1e-6f) {
        if (cosAngle > 0) return v;
        return {-v.x, v.y, -v.z}; // half a turn about the up axis
    }
    axis = Scaled(axis, 1.0f / sinAngle);
    // For `to` = (0, 1, 0) the axis is (-1, 0, 0), the cosine 0 and the sine 1: (0, 1, 0) turns
    // into (0, 0, -1) while (1, 0, 0) stays put.
    return Sum(Sum(Scaled(v, cosAngle), Scaled(Cross(axis, v), sinAngle)),
               Scaled(axis, Dot(axis, v) * (1 - cosAngle)));
}

void Line(Vector3 a, Vector3 b, platform::Color color, float duration) {
    DebugLineList::Default().Add(a, b, color, duration);
}

} // namespace

void DebugExtension::DrawBounds(Vector3 c, Vector3 e, platform::Color color, float duration) {
    // Corners 0-3 go round the face at c.z - e.z and 4-7 round the other in the same order, so i
    // and 4 + i differ only in z; the loop relies on this. `e` holds half sizes: 1 on each axis
    // gives a box 2 wide.
    const Vector3 corners[8] = {
        {c.x - e.x, c.y - e.y, c.z - e.z}, {c.x + e.x, c.y - e.y, c.z - e.z},
        {c.x + e.x, c.y + e.y, c.z - e.z}, {c.x - e.x, c.y + e.y, c.z - e.z},
        {c.x - e.x, c.y - e.y, c.z + e.z}, {c.x + e.x, c.y - e.y, c.z + e.z},
        {c.x + e.x, c.y + e.y, c.z + e.z}, {c.x - e.x, c.y + e.y, c.z + e.z},
    };
    // Three edges a pass make the box's twelve; % 4 leads corner 3 back to corner 0.
    for (int i = 0; i < 4; ++i) {
        Line(corners[i], corners[(i + 1) % 4], color, duration);         // near face
        Line(corners[4 + i], corners[4 + (i + 1) % 4], color, duration); // far face
        Line(corners[i], corners[4 + i], color, duration);               // edges between them
    }
}

void DebugExtension::DrawRect(platform::Rect rect, platform::Color color, float duration) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    DrawShape({{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}, color, duration);
}

void DebugExtension::DrawRectOnPlaneY(platform::Rect rect, platform::Color color, float duration) {
    // The rect's y and height run along world z: x 1, y 2, width 3, height 4 covers x 1 to 4 and z
    // 2 to 6.
    const float x0 = rect.x, z0 = rect.y, x1 = rect.x + rect.width, z1 = rect.y + rect.height;
    DrawShape({{x0, 0, z0}, {x1, 0, z0}, {x1, 0, z1}, {x0, 0, z1}}, color, duration);
}

void DebugExtension::DrawShape(const std::vector<Vector3>& points, platform::Color color, float duration) {
    // The modulo joins the last point to the first, so callers don't repeat the start. An empty
    // list adds nothing, as the loop body with its modulo by zero is not entered.
    for (size_t i = 0; i < points.size(); ++i) Line(points[i], points[(i + 1) % points.size()], color, duration);
}

void DebugExtension::DrawCircle(Vector3 center, Vector3 normal, float radius, platform::Color color, float duration) {
    constexpr int kChords = 16;
    auto pointAt = [&](int k) {
        // Steps of pi / 8 are 22.5 degrees, so k = 16 completes the turn and the last chord closes
        // the circle; changing kChords alone would break that.
        const double a = k * std::numbers::pi / 8;
        const Vector3 onCircle{static_cast<float>(std::cos(a)) * radius, static_cast<float>(std::sin(a)) * radius, 0};
        // The circle is turned about the origin before it is moved; adding the center first would
        // swing the center round as well. A zero normal leaves the circle facing along z.
        return Sum(center, RotateFromForward(normal, onCircle));
    };
    for (int k = 0; k < kChords; ++k) Line(pointAt(k), pointAt(k + 1), color, duration);
}

void DebugExtension::DrawSphere(Vector3 center, float radius, platform::Color color, float duration) {
    DrawCircle(center, {0, 0, 1}, radius, color, duration);
    DrawCircle(center, {0, 1, 0}, radius, color, duration);
    DrawCircle(center, {1, 0, 0}, radius, color, duration);
}

// `scale` is half the length of each arm: 0.5 gives three crossing lines one unit long.
void DebugExtension::DrawPoint(Vector3 p, float scale, platform::Color color, float duration) {
    Line({p.x - scale, p.y, p.z}, {p.x + scale, p.y, p.z}, color, duration);
    Line({p.x, p.y - scale, p.z}, {p.x, p.y + scale, p.z}, color, duration);
    Line({p.x, p.y, p.z - scale}, {p.x, p.y, p.z + scale}, color, duration);
}

namespace {
// An orthographic camera looks down +z from the plane z = 0: every view ray
// starts at the screen point's world position and runs along +z.
Vector3 OnNearPlane(const platform::render::OrthographicCamera& camera, platform::Vector2 screen) {
    constexpr float kAlongRay = 0.001f;
    const platform::Vector2 world = camera.ScreenToWorldPoint(screen);
    return {world.x, world.y, kAlongRay};
}
} // namespace

void DebugExtension::DrawScreenRectOnCamNearPlane(const platform::render::OrthographicCamera& camera, platform::Rect rect,
                                                  platform::Color color, float duration) {
    const float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
    DrawShape({OnNearPlane(camera, {x0, y0}), OnNearPlane(camera, {x1, y0}), OnNearPlane(camera, {x1, y1}),
               OnNearPlane(camera, {x0, y1})},
              color, duration);
}

void DebugExtension::DrawScreenPointOnCamNearPlane(const platform::render::OrthographicCamera& camera, platform::Vector2 point,
                                                   float scale, platform::Color color, float duration) {
    // The pixel is converted before the cross is built, so `scale` counts world units, not pixels.
    DrawPoint(OnNearPlane(camera, point), scale, color, duration);
}

void DebugExtension::DrawScreenPointOnCamNearPlane(const platform::render::OrthographicCamera& camera, platform::Vector3 point,
                                                   float scale, platform::Color color, float duration) {
    DrawScreenPointOnCamNearPlane(camera, point.xy(), scale, color, duration);
}

} // namespace Orchardy::Scripts::Core

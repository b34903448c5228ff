#pragma once
#include "platform/math/Vector.h"

#include <cmath>

namespace platform {

// A 2D affine transform: [a c tx; b d ty; 0 0 1]. The node tree composes its
// world transforms from these; z stays a sorting value, not a geometric one.
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr Affine2D Identity() { return {}; }
    // Translation, then rotation (degrees, counter-clockwise), then scale, applied to a point as T*R*S.
    static Affine2D TRS(Vector2 translation, float rotationDegrees, Vector2 scale) {
        const float rad = rotationDegrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(rad), sn = std::sin(rad);
        return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
    }

    constexpr Affine2D operator*(const Affine2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d, a * o.tx + c * o.ty + tx,
                b * o.tx + d * o.ty + ty};
    }
    constexpr Vector2 TransformPoint(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vector2 TransformVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    constexpr float Determinant() const { return a * d - b * c; }
    Affine2D Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {};
        const float id = 1.0f / det;
        return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
    }
    Vector2 Translation() const { return {tx, ty}; }
    float RotationDegrees() const { return std::atan2(b, a) * 180.0f / 3.14159265358979f; }
    // Lengths of the transformed axes: the engine's "lossy scale".
    Vector2 LossyScale() const {
        const float sx = std::sqrt(a * a + b * b);
        const float sy = Determinant() < 0 ? -std::sqrt(c * c + d * d) : std::sqrt(c * c + d * d);
        return {sx, sy};
    }
};

} // namespace platform

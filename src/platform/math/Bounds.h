/*
 * Stores a box as centre and half-size and derives its corners on demand; growing it goes through
 * the corners and back by way of MinMax.
 */
#pragma once
#include "platform/math/Vector.h"

#include <algorithm>

namespace platform {

// An axis-aligned box as centre and half-size, the way renderers and meshes
// report what they cover.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size and halves it, so passing extents here would give a box half as large.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    // Expects lo <= hi on each axis; otherwise extents turn negative and Contains rejects all
    // points. Corners 0 and 4 on x give centre 2 and extent 2.
    static constexpr Bounds MinMax(Vector3 lo, Vector3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    constexpr float SqrSize() const {
        const Vector3 s = size();
        return s.x * s.x + s.y * s.y + s.z * s.z;
    }

    // Points on the faces count as inside.
    constexpr bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
    }
    // Grows to hold `o` as well.
    constexpr void Encapsulate(const Bounds& o) {
        // The old box stays covered, so a union should start from its first real box.
        const Vector3 a = min(), b = max(), c = o.min(), d = o.max();
        *this = MinMax({std::min(a.x, c.x), std::min(a.y, c.y), std::min(a.z, c.z)},
                       {std::max(b.x, d.x), std::max(b.y, d.y), std::max(b.z, d.z)});
    }
    constexpr void Encapsulate(Vector3 p) { Encapsulate(Bounds(p, {})); }
    constexpr bool operator==(const Bounds&) const = default;
};

} // namespace platform

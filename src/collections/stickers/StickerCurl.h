#pragma once
#include "platform/math/Vector.h"

#include <span>

namespace Orchardy::Scripts::Collections {

// The picture pressed onto the page along a cone: every vertex the apex has
// passed lies flat, the rest curls up around the cone's axis. Pure, so the
// animator and its tests share it.
struct StickerCurl {
    // Below this distance from the apex a vertex stays flat: the cone has no
    // direction there.
    static constexpr float kApexEpsilon = 1e-5f;

    float width = 0;
    float height = 0;
    // The apex in the picture's local space (origin at its centre, y down as the grid's v runs).
    platform::Vector2 apex;
    // Degrees; the cone degenerates at 0, which the animator's range avoids.
    float thetaDegrees = 30;

    // The apex and angle at progress p (0..1) for a picture whose lower-left
    // corner sits at `minCorner` relative to the animator's origin.
    static StickerCurl At(float p, float width, float height, platform::Vector2 minCorner, float apexXInitialOffset,
                          float apexYOffset, platform::Vector2 thetaRange);

    // One vertex of channel-0 coordinate (u, v).
    platform::Vector3 Vertex(platform::Vector2 uv) const;
    // Every vertex; `out` holds at least as many entries as `uv`.
    void Apply(std::span<const platform::Vector2> uv, std::span<platform::Vector3> out) const;
};

} // namespace Orchardy::Scripts::Collections

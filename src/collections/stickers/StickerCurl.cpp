/*
 * Bends a flat picture around a cone whose apex slides across it, so the part the apex has passed
 * lies flat while the rest lifts off the page. At turns a progress value into an apex and an
 * angle; Vertex and Apply then read that state without changing it, so one curl serves a whole
 * grid.
 */
#include "collections/stickers/StickerCurl.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Orchardy::Scripts::Collections {

StickerCurl StickerCurl::At(float p, float width, float height, platform::Vector2 minCorner, float apexXInitialOffset,
                            float apexYOffset, platform::Vector2 thetaRange) {
    StickerCurl curl;
    curl.width = width;
    curl.height = height;
    // With width 100, minCorner.x -50 and an initial offset of 10, p = 0.5 puts the apex at 5 and
    // p = 1 at the right edge, 50.
    curl.apex = {minCorner.x + apexXInitialOffset + p * (width - apexXInitialOffset), minCorner.y + apexYOffset};
    curl.thetaDegrees = thetaRange.x + p * (thetaRange.y - thetaRange.x);
    return curl;
}

platform::Vector3 StickerCurl::Vertex(platform::Vector2 uv) const {
    const float theta = thetaDegrees * std::numbers::pi_v<float> / 180.0f;
    const float s = std::sin(theta);
    const float c = std::cos(theta);
    float x = width * (uv.x - 0.5f);
    float y = height * (0.5f - uv.y);
    float z = 0;
    const float dx = x - apex.x;
    const float dy = y - apex.y;
    const float r0 = std::sqrt(dx * dx + dy * dy);
    // Left of the apex, at it, or with a cone flattened to a line, the vertex lies on the page.
    if (x >= apex.x && r0 >= kApexEpsilon && std::fabs(s) >= kApexEpsilon) {
        // Rounding can push the ratio just past 1, where asin would give NaN.
        const float beta = std::asin(std::clamp(dx / r0, -1.0f, 1.0f)) / s;
        const float r = r0 * s;
        z = r * (1 - std::cos(beta));
        x = apex.x + r * std::sin(beta);
        y = apex.y + r0 - s * z;
    }
    return {x, -y, -z * c};
}

void StickerCurl::Apply(std::span<const platform::Vector2> uv, std::span<platform::Vector3> out) const {
    const size_t n = std::min(uv.size(), out.size());
    for (size_t i = 0; i < n; ++i) out[i] = Vertex(uv[i]);
}

} // namespace Orchardy::Scripts::Collections
